#pragma once
// A transition scene: replaceScene(CrossFade::create(1.0f, next)) fades the
// running scene out over the incoming one for the given time, then the
// incoming scene takes its place. Both scenes keep running meanwhile; touches
// are held back until the transition ends.

#include "engine/scene/Layer.h"

struct SDL_Texture;

namespace engine {

class CrossFade : public Scene {
public:
    // Null when scene is null. Retains the incoming scene.
    static CrossFade* create(float duration, Scene* scene);
    ~CrossFade() override;

    Scene* getInScene() const { return _in; }
    Scene* getOutScene() const { return _out; }
    float getDuration() const { return _duration; }
    // Fraction of the fade done, 0 to 1.
    float getProgress() const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const Transform& parentWorld, uint8_t parentOpacity) override;
    std::string getTypeName() const override { return "CrossFade"; }

private:
    friend class SceneController;
    bool initWithDuration(float duration, Scene* scene);
    // Called by the controller when the transition replaces outgoing.
    void setOutScene(Scene* outgoing);

    Scene* _in = nullptr;
    Scene* _out = nullptr;
    float _duration = 0;
    double _elapsed = 0;
    bool _finished = false;
    SDL_Texture* _target = nullptr;
};

}  // namespace engine
