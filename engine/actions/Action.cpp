#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {
// Steps that reach an action's end within this tolerance finish it, so the
// sum of frame times (1/60 each) lands exactly on durations like 0.05 s.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    _target = target;
}

void Action::stop() {}

// ---- IntervalAction ------------------------------------------------------------

bool IntervalAction::initWithDuration(float duration) {
    _duration = std::max(0.0f, duration);
    return true;
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0;
    _done = false;
}

double IntervalAction::step(double dt) {
    if (_done) {
        return dt;
    }
    const double remaining = _duration - _elapsed;
    if (dt + kTimeEpsilon >= remaining) {
        _elapsed = _duration;
        _done = true;
        update(1.0f);
        return std::max(0.0, dt - remaining);
    }
    _elapsed += dt;
    update(static_cast<float>(_elapsed / _duration));
    return 0;
}

bool IntervalAction::isDone() const {
    return _done;
}

// ---- InstantAction ----------------------------------------------------------------

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _done = false;
}

double InstantAction::step(double dt) {
    if (!_done) {
        _done = true;
        perform();
    }
    return dt;
}

// ---- MoveTo ------------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAndInit(new MoveTo(), [&](MoveTo* a) {
        a->_end = position;
        return a->initWithDuration(duration);
    });
}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t) {
    if (!_target) {
        return;
    }
    _target->setPosition(t >= 1 ? _end : _start + (_end - _start) * t);
}

// ---- Fades -------------------------------------------------------------------------

bool FadeTo::initFade(float duration, uint8_t opacity) {
    _to = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAndInit(new FadeTo(), [&](FadeTo* a) { return a->initFade(duration, opacity); });
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!_target) {
        return;
    }
    if (t >= 1) {
        _target->setOpacity(_to);
        return;
    }
    const float value = _from + (float(_to) - float(_from)) * t;
    _target->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
}

FadeIn* FadeIn::create(float duration) {
    return createAndInit(new FadeIn(), [&](FadeIn* a) { return a->initFade(duration, 255); });
}

FadeOut* FadeOut::create(float duration) {
    return createAndInit(new FadeOut(), [&](FadeOut* a) { return a->initFade(duration, 0); });
}

// ---- Delay and CallFunc --------------------------------------------------------------

Delay* Delay::create(float duration) {
    return createAndInit(new Delay(), [&](Delay* a) { return a->initWithDuration(duration); });
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    return createAndInit(new CallFunc(), [&](CallFunc* a) {
        a->_fn = std::move(fn);
        return true;
    });
}

void CallFunc::perform() {
    if (_fn) {
        // A copy: the function may stop this very action.
        auto fn = _fn;
        fn();
    }
}

// ---- EaseExponentialIn -------------------------------------------------------------------

EaseExponentialIn* EaseExponentialIn::create(IntervalAction* inner) {
    if (!inner) {
        return nullptr;
    }
    return createAndInit(new EaseExponentialIn(), [&](EaseExponentialIn* a) {
        assignRetained(a->_inner, inner);
        return a->initWithDuration(inner->getDuration());
    });
}

EaseExponentialIn::~EaseExponentialIn() {
    safeRelease(_inner);
}

void EaseExponentialIn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    _inner->startWithTarget(target);
}

void EaseExponentialIn::update(float t) {
    // 2^(10(t-1)) rises from about 0.001 to 1; the ends are pinned so the
    // eased action starts and finishes exactly where the inner one does.
    const float eased = t <= 0 ? 0.0f : (t >= 1 ? 1.0f : std::pow(2.0f, 10.0f * (t - 1.0f)));
    _inner->update(eased);
}

void EaseExponentialIn::stop() {
    _inner->stop();
}

// ---- Sequence ------------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> present;
    for (FiniteTimeAction* a : actions) {
        if (a) {
            present.push_back(a);
        }
    }
    if (present.empty()) {
        return nullptr;
    }
    return createAndInit(new Sequence(), [&](Sequence* s) {
        for (FiniteTimeAction* a : present) {
            a->retain();
            s->_actions.push_back(a);
            s->_duration += a->getDuration();
        }
        return true;
    });
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : _actions) {
        a->release();
    }
}

void Sequence::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

double Sequence::step(double dt) {
    // Hand the step to the current action; what it leaves over goes on to
    // the next one, so instant actions right after an ending one run in the
    // same frame.
    retain();  // a call-back inside may stop and drop this sequence
    while (_current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current];
        if (!_currentStarted) {
            action->startWithTarget(_target);
            _currentStarted = true;
        }
        dt = action->step(dt);
        if (!action->isDone()) {
            break;
        }
        action->stop();
        ++_current;
        _currentStarted = false;
    }
    const bool done = isDone();
    release();
    return done ? dt : 0;
}

void Sequence::stop() {
    if (_current < _actions.size() && _currentStarted) {
        _actions[_current]->stop();
    }
}

// ---- RepeatForever ----------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* inner) {
    if (!inner) {
        return nullptr;
    }
    return createAndInit(new RepeatForever(), [&](RepeatForever* a) {
        assignRetained(a->_inner, inner);
        return true;
    });
}

RepeatForever::~RepeatForever() {
    safeRelease(_inner);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

double RepeatForever::step(double dt) {
    // Restart the inner action as often as the step covers it; an inner action
    // without duration runs once per frame instead of looping forever.
    for (int rounds = 0; rounds < 1000; ++rounds) {
        const double left = _inner->step(dt);
        if (!_inner->isDone()) {
            break;
        }
        _inner->stop();
        _inner->startWithTarget(_target);
        if (_inner->getDuration() <= 0) {
            break;
        }
        // Step the restarted action by the rest (possibly 0) so it shows its
        // starting state in this very frame.
        dt = left;
    }
    return 0;
}

void RepeatForever::stop() {
    _inner->stop();
}

}  // namespace engine
