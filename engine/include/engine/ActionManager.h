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

  private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed;
    };
    void removeMarked();

    std::vector<Entry> entries_;
    bool updating_ = false;
};

}  // namespace engine
