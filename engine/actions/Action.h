#pragma once
// Actions change a node over time: run one with node->runAction(...). Time is
// handed to an action in frame steps; an action that finishes inside a step
// returns the rest of the step, so a sequence moves on to its next action in
// the same frame and durations add up exactly on the virtual clock.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    ~Action() override;

    // Binds the action to its node and records the starting state.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; returns the part of dt left over after the
    // action finished (0 while it is still running).
    virtual double step(double dt) = 0;
    // Whether the action has finished.
    virtual bool isDone() const = 0;
    // Called once when the action ends or is stopped.
    virtual void stop();

    Node* getTarget() const { return _target; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

protected:
    Action() = default;
    Node* _target = nullptr;
    int _tag = -1;
};

// An action with a fixed duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return static_cast<float>(_duration); }

protected:
    double _duration = 0;
};

// Runs over its duration; subclasses implement update(t) for t from 0 to 1.
class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override;
    // Applies the state at fraction t of the duration (0 = start, 1 = end).
    virtual void update(float t) = 0;
    double getElapsed() const { return _elapsed; }

protected:
    bool initWithDuration(float duration);
    double _elapsed = 0;
    bool _done = false;
};

// Happens at once, in the step where it is reached.
class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return _done; }

protected:
    virtual void perform() = 0;
    bool _done = false;
};

// Moves the node's position to a point.
class MoveTo : public IntervalAction {
public:
    // Auto-released.
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 _start;
    Vec2 _end;
};

// Changes the node's opacity to a value.
class FadeTo : public IntervalAction {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initFade(float duration, uint8_t opacity);
    uint8_t _from = 0;
    uint8_t _to = 0;
};

// Fades the node to full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

// Fades the node to transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

// Waits.
class Delay : public IntervalAction {
public:
    static Delay* create(float duration);
    void update(float) override {}
};

// Calls a function.
class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> fn);

protected:
    void perform() override;

private:
    std::function<void()> _fn;
};

// Wraps an interval action and reshapes its time: exponential ease-in starts
// slowly and ends fast, and still ends exactly on the inner action's end.
class EaseExponentialIn : public IntervalAction {
public:
    // Null when inner is null. Retains inner.
    static EaseExponentialIn* create(IntervalAction* inner);
    ~EaseExponentialIn() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    IntervalAction* _inner = nullptr;
};

// Runs actions one after another.
class Sequence : public FiniteTimeAction {
public:
    // Null actions are skipped; null when none is left. Retains them.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return _current >= _actions.size(); }
    void stop() override;

private:
    std::vector<FiniteTimeAction*> _actions;
    size_t _current = 0;
    bool _currentStarted = false;
};

// Repeats an interval action until stopped.
class RepeatForever : public Action {
public:
    // Null when inner is null. Retains inner.
    static RepeatForever* create(FiniteTimeAction* inner);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    FiniteTimeAction* _inner = nullptr;
};

}  // namespace engine
