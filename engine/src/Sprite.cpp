/*
 * Draws a rectangle of a texture as a quad, coping with regions that are stored turned or trimmed.
 * The texture is retained while set, and setTextureRect ties the region to the node's content
 * size. At draw time the corners get texture coordinates first, then flips swap them, and the
 * transformed quad goes to the renderer.
 */
#include "engine/Sprite.h"

#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <cmath>
#include <utility>

namespace engine {

Sprite* Sprite::create() {
    return autoreleased(new Sprite());
}

Sprite* Sprite::create(const std::string& path) {
    return createWithTexture(TextureCache::getInstance().addImage(path));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = create();
    // Without a texture the sprite is still returned, and draw then skips it.
    if (texture != nullptr) {
        sprite->setTexture(texture);
        sprite->setTextureRect(Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                                    static_cast<float>(texture->getPixelsHigh())));
    }
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    sprite->setTextureRect(rect, rotated, rect.size);
    return sprite;
}

Sprite::Sprite() {
    anchorPoint_ = Vec2(0.5f, 0.5f);
}

Sprite::~Sprite() {
    if (texture_ != nullptr) {
        texture_->release();
    }
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == texture_) {
        return;
    }
    // The new texture is retained before the old one is released, and setting the same texture
    // again changes no counts.
    if (texture != nullptr) {
        texture->retain();
    }
    if (texture_ != nullptr) {
        texture_->release();
    }
    texture_ = texture;
}

// The rectangle's size is that of the upright picture even when it is stored turned. The content
// size is the untrimmed one, so anchor and layout do not depend on how much was cut off.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    setContentSize(untrimmedSize);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, int opacity) {
    if (texture_ == nullptr || rect_.isEmpty() || opacity <= 0) {
        return;
    }
    const float tw = static_cast<float>(texture_->getPixelsWide());
    const float th = static_cast<float>(texture_->getPixelsHigh());
    const float w = rect_.size.width;
    const float h = rect_.size.height;
    // The quad is the rectangle's size, centred in the content size.
    const float ox = (contentSize_.width - w) / 2;
    // A picture 80 wide in a content width of 100 starts at 10.
    const float oy = (contentSize_.height - h) / 2;

    // Image-space corners of the region, then assigned to the displayed corners.
    Vec2 bl, br, tr, tl;
    // Image rows count downwards, so the displayed bottom takes the larger v.
    if (!rotated_) {
        const float u0 = rect_.origin.x / tw, u1 = (rect_.origin.x + w) / tw;
        const float vTop = rect_.origin.y / th, vBottom = (rect_.origin.y + h) / th;
        bl = {u0, vBottom};
        br = {u1, vBottom};
        tr = {u1, vTop};
        tl = {u0, vTop};
    } else {
        // Stored a quarter turn clockwise: the region is h wide and w high in the image.
        const float x0 = rect_.origin.x / tw, x1 = (rect_.origin.x + h) / tw;
        // Width and height change places here. A 40 by 20 picture at the origin of a 100 by 100
        // texture covers x 0 to 0.2 and y 0 to 0.4, and its displayed top-left corner is found at
        // (0.2, 0).
        const float y0 = rect_.origin.y / th, y1 = (rect_.origin.y + w) / th;
        tl = {x1, y0};
        tr = {x1, y1};
        br = {x0, y1};
        bl = {x0, y0};
    }
    // Flipping swaps texture coordinates and leaves the quad where it is.
    if (flipX_) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (flipY_) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }

    AffineTransform t = world;
    // An unscaled, unrotated picture is snapped to whole target pixels: sampling at texel ties would
    // otherwise pick a neighbouring texel.
    const AffineTransform& p = renderer.getProjection();
    const AffineTransform full = p.concat(t);
    // A factor of -1 counts as unscaled, so mirrored axes are snapped too.
    const bool axisAligned = full.b == 0 && full.c == 0 && std::fabs(full.a) == 1 && std::fabs(full.d) == 1;
    Renderer::QuadVertex q[4] = {{t.apply({ox, oy}), bl},
                                 {t.apply({ox + w, oy}), br},
                                 {t.apply({ox + w, oy + h}), tr},
                                 {t.apply({ox, oy + h}), tl}};
    if (axisAligned) {
        const Vec2 origin = full.apply({ox, oy});
        const Vec2 snapped(std::round(origin.x), std::round(origin.y));
        const AffineTransform inv = p.inverse();
        // The shift is found in target pixels and taken back through the projection. If the origin
        // lands at 10.3 it moves to 10, and the same shift on all four corners keeps the quad's
        // size.
        const Vec2 shift = inv.apply(snapped) - inv.apply(origin);
        for (auto& v : q) {
            v.position += shift;
        }
    }
    renderer.drawQuad(texture_, q, color_, opacity);
}

}  // namespace engine
