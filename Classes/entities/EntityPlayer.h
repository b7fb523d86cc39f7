#pragma once

#include "base/tagItemType.h"
#include "engine/RefPtr.h"
#include "entities/EntityBase.h"

// The player's pirate: one at a time, reached through getInstance(). It carries what it picks up
// and walks alone at the start of a level and after the exit door.
class EntityPlayer : public EntityBase {
  public:
    // Makes the current player (the constructor makes him current at once: his first choice may ask
    // for him). The current player is kept by _EntityPlayer until releasePlayer().
    static EntityPlayer* createPlayer(int x, int y, tagEntityGoType dir);
    // Never none: without a current player one is built on cell (4, 4).
    static EntityPlayer* getInstance();
    static engine::RefPtr<EntityPlayer> _EntityPlayer;
    // Gives up the player's own references; the map's child list may still hold it until emptied.
    static void releasePlayer();

    bool isItem(tagItemType type) const;
    void addItem(tagItemType type);
    void thisCellBegin();
    void setNowBegin();
    // The level's own start cell and heading become his restart place again, undoing thisCellBegin.
    void backToLevelStart();
    // Begin and find-end phases: arrival and the next choice in one call.
    void endStepBegin();

    void restart() override;
    void setDie() override;
    void initAnim() override;
    std::string getDescription() const override { return "EntityPlayer"; }

    std::vector<tagItemType> items;
    std::vector<AnimState> dieStates;
    std::vector<AnimState> dieSaberStates;
    // Where the level starts him, kept while the walk in's end moves his restart place.
    int levelStartX = 0, levelStartY = 0;
    tagEntityGoType levelStartDirection = GO_DOWN;

  protected:
    EntityPlayer(int x, int y, tagEntityGoType dir);
    ~EntityPlayer() override;

  private:
    // His animation, kept besides the child list's reference while it comes and goes from him.
    engine::RefPtr<AnimSprite> ownAnim;
};
