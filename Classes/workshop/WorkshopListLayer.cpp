/*
 * Shows the player's levels four rows at a time over the menus and carries out what is asked of
 * the chosen one. build makes the fixed nodes once; reload then reads the folder into entries, and
 * select, scrollTo and showRows turn entries, selected and first into what is seen. Reloading
 * replaces entries, so a pointer from chosen() must not be used after it. Buttons, keys and the
 * prompt bar lead to the same methods. While the layer is on screen, update takes the solver's
 * events and sends it one unjudged level at a time. Messages that come while no list shows wait in
 * the globals below until onEnter tells them.
 */
#include "workshop/WorkshopListLayer.h"

#include "base/Global.h"
#include "base/KeyBindings.h"
#include "base/Settings.h"
#include "engine/Director.h"
#include "engine/KeyPress.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "graphics/AminManager.h"
#include "graphics/AnimSprite.h"
#include "menus/ButtonsLayer.h"
#include "menus/MainMenuPirate.h"
#include "workshop/VerdictClient.h"
#include "workshop/WorkshopButton.h"
#include "workshop/WorkshopDraft.h"
#include "workshop/WorkshopEditor.h"
#include "workshop/WorkshopPlate.h"
#include "workshop/WorkshopSharing.h"
#include "workshop/WorkshopSketch.h"
#include "workshop/WorkshopTextField.h"

#include <algorithm>

namespace {

const int kVisibleRows = 4;
// Rows are 47 units high in steps of 50, the lowest edge of the top one at 215: their edges are at
// 215, 165, 115 and 65. showRows draws by these numbers and onTouchesBegan finds the touched row
// by the same ones, so a change in one must be made in the other.
const float kRowStep = 50;
const engine::Color3B kInk{70, 38, 14};
// On the board, between the rows and the buttons.
const engine::Color3B kCream{255, 244, 214};
const engine::Color4F kRow{0.99f, 0.93f, 0.78f, 0.93f};
const engine::Color4F kRowChosen{1.0f, 0.98f, 0.86f, 1.0f};

// Set by setStartMessage and used up by opensAtStart. The flag is separate from the text because
// the list opens at start even when the message is empty.
std::string gStartMessage;
bool gOpenAtStart = false;
// What a drop brought, for the list to tell when it shows.
std::string gDropMessage;

// Position and size are in design units, scaled here by the screen's height. An anchorX of 0 puts
// the left edge at the label's position, 0.5 its middle; vertically it is centred either way. An
// empty text becomes one space.
engine::Label* text(const std::string& s, float size, engine::Color3B colour, float anchorX = 0) {
    engine::Label* label = engine::Label::create(s.empty() ? " " : s, Global::_fontName,
                                                 static_cast<int>(Global::correctH(size)), colour);
    label->setAnchorPoint(engine::Vec2(anchorX, 0.5f));
    return label;
}

// Takes design units and hands the node back, so that making, placing and adding one fits in a
// single expression.
engine::Node* placed(engine::Node* n, float x, float y) {
    n->setPosition(Global::correctW(x), Global::correctH(y));
    return n;
}

// A label no wider than `room` design units.
void fit(engine::Label* label, float room) {
    const float wide = label->getContentSize().width;
    const float most = Global::correctW(room);
    // A label 560 wide in a room of 280 gets scale 0.5. One that fits gets 1 again, which matters
    // for labels used anew with another text, such as messageText and promptText.
    label->setScale(wide > most ? most / wide : 1.0f);
}

}  // namespace

WorkshopListLayer* WorkshopListLayer::create(const std::string& message) {
    // Building is a step of its own after the constructor, which only turns the inputs on and
    // takes the message.
    auto* layer = engine::autoreleased(new WorkshopListLayer(message));
    layer->build();
    return layer;
}

WorkshopListLayer::WorkshopListLayer(const std::string& message) {
    setKeypadEnabled(true);
    setScrollEnabled(true);
    setTouchEnabled(true);
    // An empty message leaves the waiting one alone, so what a drop or the start brought is still
    // there for onEnter to tell.
    gDropMessage = message.empty() ? gDropMessage : message;
}

void WorkshopListLayer::open(const std::string& message) {
    engine::Node* root = MainMenuPirate::getInstance()->getRootNode();
    // In place of the main menu's buttons (the Workshop button has taken them away already).
    const std::vector<engine::Node*> children = root->getChildren();
    // The loop goes over a copy of the children, since removing one changes the root's own list.
    for (engine::Node* child : children) {
        if (dynamic_cast<ButtonsLayer*>(child) != nullptr) {
            child->removeFromParentAndCleanup(true);
        }
    }
    root->addChild(create(message));
}

void WorkshopListLayer::setStartMessage(const std::string& message) {
    gStartMessage = message;
    gOpenAtStart = true;
}

// Answers true once for each setStartMessage: asking clears the flag and moves the message to
// where onEnter finds it.
bool WorkshopListLayer::opensAtStart() {
    if (!gOpenAtStart) {
        return false;
    }
    gOpenAtStart = false;
    gDropMessage = gStartMessage;
    return true;
}

void WorkshopListLayer::fileDropped(const std::string& path) {
    std::string name;
    std::string message;
    // The import happens at once, whatever is on screen; only the telling may have to wait.
    WorkshopSharing::importFile(path, name, message);
    gDropMessage = message;
    MainMenuPirate* menus = MainMenuPirate::_mainMenuPirate.get();
    // With no menus, or another scene running, the message stays in gDropMessage until a list
    // enters. The same happens below when the menus show but have no list among their children.
    if (menus == nullptr || engine::Director::getInstance().getRunningScene() != menus) {
        return;
    }
    for (engine::Node* child : menus->getRootNode()->getChildren()) {
        if (auto* list = dynamic_cast<WorkshopListLayer*>(child)) {
            // An empty name would match no entry, and the choice would then stay at its present
            // place in the list.
            list->reload(name);
            list->tell(gDropMessage);
            gDropMessage.clear();
            return;
        }
    }
}

void WorkshopListLayer::build() {
    // The game's width is used as it is for the centred labels, while the other positions go
    // through correctW and correctH.
    const float W = static_cast<float>(Global::_widthGame);
    // A board under the list keeps it readable over the moving sea.
    WorkshopPlate* board = WorkshopPlate::create(engine::Size(Global::correctW(464), Global::correctH(292)),
                                                 engine::Color4F{0.45f, 0.27f, 0.12f, 0.55f});
    addChild(placed(board, 8, 4));
    engine::Label* title = text("Workshop", 24, Global::_titleColor, 0.5f);
    title->setOutline(std::max(1, static_cast<int>(Global::correctH(2))), kInk);
    title->setPosition(W / 2, Global::correctH(300));
    addChild(title);
    addChild(placed(WorkshopButton::create("New level", 84, 22, [this] { newLevel(); }), 16, 268));
    addChild(placed(WorkshopButton::create("Import", 64, 22, [this] { ask(Prompt::Import); }), 104, 268));
    addChild(placed(WorkshopButton::create("Menu", 68, 22, [this] { leave(); }), 396, 268));

    rows = engine::Node::create();
    addChild(rows);
    emptyText = text("No levels of your own yet: make one with New level, or import one.", 13, kCream, 0.5f);
    emptyText->setPosition(W / 2, Global::correctH(180));
    addChild(emptyText);
    moreText = text("", 11, kCream, 0.5f);
    moreText->setPosition(W / 2, Global::correctH(62));
    addChild(moreText);

    messageText = text("", 12, kCream);
    messageText->setPosition(Global::correctW(18), Global::correctH(47));
    addChild(messageText);
    undoButton = WorkshopButton::create("Undo", 60, 18, [this] { undoRemove(); });
    undoButton->setVisible(false);
    addChild(placed(undoButton, 404, 38));

    // The order in which buttons go into actions is not their order on screen: 0 Play, 1 Edit, 2
    // Duplicate, 3 Delete, 4 Rename, 5 Export. select switches them off by these indices, so a new
    // button belongs at the end or the indices there must change too.
    const struct {
        const char* caption;
        float x, w;
        void (WorkshopListLayer::*action)();
    } bar[] = {
        {"Play", 16, 70, &WorkshopListLayer::play},
        {"Edit", 90, 66, &WorkshopListLayer::edit},
        {"Duplicate", 234, 80, &WorkshopListLayer::duplicate},
        {"Delete", 318, 66, &WorkshopListLayer::remove},
    };
    for (const auto& b : bar) {
        // The method pointer is copied into the lambda, as bar is gone once build returns.
        actions.push_back(WorkshopButton::create(b.caption, b.w, 24, [this, a = b.action] { (this->*a)(); }));
        addChild(placed(actions.back(), b.x, 10));
    }
    actions.push_back(WorkshopButton::create("Rename", 70, 24, [this] { ask(Prompt::Rename); }));
    addChild(placed(actions.back(), 160, 10));
    actions.push_back(WorkshopButton::create("Export", 76, 24, [this] { ask(Prompt::Export); }));
    addChild(placed(actions.back(), 388, 10));

    // The prompt bar lies over the place of the action buttons, with a higher order than the other
    // children; ask shows the one and hides the others.
    promptBar = engine::Node::create();
    promptBar->setVisible(false);
    addChild(promptBar, 5);
    WorkshopPlate* back =
        WorkshopPlate::create(engine::Size(Global::correctW(452), Global::correctH(30)), kRow);
    promptBar->addChild(placed(back, 14, 7));
    promptText = text("", 12, kInk);
    promptBar->addChild(placed(promptText, 22, 22));
    promptField = WorkshopTextField::create(226, 22, 1024);
    promptField->onDone = [this](const std::string& answer) { answered(answer); };
    promptField->onCancel = [this] { ask(Prompt::None); };
    promptBar->addChild(placed(promptField, 112, 11));
    promptBar->addChild(
        placed(WorkshopButton::create("OK", 52, 22, [this] { answered(promptField->getText()); }), 344, 11));
    promptBar->addChild(
        placed(WorkshopButton::create("Cancel", 62, 22, [this] { ask(Prompt::None); }), 400, 11));
    // Must come last: it fills rows and sets emptyText, moreText and the action buttons, which all
    // have to exist by now.
    reload();
}

void WorkshopListLayer::onEnter() {
    Layer::onEnter();
    // Back from a level or the editor: the background moves again, and what changed shows.
    MainMenuPirate::startAnim();
    const WorkshopFolder::Entry* was = chosen();
    // The conditional makes a copy of the name. A reference into entries would not outlive the new
    // list that reload puts in their place.
    reload(was != nullptr ? was->name : "");
    if (!gDropMessage.empty()) {
        tell(gDropMessage);
        gDropMessage.clear();
    }
    scheduleUpdate();
}

void WorkshopListLayer::onExit() {
    unscheduleUpdate();
    Layer::onExit();
}

// Reads the folder again and chooses the level named keep. Without such a level the choice stays
// at the same index, held within the new list: with the last of 5 levels deleted, index 4 becomes
// 3. An empty list gives -1.
void WorkshopListLayer::reload(const std::string& keep) {
    entries = WorkshopFolder::levels();
    judged.clear();
    for (const WorkshopFolder::Entry& e : entries) {
        // judged runs parallel to entries, index by index. A source that does not read counts as
        // judged, so it is never sent to the solver.
        judged.push_back(!e.readable || WorkshopFolder::verdictOf(e.name, e.text).has_value());
    }
    int index = selected;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!keep.empty() && entries[i].name == keep) {
            index = static_cast<int>(i);
        }
    }
    selected = entries.empty() ? -1 : std::clamp(index, 0, static_cast<int>(entries.size()) - 1);
    // first is brought into the new list's range before select, which moves it only as far as the
    // chosen row needs.
    scrollTo(first);
    select(selected);
}

void WorkshopListLayer::scrollTo(int top) {
    // With 10 levels first goes from 0 to 6, so the last page is full; with 4 or fewer it stays 0.
    // The choice does not move along and may be scrolled out of sight.
    const int most = std::max(0, static_cast<int>(entries.size()) - kVisibleRows);
    first = std::clamp(top, 0, most);
    showRows();
}

void WorkshopListLayer::select(int index) {
    if (entries.empty()) {
        selected = -1;
    } else {
        // Clamping makes the arrow keys stop at both ends of the list rather than go round.
        selected = std::clamp(index, 0, static_cast<int>(entries.size()) - 1);
        if (selected < first) {
            first = selected;
        } else if (selected >= first + kVisibleRows) {
            // Scrolls just enough to make the chosen row the lowest: with rows 2 to 5 in view,
            // choosing 6 gives first = 3.
            first = selected - kVisibleRows + 1;
        }
    }
    showRows();
    const WorkshopFolder::Entry* e = chosen();
    for (WorkshopButton* b : actions) {
        b->setOn(e != nullptr);
    }
    // A level that does not read can be deleted and exported, nothing else.
    if (e != nullptr && !e->readable) {
        // Play, Edit, Duplicate and Rename, which all need the level as read; 3 and 5, Delete and
        // Export, stay on.
        actions[0]->setOn(false);
        actions[1]->setOn(false);
        actions[2]->setOn(false);
        actions[4]->setOn(false);
    }
}

void WorkshopListLayer::showRows() {
    // The rows are made anew on each call, so no pointer to a row's nodes is kept anywhere; a
    // change of choice, scroll or verdict is shown by calling this again.
    rows->removeAllChildrenWithCleanup(true);
    emptyText->setVisible(entries.empty());
    for (int i = first; i < static_cast<int>(entries.size()) && i < first + kVisibleRows; ++i) {
        const WorkshopFolder::Entry& e = entries[static_cast<std::size_t>(i)];
        const float y = 215 - kRowStep * static_cast<float>(i - first);
        WorkshopPlate* plate = WorkshopPlate::create(
            engine::Size(Global::correctW(448), Global::correctH(47)), i == selected ? kRowChosen : kRow);
        if (i == selected) {
            plate->setHighlight(engine::Color4F{0.85f, 0.2f, 0.1f, 1});
        }
        rows->addChild(placed(plate, 16, y));
        if (e.readable) {
            rows->addChild(placed(
                WorkshopSketch::create(e.level, engine::Size(Global::correctW(52), Global::correctH(40))), 22,
                y + 3.5f));
        }
        engine::Label* title = text(e.readable ? e.level.title : e.name, 14, kInk);
        fit(title, 280);
        rows->addChild(placed(title, 82, y + 33));
        std::string line;
        if (!e.readable) {
            line = "Does not read: " + e.problem;
        } else if (std::optional<levels::LevelVerdict> v = WorkshopFolder::verdictOf(e.name, e.text)) {
            line = v->summary();
        } else {
            line = e.name == judgingName && judging != 0 ? "The solver is judging it..." : "Not judged yet";
        }
        engine::Label* verdict = text(line, 11, engine::Color3B{110, 70, 30});
        fit(verdict, 280);
        rows->addChild(placed(verdict, 82, y + 13));
        // Stars and verdict are looked up by name and present text together, so a row shows
        // nothing won or judged under an earlier text.
        const int stars = e.readable ? WorkshopFolder::starsOf(e.name, e.text) : -1;
        AnimSprite* picture = stars > 0 ? AminManager::getInstance()->getAnim(ANIM_STAR) : nullptr;
        if (picture != nullptr) {
            // The frames count from 0: two stars show frame 1. The clamp keeps a larger number on
            // the third frame.
            picture->goToAndStop(std::clamp(stars, 1, 3) - 1);
            picture->setScale(0.55f);
            rows->addChild(placed(picture, 396, y + 23.5f));
        } else {
            engine::Label* notYet = text("Not won yet", 11, kInk, 0.5f);
            rows->addChild(placed(notYet, 420, y + 23.5f));
        }
    }
    // The rows below the view: 10 levels with first = 0 give "6 more below". For a list shorter
    // than the view it is negative and counts as none.
    const int below = static_cast<int>(entries.size()) - first - kVisibleRows;
    moreText->setString(first > 0 && below > 0 ? "more above and below"
                        : first > 0            ? "more above"
                        : below > 0            ? std::to_string(below) + " more below"
                                               : " ");
}

// The pointer leads into entries and holds until the next reload; null when nothing is chosen.
const WorkshopFolder::Entry* WorkshopListLayer::chosen() const {
    return selected >= 0 && selected < static_cast<int>(entries.size())
               ? &entries[static_cast<std::size_t>(selected)]
               : nullptr;
}

void WorkshopListLayer::tell(const std::string& message, bool withUndo) {
    messageText->setString(message.empty() ? " " : message);
    // The message starts at 18. With Undo showing, 380 units end it at 398, before the button at
    // 404; without it, 446 units reach to 464.
    fit(messageText, withUndo ? 380 : 446);
    undoButton->setVisible(withUndo);
    if (!withUndo) {
        // A message without Undo ends the chance to undo, so the deleted level is let go together
        // with the button.
        deleted.reset();
    }
}

void WorkshopListLayer::play() {
    const WorkshopFolder::Entry* e = chosen();
    if (e == nullptr || !e->readable) {
        return;
    }
    // Name and text are copied for the callback, which may run when entries have been replaced.
    // The win is thus recorded for the text that was played.
    const std::string name = e->name;
    const std::string source = e->text;
    playing.start(e->level, MainMenuPirate::getInstance(), [name, source](const WorkshopPlay::Win& win) {
        WorkshopFolder::recordWin(name, source, win.stars);
    });
}

void WorkshopListLayer::edit() {
    const WorkshopFolder::Entry* e = chosen();
    if (e == nullptr || !e->readable) {
        return;
    }
    engine::Director::getInstance().replaceScene(WorkshopEditor::create(e->name, e->level));
}

void WorkshopListLayer::newLevel() {
    const std::string name = WorkshopFolder::newName();
    // The title counts the levels in the list: with 3 of them the new one is "Level 4". The file's
    // name comes from newName and is independent of it.
    const levels::LevelSource level = WorkshopDraft::newLevel("Level " + std::to_string(entries.size() + 1));
    if (name.empty() || !WorkshopFolder::save(name, WorkshopDraft(level).text())) {
        tell("The workshop's folder takes no more levels");
        return;
    }
    // Chooses the new level before the scene changes, so onEnter finds it chosen and keeps it when
    // the player comes back.
    reload(name);
    engine::Director::getInstance().replaceScene(WorkshopEditor::create(name, level));
}

void WorkshopListLayer::duplicate() {
    const WorkshopFolder::Entry* e = chosen();
    if (e == nullptr || !e->readable) {
        return;
    }
    WorkshopDraft copy(e->level);
    std::string title = e->level.title;
    const std::string tail = " (copy)";
    // The title is cut before the tail is added, so the two together stay within kLongestTitle and
    // the 7 characters of " (copy)" are kept whole.
    title = title.substr(0, WorkshopDraft::kLongestTitle - tail.size()) + tail;
    copy.setTitle(title);
    const std::string name = WorkshopFolder::newName();
    if (name.empty() || !WorkshopFolder::save(name, copy.text())) {
        tell("The workshop's folder takes no more levels");
        return;
    }
    reload(name);
    tell("Duplicated as \"" + title + "\"");
}

void WorkshopListLayer::remove() {
    const WorkshopFolder::Entry* e = chosen();
    if (e == nullptr) {
        return;
    }
    // A full copy, since reload replaces the entry and both the message and the undo still need
    // it.
    const WorkshopFolder::Entry gone = *e;
    if (!WorkshopFolder::remove(gone.name)) {
        tell("The level cannot be deleted");
        return;
    }
    // With no name to keep, the index stays, and the level after the deleted one becomes the
    // chosen one.
    reload();
    tell("Deleted \"" + (gone.readable ? gone.level.title : gone.name) + "\"", true);
    deleted = gone;
}

void WorkshopListLayer::undoRemove() {
    if (!deleted) {
        return;
    }
    // Copied because the closing tell empties deleted. When saving fails, that message ends the
    // undo as well.
    const WorkshopFolder::Entry back = *deleted;
    // Under its own name again, unless another level has taken it meanwhile.
    const std::string name = WorkshopFolder::read(back.name) ? WorkshopFolder::newName() : back.name;
    if (!WorkshopFolder::save(name, back.text)) {
        tell("The level cannot be brought back");
        return;
    }
    reload(name);
    tell("Brought back \"" + (back.readable ? back.level.title : back.name) + "\"");
}

// Opens the prompt bar for one question, or closes it with None. Rename needs a chosen level that
// reads and Export any chosen level, otherwise nothing changes; Import needs none.
void WorkshopListLayer::ask(Prompt prompt) {
    const WorkshopFolder::Entry* e = chosen();
    if ((prompt == Prompt::Rename || prompt == Prompt::Export) &&
        (e == nullptr || (prompt == Prompt::Rename && !e->readable))) {
        return;
    }
    prompting = prompt;
    promptBar->setVisible(prompt != Prompt::None);
    for (WorkshopButton* b : actions) {
        b->setVisible(prompt == Prompt::None);
    }
    if (prompt == Prompt::None) {
        promptField->blur();
        return;
    }
    promptText->setString(prompt == Prompt::Import   ? "Import from"
                          : prompt == Prompt::Rename ? "New title"
                                                     : "Export to");
    // The caption starts at 22, so 88 units end it at 110, just before the field at 112.
    fit(promptText, 88);
    if (prompt == Prompt::Import) {
        promptField->setText(WorkshopSharing::exportFolder());
    } else if (prompt == Prompt::Rename) {
        promptField->setText(e->level.title);
    } else {
        // A level that does not read has no title to use, so its file name stands in for the
        // suggested export name.
        promptField->setText(WorkshopSharing::exportFolder() +
                             WorkshopSharing::fileNameFor(e->readable ? e->level.title : e->name));
    }
    promptField->focus();
}

void WorkshopListLayer::answered(const std::string& answer) {
    // Kept before ask(None) below resets prompting. The entry's pointer may be held across that
    // call, as ask does not touch entries.
    const Prompt was = prompting;
    const WorkshopFolder::Entry* e = chosen();
    ask(Prompt::None);
    if (was == Prompt::Import) {
        std::string name;
        std::string message;
        // The list is read again only after a successful import, which also chooses the new level;
        // the message is told either way.
        if (WorkshopSharing::importFile(WorkshopSharing::resolve(answer), name, message)) {
            reload(name);
        }
        tell(message);
    } else if (was == Prompt::Rename && e != nullptr) {
        WorkshopDraft renamed(e->level);
        const WorkshopDraft::Outcome outcome = renamed.setTitle(answer);
        if (!outcome.refusal.empty()) {
            tell(outcome.refusal);
            return;
        }
        const std::string name = e->name;
        // An unchanged title skips the write. After a real change reload looks for a verdict on
        // the new text and, finding none, leaves the level for the solver.
        if (outcome.changed && !WorkshopFolder::save(name, renamed.text())) {
            tell("The level cannot be saved");
            return;
        }
        reload(name);
        tell("Renamed");
    } else if (was == Prompt::Export && e != nullptr) {
        std::string written;
        std::string message;
        WorkshopSharing::exportLevel(answer, e->readable ? e->level.title : e->name, e->text, written,
                                     message);
        tell(message);
    }
}

void WorkshopListLayer::leave() {
    VerdictClient::getInstance()->stop();
    if (getParent() != nullptr) {
        removeFromParentAndCleanup(true);
    }
    // Removing the layer may end its life, so nothing after that touches a member; this call is
    // static.
    MainMenuPirate::loadMainMenu();
}

void WorkshopListLayer::keyBackClicked() {
    // Back closes an open prompt first, and leaves the list only when there is none.
    if (prompting != Prompt::None) {
        ask(Prompt::None);
        return;
    }
    leave();
}

void WorkshopListLayer::keyPressed(const engine::KeyPress& key) {
    // While a prompt is open the keys belong to its text field; a typed letter must not delete or
    // duplicate a level.
    if (prompting != Prompt::None) {
        return;
    }
    const KeyBindings& keys = Settings::current().keys;
    if (keys.matches(ACTION_UNDO, key)) {
        undoRemove();
    } else if (keys.matches(ACTION_UP, key) || keys.matches(ACTION_DOWN, key)) {
        select(selected + (keys.matches(ACTION_DOWN, key) ? 1 : -1));
    } else if (keys.matches(ACTION_PRESS, key)) {
        play();
    } else if (keys.matches(ACTION_EDIT, key)) {
        edit();
    } else if (keys.matches(ACTION_NEW_LEVEL, key)) {
        newLevel();
    } else if (keys.matches(ACTION_IMPORT, key)) {
        ask(Prompt::Import);
    } else if (keys.matches(ACTION_RENAME, key)) {
        ask(Prompt::Rename);
    } else if (keys.matches(ACTION_DUPLICATE, key)) {
        duplicate();
    } else if (keys.matches(ACTION_ERASE, key)) {
        remove();
    } else if (keys.matches(ACTION_EXPORT, key)) {
        ask(Prompt::Export);
    }
}

void WorkshopListLayer::onScroll(float steps, const engine::Vec2&) {
    if (steps != 0) {
        // One row for each scroll event, however large the step: from first = 3 a positive one
        // leads to 2, a negative one to 4.
        scrollTo(first + (steps > 0 ? -1 : 1));
    }
}

void WorkshopListLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    engine::Touch* touch = touches.front();
    const engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    dragFrom = p.y;
    // The drag is measured from here, both the height and the row then on top.
    dragFirst = first;
    for (int i = 0; i < kVisibleRows; ++i) {
        const float y = Global::correctH(215 - kRowStep * static_cast<float>(i));
        if (p.x >= Global::correctW(16) && p.x <= Global::correctW(464) && p.y >= y &&
            p.y <= y + Global::correctH(47) && first + i < static_cast<int>(entries.size())) {
            // A touch in the 3 units between two rows, or below the last level, chooses nothing.
            // The touched row is already in view, so first does not change within the loop.
            select(first + i);
        }
    }
}

void WorkshopListLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    const engine::Vec2 p = convertToNodeSpace(touches.front()->getLocation());
    // Dragging up shows the levels further down.
    const int rowsMoved = static_cast<int>((p.y - dragFrom) / Global::correctH(kRowStep));
    // The whole distance from the start of the drag counts, so roundings do not add up: 120 units
    // up from first = 3 is 2 full rows and gives 5. Less than 50 units moves nothing.
    if (dragFirst + rowsMoved != first) {
        scrollTo(dragFirst + rowsMoved);
    }
}

void WorkshopListLayer::update(float) {
    for (const VerdictClient::Event& e : VerdictClient::getInstance()->poll()) {
        // Events of an earlier request are passed over by their id, and progress does not end the
        // request. A judging of 0 means that none is under way.
        if (e.id == judging && judging != 0 && e.kind != VerdictClient::Event::Progress) {
            if (e.kind == VerdictClient::Event::Verdict) {
                // Kept under the text that was sent, not the level's present one, so a verdict
                // never lands on a text it was not made for.
                WorkshopFolder::keepVerdict(judgingName, judgingText, e.verdict);
            }
            // Judged or refused, it is not asked for again while the list shows.
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (entries[i].name == judgingName) {
                    judged[i] = true;
                }
            }
            judging = 0;
            judgingName.clear();
            showRows();
        }
    }
    // Reached in the same frame as the last answer, so the next unjudged level follows without a
    // pause.
    if (judging == 0) {
        judgeNext();
    }
}

void WorkshopListLayer::judgeNext() {
    // One level at a time, the ones without a verdict on their text as it is now; the solver is started
    // only when one needs it.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const WorkshopFolder::Entry& e = entries[i];
        // Takes the first unjudged level in list order and returns, whether or not the solver
        // accepted it.
        if (!judged[i]) {
            judging = VerdictClient::getInstance()->judge(e.text);
            if (judging == 0) {
                // No solver: the levels stay unjudged.
                std::fill(judged.begin(), judged.end(), true);
            }
            if (judging != 0) {
                judgingName = e.name;
                judgingText = e.text;
                // Redrawn so that the row's line changes from "Not judged yet" to the solver at
                // work.
                showRows();
            }
            return;
        }
    }
}
