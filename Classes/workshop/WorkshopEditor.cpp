/*
 * Turns pointer, wheel and key input into changes of a draft and shows what came of them. Each
 * result passes through changed, which reports a refusal or else redraws the map and starts the
 * timers for the verdict and the save; update runs those timers down and collects the solver's
 * answers. A verdict, and likewise a won test, counts only while its stored revision equals the
 * draft's. The map sprite is shared with the game: onEnter takes it, and onExit and test hand it
 * back.
 */
#include "workshop/WorkshopEditor.h"

#include "LevelLoader_p/LevelLoader.h"
#include "base/Global.h"
#include "base/KeyBindings.h"
#include "base/Settings.h"
#include "engine/Director.h"
#include "engine/KeyPress.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Label.h"
#include "engine/ScrollDispatcher.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "game/GameManager.h"
#include "game/RunTrail.h"
#include "graphics/AminManager.h"
#include "graphics/AnimSprite.h"
#include "graphics/TextureManager.h"
#include "levelsource/LevelSourceWriter.h"
#include "levelsource/LevelXmlWriter.h"
#include "menus/MainMenuPirate.h"
#include "menus/MenuActionButton.h"
#include "workshop/VerdictClient.h"
#include "workshop/WorkshopButton.h"
#include "workshop/WorkshopFolder.h"
#include "workshop/WorkshopPalette.h"
#include "workshop/WorkshopPlate.h"
#include "workshop/WorkshopSharing.h"
#include "workshop/WorkshopTextField.h"
#include "world/HintRegion.h"
#include "world/HintView.h"
#include "world/Map.h"
#include "world/MapBuilder.h"
#include "world/MapSensor.h"
#include "world/TileManager.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

using Variant = WorkshopChoice::Variant;

// A change is judged once the player has paused this long, and saved a little later.
const float kVerdictDelay = 0.35f;
const float kSaveDelay = 1.0f;
// A finger held still this long on the map erases what is under it.
const float kLongPress = 0.5f;
const float kToastTime = 2.5f;

const engine::Color4F kBandColour{0.16f, 0.09f, 0.03f, 0.82f};
const engine::Color4F kPanelColour{0.99f, 0.93f, 0.78f, 0.97f};

// Per session: the verdicts given, by the level's text, so that undoing a change shows its verdict
// at once.
std::map<std::string, levels::LevelVerdict>& verdictsSeen() {
    // The constructor adds the verdict kept in the folder and pollVerdict adds each new one;
    // changed looks here before it asks the solver.
    static std::map<std::string, levels::LevelVerdict> seen;
    return seen;
}

std::string unitsText(const std::vector<levels::PlacedUnit>& units) {
    // A placement can be empty, which would otherwise print as a gap in the sentence.
    return units.empty() ? std::string("nothing") : levels::LevelSourceWriter::placementText(units);
}

// Only 1 takes the singular: plural(0, "way", "ways") gives "0 ways".
std::string plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// What GO with nothing placed comes to, as a player would say it.
std::string goAloneText(const std::string& outcome) {
    if (outcome == "door") {
        return "the pirate walks out through a door";
    }
    if (outcome == "goal") {
        return "the pirate reaches the treasure's place";
    }
    if (outcome == "death") {
        return "the pirate dies on the way";
    }
    if (outcome == "timeout") {
        return "the pirate never gets anywhere";
    }
    // An outcome not named above is shown as the solver words it.
    return outcome;
}

// What the wheel turns: the heading if the kind has one, else the group. Flip is the answer even
// for a kind that has none of the three, and cycled then leaves the choice unchanged.
Variant primaryOf(const WorkshopChoice& c) {
    return c.varies(Variant::Heading) ? Variant::Heading
           : c.varies(Variant::Group) ? Variant::Group
                                      : Variant::Flip;
}

// The label is centred on its height; anchorX 0 starts the text at the given x and 0.5 centres it
// there, as the two counters need.
engine::Label* text(const std::string& s, float size, engine::Color3B colour, float anchorX = 0) {
    engine::Label* label = engine::Label::create(s.empty() ? " " : s, Global::_fontName,
                                                 static_cast<int>(Global::correctH(size)), colour);
    label->setAnchorPoint(engine::Vec2(anchorX, 0.5f));
    return label;
}

}  // namespace

// The constructor takes in only the level and its kept verdict; build makes the nodes that onEnter
// and the input methods use, so both steps are needed.
WorkshopEditor* WorkshopEditor::create(const std::string& name, const levels::LevelSource& level) {
    auto* editor = engine::autoreleased(new WorkshopEditor(name, level));
    editor->build();
    return editor;
}

WorkshopEditor::WorkshopEditor(const std::string& levelName, const levels::LevelSource& level)
    : name(levelName), draft(level) {
    // The level counts as saved when it is opened, so leaving without a change writes nothing.
    savedRevision = draft.revision();
    // The verdict is looked up by name and by text, then stamped with the present revision so that
    // onEnter need not ask the solver again.
    if (std::optional<levels::LevelVerdict> kept = WorkshopFolder::verdictOf(name, draft.text())) {
        verdict = kept;
        verdictRevision = draft.revision();
        verdictsSeen()[draft.text()] = *kept;
    }
}

WorkshopEditor::~WorkshopEditor() = default;

// There is no separate flag: the panel is open while it hangs in the tree. It must have been built
// before this is called.
bool WorkshopEditor::panelOpen() const {
    return panel->getParent() != nullptr;
}

void WorkshopEditor::build() {
    setAnchorPoint(engine::Vec2(0, 0));
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float W = static_cast<float>(Global::_widthGame);
    const float H = static_cast<float>(Global::_heightGame);
    root = engine::Node::create();
    root->setAnchorPoint(engine::Vec2(0, 0));
    // Centres the game's area in the window: a window 200 wider than the game leaves 100 on either
    // side. Map, palette and band are placed relative to this node, so touches are converted to
    // its space.
    root->setPosition((win.width - W) / 2, (win.height - H) / 2);
    addChild(root);
    mapHolder = engine::Node::create();
    // The second numbers order the layers: map 0, cursor 5, strip 10, palette and buttons 11, band
    // 20, panel 40, toast 50. The toast is on top so that a refusal can be read over the open
    // panel.
    root->addChild(mapHolder, 0);

    const float cell = static_cast<float>(Map::CELL_W);
    cursor = HintRegion::create();
    cursor->setContentSize(engine::Size(cell, cell));
    root->addChild(cursor, 5);

    // The HUD's strip, as the game scene shows it, holds the palette and the two buttons.
    engine::Node* strip = engine::Node::create();
    strip->setPosition(W - Global::correctW(64), H);
    if (engine::Sprite* panelPicture = TextureManager::getInstance()->getSprite("Gui_all")) {
        panelPicture->setPosition(0, 0);
        strip->addChild(panelPicture);
    }
    root->addChild(strip, 10);
    palette = WorkshopPalette::create();
    palette->setPosition(W - Global::correctW(64), 0);
    root->addChild(palette, 11);
    testButton = WorkshopButton::create("Test", 28.5f, 28, [this] { test(); });
    testButton->setPosition(W - Global::correctW(60.5f), Global::correctH(3));
    root->addChild(testButton, 11);
    menuButton =
        WorkshopButton::create("More", 28.5f, 28, [this] { openPanel(panel == nullptr || !panelOpen()); });
    menuButton->setPosition(W - Global::correctW(31), Global::correctH(3));
    root->addChild(menuButton, 11);

    band = WorkshopPlate::create(engine::Size(Global::correctW(408), Global::correctH(19)), kBandColour);
    root->addChild(band, 20);
    bandBar = WorkshopPlate::create(engine::Size(Global::correctW(60), Global::correctH(7)),
                                    engine::Color4F{1.0f, 0.8f, 0.25f, 1});
    bandBar->setPosition(Global::correctW(342), Global::correctH(6));
    band->addChild(bandBar);
    bandText = text("", 11, engine::Color3B{255, 246, 220});
    bandText->setPosition(Global::correctW(7), Global::correctH(9.5f));
    band->addChild(bandText);

    toast = WorkshopPlate::create(engine::Size(Global::correctW(100), Global::correctH(18)),
                                  engine::Color4F{0.55f, 0.12f, 0.08f, 0.92f});
    toast->setVisible(false);
    root->addChild(toast, 50);
    toastText = text("", 11, engine::Color3B{255, 255, 255});
    toastText->setPosition(Global::correctW(6), Global::correctH(9));
    toast->addChild(toastText);

    buildPanel();
    // Both this and showVerdict end in placeBand, which measures the band, so they come after the
    // band and its text are made.
    moveCursor(0, 0);
    showVerdict();
}

void WorkshopEditor::buildPanel() {
    // Kept while it comes and goes: the game's picture buttons in it take touches while in the tree.
    panel = engine::Node::create();
    WorkshopPlate* board =
        WorkshopPlate::create(engine::Size(Global::correctW(352), Global::correctH(284)), kPanelColour);
    board->setPosition(Global::correctW(32), Global::correctH(18));
    panel->addChild(board);
    const engine::Color3B ink{70, 38, 14};
    // Places a node in the game's design units and hands it back, so that it can be made, placed
    // and added in one expression.
    auto at = [](engine::Node* n, float x, float y) {
        n->setPosition(Global::correctW(x), Global::correctH(y));
        return n;
    };
    panel->addChild(at(text("Title", 13, ink), 44, 284));
    titleField = WorkshopTextField::create(240, 20, WorkshopDraft::kLongestTitle);
    // The title passes the draft's own checks. After a refusal changed returns without a refresh,
    // so refreshPanel is called here as well to bring back the draft's title.
    titleField->onDone = [this](const std::string& title) {
        changed(draft.setTitle(title), cursorX, cursorY);
        refreshPanel();
    };
    titleField->onCancel = [this] { refreshPanel(); };
    panel->addChild(at(titleField, 92, 274));

    // The counters, with the menus' own minus and plus.
    auto counter = [this](int gold, int columns) {
        changed(draft.setCounters(draft.level().numChest + gold, draft.level().numColumn + columns), cursorX,
                cursorY);
        refreshPanel();
    };
    panel->addChild(at(text("Gold", 13, ink), 44, 250));
    panel->addChild(at(text("Columns", 13, ink), 164, 250));
    goldText = text("", 13, ink, 0.5f);
    panel->addChild(at(goldText, 121, 250));
    columnsText = text("", 13, ink, 0.5f);
    panel->addChild(at(columnsText, 265, 250));
    const struct {
        const char* picture;
        float x;
        int gold, columns;
    } steps[] = {{"button_minus", 96, -1, 0},
                 {"button_plus", 146, 1, 0},
                 {"button_minus", 243, 0, -1},
                 {"button_plus", 287, 0, 1}};
    for (const auto& s : steps) {
        MenuActionButton* button = MenuActionButton::create(
            s.x, 250, s.picture, [counter, g = s.gold, c = s.columns] { counter(g, c); });
        // A little smaller than in the settings: the panel's row holds two counters.
        button->setScale(0.75f);
        panel->addChild(button);
    }
    scoredButton = WorkshopButton::create("Scored", 64, 20, [this] {
        changed(draft.setScored(!draft.level().scored), cursorX, cursorY);
        refreshPanel();
    });
    panel->addChild(at(scoredButton, 312, 240));

    for (std::size_t i = 0; i < detailLines.size(); ++i) {
        detailLines[i] = text("", 11, ink);
        // Lines run downwards 15.5 apart: the first stands at 228, the third at 197. refreshPanel
        // shares the verdict's text out among them.
        panel->addChild(at(detailLines[i], 44, 228 - 15.5f * static_cast<float>(i)));
    }

    const struct {
        const char* caption;
        float x, y, w;
        void (WorkshopEditor::*action)();
    } buttons[] = {
        {"Show a solution", 44, 74, 108, &WorkshopEditor::toggleSolution},
        {"Record as intended", 156, 74, 120, &WorkshopEditor::recordIntended},
        {"Undo", 280, 74, 44, &WorkshopEditor::undo},
        {"Redo", 328, 74, 44, &WorkshopEditor::redo},
        {"Back to the list", 44, 26, 120, &WorkshopEditor::leave},
    };
    for (const auto& b : buttons) {
        panel->addChild(
            at(WorkshopButton::create(b.caption, b.w, 20, [this, a = b.action] { (this->*a)(); }), b.x, b.y));
    }
    panel->addChild(at(WorkshopButton::create("Close", 60, 20, [this] { openPanel(false); }), 312, 26));
    panel->addChild(at(text("Export to", 13, ink), 44, 60));
    exportField = WorkshopTextField::create(212, 20, 1024);
    // Finishing the entry exports at once, with the same call as the Export button.
    exportField->onDone = [this](const std::string& path) { exportLevel(path); };
    panel->addChild(at(exportField, 108, 50));
    panel->addChild(at(
        WorkshopButton::create("Export", 48, 20, [this] { exportLevel(exportField->getText()); }), 324, 50));
}

void WorkshopEditor::onEnter() {
    Scene::onEnter();
    // The run is stopped and the map taken over before rebuildView empties the shared managers and
    // fills them from the draft.
    takeMap();
    rebuildView();
    auto& director = engine::Director::getInstance();
    director.getTouchDispatcher().addTargetedDelegate(this, 2, true);
    director.getKeypadDispatcher().addDelegate(this);
    director.getScrollDispatcher().addDelegate(this);
    scheduleUpdate();
    VerdictClient::getInstance()->start();
    // A verdict that still fits the draft is kept. Otherwise the timer is set to 0, not to the
    // usual delay, so the first update with any time passed asks the solver.
    if (!verdict || verdictRevision != draft.revision()) {
        verdictDue = 0;
        VerdictClient::getInstance()->expect();
    }
    showVerdict();
}

void WorkshopEditor::onExit() {
    auto& director = engine::Director::getInstance();
    director.getTouchDispatcher().removeDelegate(static_cast<engine::TargetedTouchDelegate*>(this));
    director.getKeypadDispatcher().removeDelegate(this);
    director.getScrollDispatcher().removeDelegate(this);
    unscheduleUpdate();
    // Writes a change whose save delay had not yet run out; without it the last second of work
    // would be lost.
    save();
    MapSensor::getInstance()->hintView->hide();
    giveBackMap();
    Scene::onExit();
}

void WorkshopEditor::takeMap() {
    GameManager* game = GameManager::getInstance();
    // Nothing of a run may go on under the editor, nor the map take the player's placements.
    game->stopGame();
    game->allStateVaribleFalse();
    game->trail->clear();
    engine::Sprite* map = game->mapSprite.get();
    // A node has one parent, so a map that hangs elsewhere is detached first. One that is already
    // here is left alone.
    if (map->getParent() != mapHolder) {
        if (map->getParent() != nullptr) {
            map->removeFromParentAndCleanup(false);
        }
        map->setPosition(0, 0);
        mapHolder->addChild(map);
    }
}

// The parent check makes a second call harmless, and a map that has since been hung elsewhere
// stays where it is.
void WorkshopEditor::giveBackMap() {
    engine::Sprite* map = GameManager::getInstance()->mapSprite.get();
    if (map->getParent() == mapHolder) {
        map->removeFromParentAndCleanup(false);
    }
}

void WorkshopEditor::rebuildView() {
    TileManager::getInstance()->deleteAll();
    Map::getInstance()->deleteAll();
    AminManager::getInstance()->clearAnims();
    pugi::xml_document doc;
    // The draft goes through the level XML in memory and is loaded from there by LevelLoader, so
    // the editor needs no drawing code of its own for the elements.
    levels::LevelXmlWriter::writeLevels({draft.level()}, doc);
    MapBuilder builder;
    int x = 0;
    int y = 0;
    LevelLoader(&builder).loadOwn(doc.child("Levels").child("Level"), draft.level().scored, x, y);
    // A goal shows which treasure it holds, small, over its picture.
    for (const levels::LevelObject& o : draft.level().objects) {
        // For a goal, `group` holds the number of its treasure; outside 0 to 7 no mark is drawn.
        if (o.kind != levels::ObjectKind::Goal || o.group < 0 || o.group > 7) {
            continue;
        }
        engine::Node* treasure = WorkshopPalette::treasureMark(o.group, 0.5f);
        treasure->setPosition(static_cast<float>(o.column * Map::CELL_W),
                              static_cast<float>((levels::kRows - 1 - o.row) * Map::CELL_H));
        Map::getInstance()->addChild(treasure, Global::_heightGame + 50);
    }
    HintView* hints = MapSensor::getInstance()->hintView;
    hints->hide();
    // The stored solution belongs to one revision. After an edit its units would lie on a
    // different level, so the revision is checked as well as the switch.
    if (solutionShown && verdict && verdictRevision == draft.revision()) {
        std::vector<LevelHints::Unit> units;
        for (const levels::PlacedUnit& u : verdict->solution) {
            units.push_back({u.gold, u.x, u.y});
        }
        // The band says what it is; the map shows only the units.
        hints->showUnits(units, "");
    }
}

bool WorkshopEditor::cellAt(engine::Touch* touch, int& x, int& y) const {
    engine::Vec2 p = root->convertToNodeSpace(touch->getLocation());
    if (!touch->isMouse()) {
        // A finger aims a little above its tip, as on the map of the game.
        p.y += MapSensor::kFingerLift;
    }
    const float cell = static_cast<float>(Map::CELL_W);
    // This test comes before the casts, because a cast to int cuts towards zero: a point just left
    // of the map would otherwise count as column 0.
    if (p.x < 0 || p.y < 0) {
        return false;
    }
    x = static_cast<int>(p.x / cell);
    y = static_cast<int>(p.y / cell);
    // x and y have been written even when this is false, so callers use them only after a true
    // result.
    return x < levels::kColumns && y < levels::kRows;
}

void WorkshopEditor::moveCursor(int x, int y) {
    // Clamping lets the arrow keys push against the edge: the cursor stays on the last cell.
    cursorX = std::clamp(x, 0, levels::kColumns - 1);
    cursorY = std::clamp(y, 0, levels::kRows - 1);
    const float cell = static_cast<float>(Map::CELL_W);
    cursor->setPosition(static_cast<float>(cursorX) * cell, static_cast<float>(cursorY) * cell);
    placeBand();
}

void WorkshopEditor::placeBand() {
    // As wide as what it says, in the corner of the map where it covers the fewest objects of the level
    // and never the cursor: the top right first, then the top left, the bottom right, the bottom left.
    const float cell = static_cast<float>(Map::CELL_W);
    const float mapW = cell * levels::kColumns;
    const float w = band->getContentSize().width;
    const float h = band->getContentSize().height;
    const float margin = Global::correctW(3);
    const float right = mapW - w - margin;
    // The band's size decides the right and top corners, so the band must have its new size before
    // this runs.
    const float top = static_cast<float>(Global::_heightGame) - h - Global::correctH(3);
    const engine::Vec2 corners[] = {
        {right, top}, {margin, top}, {right, Global::correctH(3)}, {margin, Global::correctH(3)}};
    // What a place covers: the cursor counts for more than any object.
    auto covers = [&](const engine::Vec2& at) {
        // Both ends of the range are included. With cells 32 wide, a band at x = 10 and 100 wide
        // runs to 110 and so covers columns 0 to 3.
        const int c0 = static_cast<int>(at.x / cell);
        const int c1 = static_cast<int>((at.x + w) / cell);
        const int r0 = static_cast<int>(at.y / cell);
        const int r1 = static_cast<int>((at.y + h) / cell);
        int covered = 0;
        for (int x = c0; x <= c1; ++x) {
            for (int y = r0; y <= r1; ++y) {
                // The cursor weighs 100: a corner over five objects scores 5 and is preferred to
                // an empty corner that hides the cursor. Cells beyond the map hold no object and
                // add nothing.
                covered +=
                    (draft.objectAt(x, y) != nullptr ? 1 : 0) + (x == cursorX && y == cursorY ? 100 : 0);
            }
        }
        return covered;
    };
    const engine::Vec2* best = &corners[0];
    int least = covers(corners[0]);
    for (const engine::Vec2& at : corners) {
        const int n = covers(at);
        // Strictly less, so that on a tie the earlier corner in the list wins; this is what keeps
        // the order of preference.
        if (n < least) {
            least = n;
            best = &at;
        }
    }
    band->setPosition(*best);
}

void WorkshopEditor::say(const std::string& message, int x, int y) {
    // An empty message leaves the toast as it is, so changed can pass on a note without testing
    // it.
    if (message.empty()) {
        return;
    }
    toastText->setString(message);
    // Measured after the text is set: the toast is as wide as its text plus 6 on each side.
    const float w = toastText->getContentSize().width + Global::correctW(12);
    toast->setContentSize(engine::Size(w, Global::correctH(18)));
    const float cell = static_cast<float>(Map::CELL_W);
    const float mapW = cell * levels::kColumns;
    float px = (static_cast<float>(x) + 0.5f) * cell - w / 2;
    // The toast is centred over the cell and kept on the map. std::clamp needs an upper bound no
    // smaller than the lower one; the max ensures that for a toast wider than the map, which then
    // starts at the left margin.
    px = std::clamp(px, Global::correctW(2), std::max(Global::correctW(2), mapW - w - Global::correctW(2)));
    float py = (static_cast<float>(y) + 1.0f) * cell + Global::correctH(2);
    if (py + Global::correctH(18) > static_cast<float>(Global::_heightGame)) {
        // Above the top row there is no room, so the toast goes below the cell: 20 is its height
        // of 18 and a gap of 2.
        py = static_cast<float>(y) * cell - Global::correctH(20);
    }
    toast->setPosition(px, py);
    toast->setVisible(true);
    toastLeft = kToastTime;
}

// A refusal only shows its reason, and an outcome without a change does nothing. A real change
// looks up or schedules the verdict, schedules the save, then redraws the map, the band and the
// open panel.
void WorkshopEditor::changed(const WorkshopDraft::Outcome& outcome, int x, int y) {
    if (!outcome.refusal.empty()) {
        say(outcome.refusal, x, y);
        return;
    }
    if (!outcome.changed) {
        return;
    }
    say(outcome.note, x, y);
    const auto seen = verdictsSeen().find(draft.text());
    if (seen != verdictsSeen().end()) {
        verdict = seen->second;
        verdictRevision = draft.revision();
        // A negative timer is an idle one. This stops a request that an earlier change had
        // scheduled, since the verdict for this text is already known.
        verdictDue = -1;
        VerdictClient::getInstance()->expect(false);
    } else {
        // Each change sets the timer anew, so a quick stroke over ten cells leads to one request
        // after the last of them. The save timer works the same way.
        verdictDue = kVerdictDelay;
        VerdictClient::getInstance()->expect();
    }
    saveDue = kSaveDelay;
    rebuildView();
    showVerdict();
    if (panelOpen()) {
        refreshPanel();
    }
}

void WorkshopEditor::applyAt(int x, int y, bool erase) {
    changed(erase ? draft.erase(x, y) : draft.place(palette->choice(), x, y), x, y);
}

// The element on the cell is turned if its kind has the variant. Otherwise the palette's choice is
// turned, and the toast tells what will be placed next.
void WorkshopEditor::cycleAt(int x, int y, Variant variant, int step) {
    const levels::LevelObject* there = draft.objectAt(x, y);
    if (there != nullptr && WorkshopChoice::of(*there).varies(variant)) {
        changed(draft.cycle(x, y, variant, step), x, y);
        return;
    }
    // Nothing there that turns: the palette's element turns instead.
    const WorkshopChoice next = palette->choice().cycled(variant, step);
    palette->setChoice(palette->chosen(), next);
    say("Places a " + next.describe(), x, y);
}

bool WorkshopEditor::onTouchBegan(engine::Touch* touch) {
    // The order matters: the open panel comes before the palette, and the palette before the map.
    // A touch that closes the panel is used up by that and does not also edit the cell beneath it.
    if (panelOpen()) {
        // The panel's own controls took their touches already: a touch elsewhere closes it.
        openPanel(false);
        return true;
    }
    const int entry = palette->entryAt(touch->getLocation());
    if (entry >= 0) {
        palette->choose(entry);
        return true;
    }
    int x = 0;
    int y = 0;
    if (!cellAt(touch, x, y)) {
        return false;
    }
    moveCursor(x, y);
    // The stroke remembers its last cell, so that onTouchMoved acts once per cell entered, and
    // whether a finger made it, which decides when Place acts.
    strokeX = x;
    strokeY = y;
    strokeMoved = false;
    strokeHeld = 0;
    strokeFinger = !touch->isMouse();
    const WorkshopTool tool = palette->choice().tool;
    // The secondary button erases whatever tool is chosen.
    if (touch->isSecondary() || tool == WorkshopTool::Erase) {
        stroke = Stroke::Erase;
        applyAt(x, y, true);
    } else if (tool == WorkshopTool::OpenGround || tool == WorkshopTool::ClosedGround) {
        stroke = Stroke::Paint;
        // Fixed for the whole stroke, so all its cells get the same ground.
        strokeClosed = tool == WorkshopTool::ClosedGround;
        changed(draft.paint(x, y, strokeClosed), x, y);
    } else {
        stroke = Stroke::Place;
        // A finger places when it is lifted: held still, it erases instead.
        if (!strokeFinger) {
            applyAt(x, y, false);
        }
    }
    return true;
}

void WorkshopEditor::onTouchMoved(engine::Touch* touch) {
    int x = 0;
    int y = 0;
    // Movement within the cell last handled is ignored; otherwise a resting pointer would repeat
    // its erasing and its refusals.
    if (!cellAt(touch, x, y) || (x == strokeX && y == strokeY)) {
        return;
    }
    // Once a finger has left its first cell, it neither places on lifting nor erases by being
    // held. A Place stroke that moves just carries the cursor along.
    strokeMoved = true;
    strokeX = x;
    strokeY = y;
    moveCursor(x, y);
    if (stroke == Stroke::Paint) {
        changed(draft.paint(x, y, strokeClosed), x, y);
    } else if (stroke == Stroke::Erase) {
        applyAt(x, y, true);
    }
}

void WorkshopEditor::onTouchEnded(engine::Touch*) {
    // A mouse has already placed on the press, so this is for fingers. If the long press has
    // erased, the stroke is None by now and lifting places nothing.
    if (stroke == Stroke::Place && strokeFinger && !strokeMoved) {
        applyAt(strokeX, strokeY, false);
    }
    stroke = Stroke::None;
}

void WorkshopEditor::onTouchCancelled(engine::Touch*) {
    // Dropping the stroke without placing is enough: a finger's placement that was still waiting
    // does not happen.
    stroke = Stroke::None;
}

engine::Cursor WorkshopEditor::onHover(engine::Touch* pointer) {
    if (panelOpen()) {
        return engine::Cursor::Arrow;
    }
    if (palette->entryAt(pointer->getLocation()) >= 0) {
        return engine::Cursor::Hand;
    }
    int x = 0;
    int y = 0;
    // The cursor follows the pointer, so the keys act on the cell under it. The check for a new
    // cell saves weighing the band's corners on each small movement.
    if (cellAt(pointer, x, y) && (x != cursorX || y != cursorY)) {
        moveCursor(x, y);
    }
    return engine::Cursor::Arrow;
}

void WorkshopEditor::onScroll(float steps, const engine::Vec2& location) {
    if (panelOpen() || steps == 0) {
        return;
    }
    // Only the direction counts: a fast turn of the wheel still moves one variant per call.
    const int step = steps > 0 ? 1 : -1;
    const int entry = palette->entryAt(location);
    if (entry >= 0) {
        // The entry is chosen first, so that palette->choice() below is the one under the pointer.
        palette->choose(entry);
        const WorkshopChoice next = palette->choice().cycled(primaryOf(palette->choice()), step);
        palette->setChoice(entry, next);
        return;
    }
    const engine::Vec2 p = root->convertToNodeSpace(location);
    const float cell = static_cast<float>(Map::CELL_W);
    if (p.x < 0 || p.y < 0) {
        return;
    }
    const int x = static_cast<int>(p.x / cell);
    const int y = static_cast<int>(p.y / cell);
    if (x >= levels::kColumns || y >= levels::kRows) {
        return;
    }
    moveCursor(x, y);
    const levels::LevelObject* there = draft.objectAt(x, y);
    // Over an empty cell the wheel only moves the cursor, while the keys for turning go on to
    // change the palette's choice.
    if (there != nullptr) {
        cycleAt(x, y, primaryOf(WorkshopChoice::of(*there)), step);
    }
}

void WorkshopEditor::keyBackClicked() {
    // Back works in two steps: it closes the open panel first and leaves the editor the next time.
    if (panelOpen()) {
        openPanel(false);
        return;
    }
    leave();
}

void WorkshopEditor::keyPressed(const engine::KeyPress& key) {
    const KeyBindings& keys = Settings::current().keys;
    // Undo, redo and the panel key are tested before the check for an open panel, so they work
    // while it is open; the keys below it do not.
    if (keys.matches(ACTION_UNDO, key)) {
        undo();
        return;
    }
    if (keys.matches(ACTION_REDO, key)) {
        redo();
        return;
    }
    if (keys.matches(ACTION_PANEL, key)) {
        openPanel(!panelOpen());
        return;
    }
    if (panelOpen()) {
        return;
    }
    for (int row = 0; row < WorkshopPalette::kRows; ++row) {
        // The row is added to the first palette action, so the palette actions must have
        // consecutive values in tagInputAction.
        if (keys.matches(static_cast<tagInputAction>(ACTION_PALETTE_1 + row), key)) {
            palette->chooseRow(row);
            return;
        }
    }
    if (keys.matches(ACTION_LEFT, key) || keys.matches(ACTION_RIGHT, key) || keys.matches(ACTION_UP, key) ||
        keys.matches(ACTION_DOWN, key)) {
        // moveCursor keeps the result on the map. If a key matched both directions of an axis,
        // right and up would win.
        moveCursor(cursorX + (keys.matches(ACTION_RIGHT, key)  ? 1
                              : keys.matches(ACTION_LEFT, key) ? -1
                                                               : 0),
                   cursorY + (keys.matches(ACTION_UP, key)     ? 1
                              : keys.matches(ACTION_DOWN, key) ? -1
                                                               : 0));
    } else if (keys.matches(ACTION_PLACE, key)) {
        applyAt(cursorX, cursorY, false);
    } else if (keys.matches(ACTION_ERASE, key)) {
        applyAt(cursorX, cursorY, true);
    } else if (keys.matches(ACTION_TURN, key)) {
        cycleAt(cursorX, cursorY, Variant::Heading, 1);
    } else if (keys.matches(ACTION_GROUP, key)) {
        cycleAt(cursorX, cursorY, Variant::Group, 1);
    } else if (keys.matches(ACTION_FLIP, key)) {
        cycleAt(cursorX, cursorY, Variant::Flip, 1);
    } else if (keys.matches(ACTION_GO, key)) {
        test();
    } else if (keys.matches(ACTION_SOLUTION, key)) {
        toggleSolution();
    }
}

void WorkshopEditor::update(float dt) {
    if (toastLeft > 0) {
        toastLeft -= dt;
        if (toastLeft <= 0) {
            toast->setVisible(false);
        }
    }
    if (stroke == Stroke::Place && strokeFinger && !strokeMoved) {
        strokeHeld += dt;
        if (strokeHeld >= kLongPress) {
            applyAt(strokeX, strokeY, true);
            // Ending the stroke keeps the next frame from erasing again and the lifted finger from
            // placing on the cell just cleared.
            stroke = Stroke::None;
        }
    }
    // Zero or more means waiting and negative means idle. From 0.35 with frames of 0.1 s the timer
    // passes 0.25, 0.15 and 0.05 and asks on the fourth frame.
    if (verdictDue >= 0) {
        verdictDue -= dt;
        if (verdictDue < 0) {
            askVerdict();
        }
    }
    if (saveDue >= 0) {
        saveDue -= dt;
        if (saveDue < 0) {
            save();
        }
    }
    pollVerdict();
}

void WorkshopEditor::save() {
    // Cleared first, so that a failed save is not tried again on every frame. savedRevision then
    // stays behind, and the next change or an explicit save tries again.
    saveDue = -1;
    if (savedRevision == draft.revision()) {
        return;
    }
    if (WorkshopFolder::save(name, draft.text())) {
        savedRevision = draft.revision();
    } else {
        say("The level cannot be saved", cursorX, cursorY);
    }
}

void WorkshopEditor::askVerdict() {
    verdictDue = -1;
    verdictTrouble.clear();
    progressUnits = progressOf = 0;
    progressRuns = 0;
    verdictAsked = VerdictClient::getInstance()->judge(draft.text());
    // Revisions start at 0 and go up, so -1 matches none, and the old verdict is not shown while
    // the solver works.
    verdictRevision = -1;
    // An id of 0 means that the request was not taken; the client's problem is shown in place of a
    // verdict.
    if (verdictAsked == 0) {
        verdictTrouble = VerdictClient::getInstance()->problem();
    }
    // The answer carries an id but is filed by text. The draft may have changed by the time it
    // comes, so the text that was sent is kept here.
    pendingText = draft.text();
    showVerdict();
}

void WorkshopEditor::pollVerdict() {
    bool news = false;
    for (const VerdictClient::Event& e : VerdictClient::getInstance()->poll()) {
        // A failure concerns the client as a whole, so it is handled before the ids are compared.
        if (e.kind == VerdictClient::Event::Failed) {
            verdictTrouble = VerdictClient::getInstance()->problem();
            news = true;
            continue;
        }
        // Answers to an earlier request are passed over. Once a verdict or a refusal has come,
        // verdictAsked is 0 and nothing more is awaited.
        if (e.id != verdictAsked || verdictAsked == 0) {
            continue;
        }
        news = true;
        if (e.kind == VerdictClient::Event::Progress) {
            progressUnits = e.units;
            progressOf = e.of;
            progressRuns = e.runs;
        } else if (e.kind == VerdictClient::Event::Verdict) {
            verdictAsked = 0;
            verdictsSeen()[pendingText] = e.verdict;
            // A verdict on the level as it was is kept for an undo, and shown only if it is the level now.
            if (pendingText == draft.text()) {
                verdict = e.verdict;
                verdictRevision = draft.revision();
                WorkshopFolder::keepVerdict(name, pendingText, e.verdict);
            }
        } else if (e.kind == VerdictClient::Event::Refused) {
            verdictTrouble = "The solver refuses the level: " + e.message;
            verdictAsked = 0;
        }
    }
    if (news) {
        showVerdict();
        if (panelOpen()) {
            refreshPanel();
        }
    }
}

// The caller makes sure that a verdict is there. The first finding that settles the matter is
// returned alone: a failing walk in, then a win without any units, then a level that cannot be
// won.
std::string WorkshopEditor::verdictLine() const {
    const levels::LevelVerdict& v = *verdict;
    if (!v.walkIn.empty()) {
        return "The walk in fails: " + v.walkIn;
    }
    if (v.goAloneWins) {
        return "GO alone wins: the level asks nothing of the player";
    }
    if (!v.solvable) {
        return "Not winnable with the units it gives";
    }
    char share[32];
    // The share is a fraction: 0.034 prints as "3.4%". With 3 units and 1 way the line reads
    // "Winnable with 3 units (1 way, 3.4% of random tries)".
    std::snprintf(share, sizeof share, "%.1f%%", v.randomShare * 100);
    std::string line = "Winnable with " + plural(v.minUnits, "unit", "units") + " (" +
                       plural(v.countMin, "way", "ways") + ", " + share + " of random tries)";
    // At most one remark is added, to keep the band short; the panel's details can give several.
    if (!v.unfair.empty()) {
        line += ", unfair on some screens";
    } else if (v.hasShortcut) {
        line += ", a shortcut";
    } else if (v.hasIntended && !v.intendedWorks) {
        line += ", the intended way fails";
    }
    return line;
}

// Builds one text with a line break after each finding. refreshPanel splits it there and wraps
// each part by itself.
std::string WorkshopEditor::verdictDetails() const {
    if (!verdictTrouble.empty()) {
        return verdictTrouble;
    }
    if (!verdict || verdictRevision != draft.revision()) {
        return "The solver is judging the level...";
    }
    const levels::LevelVerdict& v = *verdict;
    std::string out = verdictLine() + "\n";
    if (v.solvable && !v.solution.empty()) {
        out += (v.countMin > 1 ? "A smallest solution (of " + std::to_string(v.countMin) + "): "
                               : std::string("The smallest solution: ")) +
               unitsText(v.solution) + "\n";
    }
    if (v.maxStars > 0) {
        out += "The most stars through a door: " + std::to_string(v.maxStars) + "\n";
    }
    out += "GO alone: " + goAloneText(v.goAlone) + "\n";
    if (!v.unfair.empty()) {
        out += "Unfair (" + plural(static_cast<int>(v.unfair.size()), "placement", "placements") +
               "): " + unitsText(v.unfair.front().placement) + " " + v.unfair.front().reaches + "\n";
    }
    if (!v.hasIntended) {
        out += "No intended solution recorded (win a test, then Record as intended)\n";
    } else {
        // The intended solution is read from the draft, not from the verdict; the revision check
        // above is what ties the two together.
        const auto& intended = draft.level().solutions.front();
        out += "Intended: " + unitsText(intended.placement) + " - " +
               (v.intendedWorks ? std::string("works everywhere") : v.intendedProblem) + "\n";
        if (v.hasShortcut) {
            out += "Shortcut: " + unitsText(v.shortcut) + " wins with fewer units\n";
        }
    }
    return out;
}

void WorkshopEditor::showVerdict() {
    std::string line;
    float share = 0;
    // What went wrong comes before a verdict, a verdict before progress, and progress before the
    // plain waiting line. The bar appears when `share` is above 0, which the two waiting cases
    // set.
    if (!verdictTrouble.empty()) {
        line = verdictTrouble;
    } else if (verdict && verdictRevision == draft.revision()) {
        line = verdictLine();
    } else if (progressOf > 0) {
        line = "Judging: sets of " + plural(progressUnits, "unit", "units") + " (of at most " +
               std::to_string(progressOf) + "), " + std::to_string(progressRuns) + " runs";
        // One is added to both numbers so that the bar shows from the first sets on: 2 units of at
        // most 5 give 3 / 6, half the bar.
        share = static_cast<float>(progressUnits + 1) / static_cast<float>(progressOf + 1);
    } else {
        line = "Judging the level...";
        share = 0.05f;
    }
    if (solutionShown && verdict && verdictRevision == draft.revision()) {
        line = "A smallest solution: " + unitsText(verdict->solution) + " (S hides it)";
    }
    bandText->setString(line);
    // A line longer than the map is drawn smaller; the band is as wide as what it says.
    const float room = Global::correctW(share > 0 ? 330 : 396);
    const float wide = bandText->getContentSize().width;
    bandText->setScale(wide > room ? room / wide : 1.0f);
    const float textW = std::min(wide, room);
    const float barW = share > 0 ? Global::correctW(66) : 0;
    band->setContentSize(engine::Size(textW + Global::correctW(14) + barW, Global::correctH(19)));
    bandBar->setVisible(share > 0);
    bandBar->setPosition(textW + Global::correctW(12), Global::correctH(6));
    // The bar is at least 0.08 of its full length, so even the waiting line's 0.05 can be seen.
    bandBar->setContentSize(
        engine::Size(Global::correctW(60) * std::clamp(share, 0.08f, 1.0f), Global::correctH(7)));
    // Last, because the band's new width decides which corner covers the least.
    placeBand();
}

void WorkshopEditor::toggleSolution() {
    // Hiding works at all times. Showing needs a verdict on the present revision that has units in
    // its solution; the toast tells a missing solution from one still being worked out.
    if (!solutionShown && (!verdict || verdictRevision != draft.revision() || verdict->solution.empty())) {
        say(verdict && verdictRevision == draft.revision() ? "There is no solution to show"
                                                           : "The solver is still judging",
            cursorX, cursorY);
        solutionShown = false;
        return;
    }
    solutionShown = !solutionShown;
    // The panel is closed because it would cover the units that rebuildView is about to draw.
    openPanel(false);
    rebuildView();
    showVerdict();
}

void WorkshopEditor::recordIntended() {
    std::vector<levels::PlacedUnit> units;
    bool door = true;
    int treasure = -1;
    // The player's own win is preferred to the solver's solution, but only if the level has not
    // changed since. Recording is itself a change, so a win that has been recorded no longer
    // matches the revision.
    if (lastWin && lastWinRevision == draft.revision()) {
        units = lastWin->placement;
        door = lastWin->door;
        treasure = lastWin->treasure;
    } else if (verdict && verdictRevision == draft.revision() && verdict->solvable) {
        units = verdict->solution;
        door = verdict->solutionDoor;
        treasure = verdict->solutionTreasure;
    } else {
        say("Win a test run first, or wait for the solver's solution", cursorX, cursorY);
        return;
    }
    const WorkshopDraft::Outcome outcome = draft.setIntended(units, door, treasure);
    changed(outcome, cursorX, cursorY);
    if (outcome.changed) {
        // Said after changed, whose own note would otherwise replace this message.
        say("Recorded: " + unitsText(units) + (door ? " reaches the door" : " reaches the goal"), cursorX,
            cursorY);
    }
}

void WorkshopEditor::undo() {
    if (!draft.undo()) {
        say("Nothing to undo", cursorX, cursorY);
        return;
    }
    // The draft tells only whether it went back. An outcome marked as changed sends the step
    // through the same path as an edit, where a verdict already seen is shown at once and the save
    // is scheduled.
    WorkshopDraft::Outcome done;
    done.changed = true;
    changed(done, cursorX, cursorY);
}

void WorkshopEditor::redo() {
    if (!draft.redo()) {
        say("Nothing to redo", cursorX, cursorY);
        return;
    }
    // As in undo, the step is passed on as an ordinary change.
    WorkshopDraft::Outcome done;
    done.changed = true;
    changed(done, cursorX, cursorY);
}

void WorkshopEditor::test() {
    // Saved before the run starts, so the level on disk is the one being tried.
    save();
    openPanel(false);
    solutionShown = false;
    MapSensor::getInstance()->hintView->hide();
    // The map is handed back before the play starts, so that it no longer hangs under the editor
    // when the run needs it. The callback holds a plain `this`, so the editor has to outlive the
    // run.
    giveBackMap();
    play.start(draft.level(), this, [this](const WorkshopPlay::Win& win) { tested(win); });
}

void WorkshopEditor::tested(const WorkshopPlay::Win& win) {
    lastWin = win;
    // Ties the win to this state of the level; recordIntended ignores it after any further change.
    lastWinRevision = draft.revision();
    WorkshopFolder::recordWin(name, draft.text(), win.stars);
    say("Won with " + plural(win.stars, "star", "stars") + ": Record as intended keeps this placement",
        cursorX, cursorY);
}

// Calling this with the state the panel already has is harmless, so test and toggleSolution close
// it without asking whether it is open.
void WorkshopEditor::openPanel(bool open) {
    if (open && !panelOpen()) {
        root->addChild(panel.get(), 40);
    } else if (!open && panelOpen()) {
        panel->removeFromParentAndCleanup(true);
    }
    cursor->setVisible(!open);
    if (open) {
        refreshPanel();
        // The suggested path is written anew on each opening and follows the level's title, so a
        // path typed earlier is replaced.
        exportField->setText(WorkshopSharing::exportFolder() +
                             WorkshopSharing::fileNameFor(draft.level().title));
    } else {
        // Neither field may keep the focus once the panel is gone from the screen.
        titleField->blur();
        exportField->blur();
    }
}

void WorkshopEditor::refreshPanel() {
    const levels::LevelSource& l = draft.level();
    // A refresh can come from the solver while the player is typing, and must not overwrite a half
    // written title.
    if (!titleField->isFocused()) {
        titleField->setText(l.title);
    }
    goldText->setString(std::to_string(l.numChest) + (l.scored ? "+2" : ""));
    columnsText->setString(std::to_string(l.numColumn));
    scoredButton->setCaption(l.scored ? "Scored" : "Unscored");
    // The verdict in full, its lines wrapped at the panel's width, all in one size so that it reads
    // as one text. Only a word wider than the panel, or a last label that has to hold what is left,
    // is drawn smaller.
    const std::string details = verdictDetails();
    const float room = Global::correctW(330);
    std::size_t from = 0;
    std::size_t next = 0;
    auto fits = [&](const std::string& candidate) {
        // The label itself is the ruler, so it is left with the last text tried; the text to show
        // has to be set again afterwards.
        detailLines[next]->setString(candidate);
        return detailLines[next]->getContentSize().width <= room;
    };
    while (from < details.size() && next < detailLines.size()) {
        // Without a further line break find gives npos, and the min turns that into the end of the
        // text.
        const std::size_t end = std::min(details.find('\n', from), details.size());
        std::string rest = details.substr(from, end - from);
        from = end + 1;
        while (next < detailLines.size()) {
            std::string shown = rest;
            // The last label is not wrapped: it takes all that is left of its line and is drawn
            // smaller if need be.
            if (next + 1 < detailLines.size() && !fits(rest)) {
                // As many words as fit; at least one.
                std::size_t cut = rest.find(' ');
                // In "one two three" the spaces are at 3 and 7. If "one two" fits, the cut ends at
                // 7 and "three" goes on to the next label. A first word that is too wide is still
                // taken, and without any space the whole text is.
                for (std::size_t space = cut; space != std::string::npos; space = rest.find(' ', space + 1)) {
                    if (!fits(rest.substr(0, space))) {
                        break;
                    }
                    cut = space;
                }
                shown = rest.substr(0, cut);
                rest = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
            } else {
                rest.clear();
            }
            engine::Label* line = detailLines[next++];
            line->setString(shown.empty() ? " " : shown);
            const float wide = line->getContentSize().width;
            line->setScale(wide > room ? room / wide : 1.0f);
            if (rest.empty()) {
                break;
            }
        }
    }
    // Labels not reached this time are blanked, or they would still show lines of a longer
    // verdict. Their scale is reset too.
    for (; next < detailLines.size(); ++next) {
        detailLines[next]->setString(" ");
        detailLines[next]->setScale(1.0f);
    }
}

void WorkshopEditor::exportLevel(const std::string& path) {
    save();
    std::string written;
    std::string message;
    WorkshopSharing::exportLevel(path, draft.level().title, draft.text(), written, message);
    // The toast shows whatever the export reports, whether it went well or not.
    say(message, cursorX, cursorY);
}

void WorkshopEditor::leave() {
    // onExit saves as well, but returns at once when this save has succeeded; if it failed, that
    // is a second try.
    save();
    engine::Director::getInstance().replaceScene(MainMenuPirate::getInstance());
}
