#pragma once

#include "engine/Layer.h"
#include "workshop/WorkshopFolder.h"
#include "workshop/WorkshopPlay.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Label;
}
class WorkshopButton;
class WorkshopPlate;
class WorkshopTextField;

// The workshop's list, a layer of the menus over their sea: the player's own levels, each with its
// title, a small picture of it, the solver's verdict and the stars it was won with, and what can be
// done with the one chosen: play it, edit it, rename, duplicate, delete (with an undo) and export it;
// above, a new level and an import. The wheel, a drag or the arrow keys go through a long list.
class WorkshopListLayer : public engine::Layer {
  public:
    static WorkshopListLayer* create(const std::string& message = "");

    // Opens the list on the menus (from the main menu's Workshop button, or at start).
    static void open(const std::string& message = "");
    // A file dropped on the window: imported, and told the next time the list shows (at once when
    // the menus are showing).
    static void fileDropped(const std::string& path);
    // What `quelvaro --import` brought in: the game then starts in the workshop with this message.
    static void setStartMessage(const std::string& message);
    static bool opensAtStart();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void keyBackClicked() override;
    void keyPressed(const engine::KeyPress& key) override;
    void onScroll(float steps, const engine::Vec2& location) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;

    std::string getDescription() const override { return "WorkshopListLayer"; }

  private:
    explicit WorkshopListLayer(const std::string& message);
    void build();
    void reload(const std::string& select = "");
    void showRows();
    void select(int index);
    void scrollTo(int first);
    void tell(const std::string& message, bool withUndo = false);

    const WorkshopFolder::Entry* chosen() const;
    void play();
    void edit();
    void newLevel();
    void duplicate();
    void remove();
    void undoRemove();
    enum class Prompt { None, Import, Rename, Export };
    void ask(Prompt prompt);
    void answered(const std::string& text);
    void leave();
    void judgeNext();

    std::vector<WorkshopFolder::Entry> entries;
    // Of each entry: whether a verdict on its text is kept.
    std::vector<bool> judged;
    int selected = -1;
    int first = 0;
    engine::Node* rows = nullptr;
    engine::Label* emptyText = nullptr;
    engine::Label* moreText = nullptr;
    std::vector<WorkshopButton*> actions;
    engine::Node* promptBar = nullptr;
    engine::Label* promptText = nullptr;
    WorkshopTextField* promptField = nullptr;
    Prompt prompting = Prompt::None;
    engine::Label* messageText = nullptr;
    WorkshopButton* undoButton = nullptr;
    float dragFrom = 0;
    int dragFirst = 0;

    // The level deleted last, for its undo.
    std::optional<WorkshopFolder::Entry> deleted;
    // The verdict asked for, of which level as it was then.
    long judging = 0;
    std::string judgingName;
    std::string judgingText;

    WorkshopPlay playing;
};
