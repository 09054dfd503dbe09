#pragma once
// Frame animations: an Animation is a list of sprite frames with a delay per
// unit (each frame lasts its units times the delay); Animate plays one on a
// sprite; AnimationCache keeps animations by name.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
public:
    // An empty animation with the given delay per unit (seconds). Auto-released.
    static Animation* create(float delayPerUnit = 0.1f);
    // An animation of frames, one unit each. Null frames are skipped.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    ~Animation() override;

    // Appends a frame lasting `units` delays (retained); null is ignored.
    void addSpriteFrame(SpriteFrame* frame, float units = 1);
    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    size_t getFrameCount() const { return _frames.size(); }
    SpriteFrame* getFrame(size_t index) const { return _frames[index].frame; }
    float getFrameUnits(size_t index) const { return _frames[index].units; }
    float getTotalUnits() const { return _totalUnits; }
    // Total units times the delay per unit.
    float getDuration() const { return _totalUnits * _delayPerUnit; }

private:
    Animation() = default;
    struct Frame {
        SpriteFrame* frame;
        float units;
    };
    std::vector<Frame> _frames;
    float _delayPerUnit = 0.1f;
    float _totalUnits = 0;
};

// Shows an animation's frames on a sprite, each for its share of the time.
class Animate : public IntervalAction {
public:
    // Null when animation is null or empty. Retains it.
    static Animate* create(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animation* getAnimation() const { return _animation; }

private:
    Animation* _animation = nullptr;
    int _shownIndex = -1;
};

class AnimationCache {
public:
    // The process-wide cache, created on first use.
    static AnimationCache* getInstance();
    // Stores animation under name (retained), replacing any earlier one.
    void addAnimation(Animation* animation, const std::string& name);
    // The animation of that name, or null. The cache owns it.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAll();

private:
    AnimationCache() = default;
    std::unordered_map<std::string, Animation*> _animations;
};

}  // namespace engine
