#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Action;
class Node;

// Runs the actions of every node in real time. Targets are kept alive while their actions step, so a
// call-back may remove its own node from the tree safely.
class ActionManager {
  public:
    ~ActionManager();

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void removeAllActions();

    void update(float dt);

    // Holds the actions of every node inside `root` (the root included): update() passes them by
    // until the hold is lifted (nullptr), and advanceHeld() moves only them on. A paused world keeps
    // its fades where they are, and a world stepped by hand moves them one step at a time.
    void hold(Node* root) { held_ = root; }
    Node* heldRoot() const { return held_; }
    void advanceHeld(float dt);

  private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed;
    };
    void removeMarked();
    bool isHeld(const Node* target) const;
    // Steps the actions for which isHeld() answers `held`.
    void stepActions(float dt, bool held);

    std::vector<Entry> entries_;
    // Not owned: whoever holds a subtree lifts the hold before that node goes.
    Node* held_ = nullptr;
    bool updating_ = false;
};

}  // namespace engine
