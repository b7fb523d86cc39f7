#include "menus/TreasureSpr.h"

#include "LevelLoader_p/ProgressFile.h"
#include "base/Global.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/EaseElasticInOut.h"
#include "engine/FadeOut.h"
#include "engine/Label.h"
#include "engine/MoveTo.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "graphics/AminManager.h"
#include "graphics/AnimSprite.h"
#include "menus/ButtonMenuTrea.h"
#include "menus/MainMenuPirate.h"
#include "menus/MenuFocus.h"
#include "menus/MenuPicture.h"
#include "menus/RevealShade.h"

#include <algorithm>
#include <cstring>

namespace {
struct Kind {
    const char* name;
    tagAnimType anim;
};
const Kind kKinds[] = {{"cup", ANIM_TREA_CUP},    {"shest", ANIM_TREA_CHEST}, {"diamond", ANIM_TREA_DIAMOND},
                       {"egg", ANIM_TREA_EGG},    {"harp", ANIM_TREA_HARP},   {"lamp", ANIM_TREA_LAMP},
                       {"staf", ANIM_TREA_STAFF}, {"crown", ANIM_TREA_CROWN}};
}  // namespace

TreasureSpr::TreasureSpr(int revealId) {
    setKeypadEnabled(true);
    setAnchorPoint(engine::Vec2(0, 0));

    // The display case behind the frames keeps the moving sea and the ship out from between them.
    // The case reaches from just above the bottom of the screen to just under the title, every frame
    // inside its rim.
    engine::Sprite* board = MenuPicture::create("TreasureBoard");
    board->setPosition(Global::correctW(10), Global::correctH(kBoardBottom));
    addChild(board);

    engine::Label* title = engine::Label::create("Treasures", Global::_fontName,
                                                 static_cast<int>(Global::correctH(26)), Global::_titleColor);
    // Yellow on the pale sky needs a dark rim to read.
    title->setOutline(std::max(1, static_cast<int>(Global::correctH(2))), engine::Color3B{42, 26, 18});
    title->setPosition(static_cast<float>(Global::_widthGame) / 2, Global::correctH(kTitleY));
    addChild(title);

    for (int id = 0; id < 8; ++id) {
        float x = 0;
        float y = 0;
        slotPoint(id, x, y);
        engine::Sprite* frame = MenuPicture::create("TreasureFrame");
        frame->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        frame->setPosition(Global::correctW(x), Global::correctH(y));
        addChild(frame);
    }
    loadTreasure();
    // In the case's free place left of the bottom row, clear of the rim and of the frames.
    ButtonMenuTrea* menu = ButtonMenuTrea::create(10, 10, this);
    menu->setScale(0.5f, 0.7f);
    const engine::Rect box = menu->boundingBox();
    menu->setPosition(Global::correctW(kMenuCentreX) - box.size.width / 2,
                      Global::correctH(kMenuCentreY) - box.size.height / 2);
    addChild(menu);
    MenuFocus* focus = MenuFocus::create();
    focus->add(menu);
    addChild(focus, 1);
    reveal(revealId);
}

void TreasureSpr::reveal(int id) {
    float x = 0;
    float y = 0;
    if (!slotPoint(id, x, y) || holders[id] == nullptr) {
        return;
    }
    engine::Sprite* holder = holders[id];
    // Above the frames, the other treasures and the "Menu" button while it stands large, the rest of
    // the screen dimmed behind it until it flies.
    RevealShade* shade = RevealShade::create();
    addChild(shade, 9);
    shade->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kRevealFade + kRevealHold), engine::FadeOut::create(kRevealFlight * 0.6f),
         engine::CallFuncN::create([](engine::Node* node) { node->removeFromParentAndCleanup(true); })}));
    reorderChild(holder, 10);
    holder->setPosition(static_cast<float>(Global::_widthGame) / 2,
                        static_cast<float>(Global::_heightGame) / 2);
    holder->setScale(kRevealScale);
    const engine::Vec2 frame(Global::correctW(x), Global::correctH(y));
    holder->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kRevealFade + kRevealHold),
         engine::EaseElasticInOut::create(engine::MoveTo::create(kRevealFlight, frame), 0.6f)}));
    holder->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kRevealFade + kRevealHold),
         engine::ScaleBy::create(kRevealFlight, 1.0f / kRevealScale, 1.0f / kRevealScale),
         engine::CallFuncN::create([this](engine::Node* node) { reorderChild(node, 0); })}));
    revealing = true;
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kRevealFade + kRevealHold + kRevealFlight + kRevealRest),
         engine::CallFuncN::create([](engine::Node* node) { static_cast<TreasureSpr*>(node)->goOn(); })}));
}

void TreasureSpr::goOn() {
    if (!revealing) {
        return;
    }
    revealing = false;
    // The menu scene takes this screen away and shows the map; this layer lives until the call
    // that got here returns (the action or the key dispatcher holds it).
    MainMenuPirate::showWayOn();
}

bool TreasureSpr::slotPoint(int id, float& x, float& y) {
    if (id < 0 || id > 7) {
        return false;
    }
    if (id <= 5) {
        x = 100.0f + 140.0f * static_cast<float>(id / 2);
        y = 240.0f - 85.0f * static_cast<float>(id % 2);
    } else {
        // The bottom row runs right to left: id 7 stands left of id 6.
        x = 170.0f + 140.0f * static_cast<float>(7 - id);
        y = 70.0f;
    }
    return true;
}

void TreasureSpr::loadTreasure() {
    for (const ProgressFile::Treasure& t : ProgressFile().treasures()) {
        loadOneTreasure(t.name, t.id, t.open);
    }
}

void TreasureSpr::loadOneTreasure(const std::string& name, int id, bool open) {
    float x = 0;
    float y = 0;
    // An entry with a name or id the screen has no place for is left out rather than drawn over
    // another treasure.
    if (!slotPoint(id, x, y)) {
        return;
    }
    AnimSprite* anim = nullptr;
    for (const Kind& k : kKinds) {
        if (name == k.name) {
            anim = AminManager::getInstance()->getAnim(k.anim);
        }
    }
    if (anim == nullptr) {
        return;
    }
    // Frame 0 is the treasure found, frame 1 the treasure still missing.
    anim->goToAndStop(open ? 0 : 1);
    engine::Sprite* holder = engine::Sprite::create();
    holder->setAnchorPoint(engine::Vec2(0, 0));
    holder->setPosition(Global::correctW(x), Global::correctH(y));
    addChild(holder);
    holder->addChild(anim);
    holders[id] = holder;
}

void TreasureSpr::keyBackClicked() {
    if (revealing) {
        goOn();
        return;
    }
    // Removing the screen would destroy it, but the key dispatcher holds it until this call returns.
    if (getParent() != nullptr) {
        removeFromParentAndCleanup(true);
    }
    MainMenuPirate::loadMainMenu();
}
