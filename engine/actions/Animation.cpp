/*
 * Stores frames with relative lengths in an Animation, plays them through Animate and shares them
 * by name through AnimationCache. Each holder retains what it points to and releases it when done.
 * Animate takes its duration from the animation at creation, then turns the fraction passed to
 * update into a frame index and touches the sprite only when that index changes.
 */
#include "engine/actions/Animation.h"

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animation* Animation::create(float delayPerUnit) {
    return createAndInit(new Animation(), [&](Animation* a) {
        a->_delayPerUnit = delayPerUnit;
        return true;
    });
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    Animation* animation = create(delayPerUnit);
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    return animation;
}

Animation::~Animation() {
    for (Frame& f : _frames) {
        f.frame->release();
    }
}

void Animation::addSpriteFrame(SpriteFrame* frame, float units) {
    // Units must be positive so that frame start times strictly increase, which the search in
    // Animate::update relies on.
    if (!frame || units <= 0) {
        return;
    }
    frame->retain();
    _frames.push_back({frame, units});
    _totalUnits += units;
}

Animate* Animate::create(Animation* animation) {
    if (!animation || animation->getFrameCount() == 0) {
        return nullptr;
    }
    return createAndInit(new Animate(), [&](Animate* a) {
        assignRetained(a->_animation, animation);
        // The duration is fixed here; a later setDelayPerUnit on the animation does not alter this
        // action.
        return a->initWithDuration(animation->getDuration());
    });
}

Animate::~Animate() {
    safeRelease(_animation);
}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // No frame has index -1, so the first update after every start sets the sprite's frame, also
    // on a repeat.
    _shownIndex = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite) {
        return;
    }
    // The frame whose time slot contains t; a small tolerance keeps a slot
    // boundary reached by summed frame times on the later frame.
    const double unitsElapsed = double(t) * _animation->getTotalUnits() + 1e-4;
    size_t index = 0;
    double start = 0;
    // The last frame whose start has been reached wins. With units 1, 2, 1 the starts are 0, 1 and
    // 3; t = 0.25 gives 1.0001 units and picks index 1, and t = 1 stays on index 2.
    for (size_t i = 0; i < _animation->getFrameCount(); ++i) {
        if (unitsElapsed >= start) {
            index = i;
        }
        start += _animation->getFrameUnits(i);
    }
    if (static_cast<int>(index) != _shownIndex) {
        _shownIndex = static_cast<int>(index);
        sprite->setSpriteFrame(_animation->getFrame(index));
    }
}

AnimationCache* AnimationCache::getInstance() {
    static AnimationCache* cache = new AnimationCache();
    return cache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        return;
    }
    // Retained before the old one is released, so storing the same animation again under its name
    // cannot destroy it.
    animation->retain();
    auto it = _animations.find(name);
    if (it != _animations.end()) {
        it->second->release();
        it->second = animation;
    } else {
        _animations.emplace(name, animation);
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimation(const std::string& name) {
    auto it = _animations.find(name);
    if (it != _animations.end()) {
        Animation* a = it->second;
        _animations.erase(it);
        a->release();
    }
}

void AnimationCache::removeAll() {
    // The map is emptied before the releases, so code run by a destructor finds no entry that is
    // being dropped.
    auto all = std::move(_animations);
    _animations.clear();
    for (auto& entry : all) {
        entry.second->release();
    }
}

}  // namespace engine
