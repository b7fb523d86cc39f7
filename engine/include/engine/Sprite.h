#pragma once

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Rect.h"

#include <string>

namespace engine {

class Texture2D;

// Shows a rectangle of a texture. The rectangle is given in the picture's displayed size; when it is
// stored rotated, the image holds it turned a quarter turn clockwise (displayed width = the image
// region's height). An empty rectangle shows nothing. The default anchor is the centre.
class Sprite : public Node {
  public:
    static Sprite* create();
    // A whole picture file through the texture cache; empty when the file is missing.
    static Sprite* create(const std::string& path);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // The content size becomes the untrimmed size.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    void setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    void setFlipX(bool flip) { flipX_ = flip; }
    bool isFlipX() const { return flipX_; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipY() const { return flipY_; }
    void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }

    // What the sprite shows, for tools that describe the tree: a picture or animation name the game
    // sets, or empty.
    void setPictureName(const std::string& name) { pictureName_ = name; }
    const std::string& getPictureName() const { return pictureName_; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform, int opacity) override;
    std::string getDescription() const override { return "Sprite"; }

  protected:
    Sprite();
    ~Sprite() override;

    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
    Color3B color_;
    std::string pictureName_;
};

}  // namespace engine
