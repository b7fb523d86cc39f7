/*
 * A picture that nodes can be drawn into and that is shown through a child sprite. Drawing happens
 * between begin() and end(), which push the texture onto the renderer's target stack and pop it
 * again; drawing_ remembers the open pass, so a second begin() or a stray end() does nothing.
 */
#include "engine/RenderTexture.h"

#include "engine/GLView.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "sdl/SdlBlend.h"

#include <SDL.h>

namespace engine {

namespace {
Renderer* activeRenderer() {
    GLView* view = GLView::getInstance();
    return view ? &view->getRenderer() : nullptr;
}
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    SDL_Renderer* sdlRenderer = sdl::currentRenderer();
    if (sdlRenderer == nullptr || width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Texture* native =
        SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (native == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(native, sdl::premultipliedBlendMode());
    Texture2D* texture = Texture2D::createWithNativeHandle(native, width, height, "");
    auto* rt = autoreleased(new RenderTexture(width, height, texture));
    // SDL leaves the contents of a new texture undefined, so it is cleared to transparent first.
    rt->begin();
    rt->clear(Color4F{0, 0, 0, 0});
    rt->end();
    return rt;
}

RenderTexture::RenderTexture(int width, int height, Texture2D* texture) : width_(width), height_(height) {
    sprite_ = Sprite::createWithTexture(texture);
    // This hold, given back in the destructor, keeps sprite_ valid for getTexture() whatever
    // happens to it as a child.
    sprite_->retain();
    addChild(sprite_);
}

RenderTexture::~RenderTexture() {
    sprite_->release();
}

Texture2D* RenderTexture::getTexture() const {
    return sprite_->getTexture();
}

void RenderTexture::beginWithProjection(const AffineTransform& projection) {
    Renderer* renderer = activeRenderer();
    if (renderer == nullptr || drawing_) {
        return;
    }
    renderer->pushTarget(getTexture(), projection);
    drawing_ = true;
}

// In a texture 100 high, y = 0 lands on the bottom edge at 100 and y = 100 on row 0.
void RenderTexture::begin() {
    // Texture pixels with y up: row 0 of the image is the top.
    beginWithProjection(AffineTransform{1, 0, 0, -1, 0, static_cast<float>(height_)});
}

void RenderTexture::beginWithClear(Color4F color) {
    begin();
    clear(color);
}

void RenderTexture::clear(Color4F color) {
    Renderer* renderer = activeRenderer();
    if (renderer == nullptr) {
        return;
    }
    // Outside a pass the clear opens one of its own and closes it again; inside one it leaves the
    // pass open.
    const bool wasDrawing = drawing_;
    if (!wasDrawing) {
        begin();
    }
    renderer->clear(color);
    if (!wasDrawing) {
        end();
    }
}

// Needs an open pass. The walk starts from the identity, so no parent's transform is passed in.
void RenderTexture::visitNode(Node* node) {
    Renderer* renderer = activeRenderer();
    if (renderer == nullptr || node == nullptr || !drawing_) {
        return;
    }
    node->visit(*renderer, AffineTransform::identity(), 255);
}

void RenderTexture::end() {
    Renderer* renderer = activeRenderer();
    if (renderer == nullptr || !drawing_) {
        return;
    }
    renderer->popTarget();
    drawing_ = false;
}

}  // namespace engine
