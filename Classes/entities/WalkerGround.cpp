/*
 * Gives walkers the installed ground, or else a closed one that refuses every step and leaves
 * findArrow()'s outputs untouched, so callers need no null check.
 */
#include "entities/WalkerGround.h"

namespace {
class ClosedGround final : public WalkerGround {
  public:
    bool isGoToCell(int, int, EntityBase*) override { return false; }
    bool findGold(int, int, int, int, EntityBase*) override { return false; }
    void preActivateCell(int, int, EntityBase*) override {}
    void activateCell(int, int, EntityBase*) override {}
    void deactiveCell(int, int) override {}
    bool findArrow(int, int, tagEntityGoType&, int&, int&, EntityBase*) override { return false; }
};
}  // namespace

WalkerGround& WalkerGround::get() {
    // One stateless object, shared by all callers and used again after install(nullptr).
    static ClosedGround closed;
    return installed != nullptr ? *installed : closed;
}
