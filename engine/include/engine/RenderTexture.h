#pragma once

#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/Node.h"

namespace engine {

class Renderer;
class Sprite;
class Texture2D;

// An off-screen picture that nodes are drawn into; on screen it shows centred on its position.
class RenderTexture : public Node {
  public:
    static RenderTexture* create(int width, int height);

    // Between begin() and end(), visit() draws nodes into the texture: each at its own position,
    // in the texture's pixels with y up, without the transforms of its parents.
    void begin();
    void beginWithClear(Color4F color);
    void clear(Color4F color);
    void visitNode(Node* node);
    void end();

    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const;
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    std::string getDescription() const override { return "RenderTexture"; }

    // Draws into the texture with a caller's projection (used for window-sized snapshots).
    void beginWithProjection(const AffineTransform& projection);

  private:
    RenderTexture(int width, int height, Texture2D* texture);
    ~RenderTexture() override;

    int width_, height_;
    Sprite* sprite_;
    bool drawing_ = false;
};

}  // namespace engine
