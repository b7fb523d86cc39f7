#pragma once

#include "engine/KeypadDelegate.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/ScrollDelegate.h"
#include "engine/TargetedTouchDelegate.h"
#include "levelsource/LevelVerdict.h"
#include "workshop/WorkshopDraft.h"
#include "workshop/WorkshopPlay.h"

#include <array>
#include <optional>
#include <string>

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class HintRegion;
class WorkshopButton;
class WorkshopPalette;
class WorkshopPlate;
class WorkshopTextField;

// The workshop's editor: the level on the 13 x 10 grid at the screen class's cell size, drawn by the
// game's own map and tile layer (borrowed from the game scene while the editor is shown), the palette
// in the HUD's strip, and over the map the verdict of the level solver, which judges the level in the
// background after every change. Test plays the level in the game scene; Back from there returns here
// as it was. The level is saved a moment after each change, and on leaving.
class WorkshopEditor : public engine::Scene,
                       public engine::TargetedTouchDelegate,
                       public engine::KeypadDelegate,
                       public engine::ScrollDelegate {
  public:
    // `name`: the level's file in the workshop's folder.
    static WorkshopEditor* create(const std::string& name, const levels::LevelSource& level);

    const WorkshopDraft& getDraft() const { return draft; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    engine::Cursor onHover(engine::Touch* pointer) override;
    bool takesSecondaryButton() const override { return true; }
    void keyBackClicked() override;
    void keyPressed(const engine::KeyPress& key) override;
    void onScroll(float steps, const engine::Vec2& location) override;

    std::string getDescription() const override { return "WorkshopEditor"; }

  private:
    WorkshopEditor(const std::string& name, const levels::LevelSource& level);
    ~WorkshopEditor() override;
    void build();
    void buildPanel();

    // The game scene's map holder, shown here while the editor is.
    void takeMap();
    void giveBackMap();
    // Draws the level anew on the borrowed map.
    void rebuildView();

    // A change made (or refused) at a cell: the view, the message by the pointer, the verdict and the
    // save that follow.
    void changed(const WorkshopDraft::Outcome& outcome, int x, int y);
    void applyAt(int x, int y, bool erase);
    void cycleAt(int x, int y, WorkshopChoice::Variant variant, int step);
    // The cell under a point of the drawing area (aiming above a fingertip as the game does).
    bool cellAt(engine::Touch* touch, int& x, int& y) const;
    void moveCursor(int x, int y);
    void placeBand();
    void say(const std::string& message, int x, int y);

    void save();
    void askVerdict();
    void pollVerdict();
    void showVerdict();
    std::string verdictLine() const;
    std::string verdictDetails() const;
    void toggleSolution();
    void recordIntended();
    void undo();
    void redo();

    void test();
    void tested(const WorkshopPlay::Win& win);
    void openPanel(bool open);
    bool panelOpen() const;
    void refreshPanel();
    void exportLevel(const std::string& path);
    void leave();

    std::string name;
    WorkshopDraft draft;

    engine::Node* root = nullptr;
    engine::Node* mapHolder = nullptr;
    WorkshopPalette* palette = nullptr;
    WorkshopButton* testButton = nullptr;
    WorkshopButton* menuButton = nullptr;
    HintRegion* cursor = nullptr;
    int cursorX = 0, cursorY = 0;

    WorkshopPlate* band = nullptr;
    WorkshopPlate* bandBar = nullptr;
    engine::Label* bandText = nullptr;
    WorkshopPlate* toast = nullptr;
    engine::Label* toastText = nullptr;
    float toastLeft = 0;

    engine::RefPtr<engine::Node> panel;
    WorkshopTextField* titleField = nullptr;
    WorkshopTextField* exportField = nullptr;
    engine::Label* goldText = nullptr;
    engine::Label* columnsText = nullptr;
    std::array<engine::Label*, 9> detailLines{};
    WorkshopButton* scoredButton = nullptr;

    // The touch being followed: what it does as it moves (paint, erase), whether it has left its
    // first cell, and how long it has been down (a finger held still erases).
    enum class Stroke { None, Place, Paint, Erase };
    Stroke stroke = Stroke::None;
    bool strokeClosed = false;
    int strokeX = -1, strokeY = -1;
    bool strokeMoved = false;
    bool strokeFinger = false;
    float strokeHeld = 0;

    // The verdict: asked for a moment after the last change, judged in the background.
    float verdictDue = -1;
    long verdictAsked = 0;
    // The level as the request under way was made for it, and the revision the verdict on show is of.
    std::string pendingText;
    int verdictRevision = -1;
    std::optional<levels::LevelVerdict> verdict;
    std::string verdictTrouble;
    int progressUnits = 0, progressOf = 0;
    long progressRuns = 0;
    bool solutionShown = false;
    float saveDue = -1;
    int savedRevision = -1;

    WorkshopPlay play;
    // The last winning test run, on the level as it was then.
    std::optional<WorkshopPlay::Win> lastWin;
    int lastWinRevision = -1;
};
