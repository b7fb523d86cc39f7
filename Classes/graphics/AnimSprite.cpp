/*
 * Turns XML descriptions into a list of frames and steps through them as time passes. A loading
 * sprite fills the list in initAnim(), while a clone receives a finished one through setInfo().
 * start() turns a state into a current frame, a direction and a time per frame; update() then
 * moves the current frame, and showFrame() puts it on the sprite. One flag says whether it plays,
 * and update() clears it when a play-once state ends.
 */
#include "graphics/AnimSprite.h"

#include "graphics/AminManager.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"

#include <pugixml.hpp>

#include <limits>
#include <utility>

AnimSprite::AnimSprite(std::string animName, tagAnimType animType, bool load, const pugi::xml_node& params,
                       const pugi::xml_node& atlas)
    : spriteId(AminManager::getInstance()->getIdNew()), name(std::move(animName)), type(animType) {
    setTexture(TextureManager::getInstance()->texture.get());
    setAnchorPoint(engine::Vec2(0, 0));
    setPictureName(name);
    if (load) {
        initAnim(params, atlas);
    }
}

void AnimSprite::initAnim(const pugi::xml_node& params, const pugi::xml_node& atlas) {
    pugi::xml_node parameter = params.find_child_by_attribute("Parametr", "n", name.c_str());
    for (pugi::xml_node info = parameter.child("info"); info; info = info.next_sibling("info")) {
        int x = 0, y = 0;
        OneTexture::readOffset(info, x, y);
        frames.emplace_back(engine::Vec2(static_cast<float>(x), static_cast<float>(y)), engine::Rect(),
                            false);
    }
    // Frame 0 of "Star_1" is looked up as "Star_1/Star_1_graph_0". A frame the atlas lacks keeps
    // an empty rectangle, so the later frames keep their indices.
    const std::string prefix = name + "/" + name + "_graph_";
    for (std::size_t i = 0; i < frames.size(); ++i) {
        int x = 0, y = 0, w = 0, h = 0;
        bool rotated = false;
        findOneRect(prefix + std::to_string(i), atlas, x, y, w, h, rotated);
        if (rotated) {
            std::swap(w, h);
        }
        frames[i].rect = engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                      static_cast<float>(h));
        frames[i].rotated = rotated;
    }
}

void AnimSprite::findOneRect(const std::string& frameName, const pugi::xml_node& atlas, int& x, int& y,
                             int& w, int& h, bool& rotated) {
    const pugi::xml_node sprite = atlas.find_child_by_attribute("sprite", "n", frameName.c_str());
    if (sprite) {
        OneTexture::readSpriteRect(sprite, x, y, w, h, rotated);
    }
}

// The empty nodes are never read, as load is false. The new id lets two copies run together:
// AminManager::addAnimActive() replaces an entry with the same id.
AnimSprite* AnimSprite::clone() const {
    auto* copy = AnimSprite::create(name, type, false, pugi::xml_node(), pugi::xml_node());
    copy->setInfo(frames);
    return copy;
}

void AnimSprite::setInfo(std::vector<OneFrameInfo> info) {
    frames = std::move(info);
}

void AnimSprite::showFrame(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= frames.size()) {
        setTextureRect(engine::Rect(), false, engine::Size());
        return;
    }
    const OneFrameInfo& frame = frames[static_cast<std::size_t>(index)];
    setTextureRect(frame.rect, frame.rotated, frame.rect.size);
    // This overwrites the sprite's own position at each shown frame, so a lasting placement
    // belongs on a parent node.
    setPosition(frame.offset);
}

void AnimSprite::goToAndPlay(int frame) {
    frameNow = frame;
    playing = true;
    showFrame(frame);
}

void AnimSprite::goToAndStop(int frame) {
    frameNow = frame;
    playing = false;
    showFrame(frame);
}

// Only the ids are compared: while one plays, a state with the same id but another range or speed
// is ignored. A play-once state that has ended is no longer playing and restarts.
void AnimSprite::setAnimation(const AnimState& s, int startFrame) {
    if (playing && state.stateId == s.stateId) {
        return;
    }
    start(s, startFrame);
}

void AnimSprite::setAnimationIgnoreErrror(const AnimState& s, int startFrame) {
    start(s, startFrame);
}

void AnimSprite::start(const AnimState& s, int startFrame) {
    elapsed = 0;
    state = s;
    reverse = state.lastFrame < state.firstFrame;
    frameNow = startFrame == 0 ? state.firstFrame : startFrame;
    playing = true;
    // A state without a speed stands on its frame instead of dividing by zero.
    frameTime = state.fps > 0 ? 1.0f / static_cast<float>(state.fps) : std::numeric_limits<float>::infinity();
    showFrame(frameNow);
}

void AnimSprite::update(float dt) {
    if (!playing) {
        return;
    }
    elapsed += dt;
    // At 24 fps a frame lasts about 0.0417 s; with steps of 1/60 s the sum passes that at the
    // third call (0.05). An infinite frameTime is never passed, so such a state keeps playing
    // without ending, even a play-once one.
    if (!(elapsed > frameTime)) {
        return;
    }
    // The excess is dropped: never more than one frame change per call.
    elapsed = 0;
    bool ended;
    if (!reverse) {
        ++frameNow;
        ended = frameNow > state.lastFrame;
    } else {
        --frameNow;
        ended = frameNow < state.lastFrame;
    }
    if (ended) {
        if (state.once) {
            // Steps back from one past the end; the last picture is still on the sprite and needs
            // no redraw.
            frameNow = state.lastFrame;
            playing = false;
            return;
        }
        frameNow = state.firstFrame;
    }
    showFrame(frameNow);
}
