#pragma once

#include "engine/Scene.h"

namespace engine {

class RenderTexture;

// Shows the incoming scene under the outgoing one, which fades out over the duration (real time).
// A duration of 0 hands over on the first frame.
class TransitionCrossFade : public Scene {
  public:
    static TransitionCrossFade* create(float duration, Scene* incoming);

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    void setOutScene(Scene* outgoing);
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, int parentOpacity) override;
    std::string getDescription() const override { return "TransitionCrossFade"; }

  private:
    TransitionCrossFade(float duration, Scene* incoming);
    ~TransitionCrossFade() override;

    float duration_;
    double elapsed_ = 0;
    bool finished_ = false;
    Scene* inScene_;
    Scene* outScene_ = nullptr;
    RenderTexture* snapshot_ = nullptr;
};

}  // namespace engine
