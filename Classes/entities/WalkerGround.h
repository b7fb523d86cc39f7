#pragma once

#include "base/tagEntityGoType.h"

class EntityBase;

// What the pirates and the arrows ask of the ground they walk on, and tell it as they arrive and
// leave. The world's map installs itself when it is made, so the walkers never include the world
// layer. Without a map a walker stands on closed ground: no cell can be entered and nothing lies on
// any (a test that builds a pirate alone).
class WalkerGround {
  public:
    virtual ~WalkerGround() = default;

    static WalkerGround& get();
    static void install(WalkerGround* ground) { installed = ground; }
    static WalkerGround* current() { return installed; }

    // Whether the entity may step onto (x, y).
    virtual bool isGoToCell(int x, int y, EntityBase* entity) = 0;
    // Whether gold lies in sight from (x, y) looking along (dx, dy).
    virtual bool findGold(int x, int y, int dx, int dy, EntityBase* entity) = 0;
    // The entity is about to step onto (x, y), is on it, has left it.
    virtual void preActivateCell(int x, int y, EntityBase* entity) = 0;
    virtual void activateCell(int x, int y, EntityBase* entity) = 0;
    virtual void deactiveCell(int x, int y) = 0;
    // An arrow on (x, y) turns the entity: true, with its new direction and next cell.
    virtual bool findArrow(int x, int y, tagEntityGoType& dir, int& nextX, int& nextY,
                           EntityBase* entity) = 0;

  private:
    static inline WalkerGround* installed = nullptr;
};
