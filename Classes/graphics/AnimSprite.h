#pragma once

#include "base/tagAnimType.h"
#include "graphics/AnimState.h"
#include "graphics/OneFrameInfo.h"

#include "engine/Sprite.h"

#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

// A flip-book on the main atlas. The owner advances it by calling update() with the logical step;
// it is never scheduled by itself.
class AnimSprite : public engine::Sprite {
  public:
    // params and atlas are the "Parametrs" and "TextureAtlas" elements; with load false the frames
    // come later through setInfo().
    static AnimSprite* create(std::string animName, tagAnimType animType, bool load,
                              const pugi::xml_node& params, const pugi::xml_node& atlas) {
        return engine::autoreleased(new AnimSprite(animName, animType, load, params, atlas));
    }

    void initAnim(const pugi::xml_node& params, const pugi::xml_node& atlas);
    static void findOneRect(const std::string& frameName, const pugi::xml_node& atlas, int& x, int& y, int& w,
                            int& h, bool& rotated);

    // A new autoreleased copy: same frames, its own id, the initial state, stopped and showing nothing.
    AnimSprite* clone() const;
    void setInfo(std::vector<OneFrameInfo> info);

    void update(float dt) override;
    void play() { playing = true; }
    void stop() { playing = false; }
    void goToAndPlay(int frame);
    void goToAndStop(int frame);
    int getFrameNow() const { return frameNow; }

    // Keeps a running animation of the same id undisturbed; anything else restarts. A start of 0
    // means the state's first frame.
    void setAnimation(const AnimState& s, int startFrame);
    void setAnimationIgnoreErrror(const AnimState& s, int startFrame);

    bool isPlaying() const { return playing; }
    const AnimState& getState() const { return state; }
    const std::vector<OneFrameInfo>& getFrames() const { return frames; }
    int getSpriteId() const { return spriteId; }
    const std::string& getName() const { return name; }
    tagAnimType getType() const { return type; }
    float getFrameTime() const { return frameTime; }
    std::string getDescription() const override { return "AnimSprite"; }

  protected:
    ~AnimSprite() override = default;

  private:
    // An index outside the frames shows nothing rather than reading past them.
    void showFrame(int index);
    void start(const AnimState& s, int startFrame);

    int spriteId;
    std::string name;
    tagAnimType type;
    bool playing = false;
    std::vector<OneFrameInfo> frames;
    float elapsed = 0;
    float frameTime = 0;
    AnimState state;
    int frameNow = 0;
    bool reverse = false;

  protected:
    AnimSprite(std::string animName, tagAnimType animType, bool load, const pugi::xml_node& params,
               const pugi::xml_node& atlas);
};
