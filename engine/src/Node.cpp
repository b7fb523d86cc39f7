/*
 * Keeps a tree of retained children, places each node relative to its parent and draws the tree in
 * z-order. Adding a child retains it, and enters it at once if the parent is running; detaching
 * runs the exit, the optional cleanup and the release in that order. Drawing passes the parent's
 * transform and opacity down through visit, which sorts children first if their order has changed.
 * Timers and actions are not held here: they live in the Director's scheduler and action manager,
 * filed under the node's address.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// One counter serves the children of all nodes. It is raised on add and reorder, so siblings of
// equal z-order draw in the order they were last placed.
unsigned nextOrderOfArrival = 1;
}

Node* Node::create() {
    return autoreleased(new Node());
}

Node::Node() = default;

Node::~Node() {
    Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    for (Node* child : children_) {
        // A child that someone else still retains outlives this node, so its back pointer must be
        // cleared before the release.
        child->parent_ = nullptr;
        // Orphans must not keep running actions or schedules that nobody can reach any more.
        child->cleanup();
        child->release();
    }
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
}

void Node::setOpacity(int opacity) {
    opacity_ = std::clamp(opacity, 0, 255);
}

// Builds the matrix that scales, rotates about the anchor and then moves to the position. Example:
// content 100 by 50, anchor (0.5, 0.5), position (200, 100), scale 2, no rotation: the anchor is
// (50, 25) in points, so the origin lands at (200 - 100, 100 - 50) = (100, 50) and the anchor
// itself at (200, 100).
AffineTransform Node::nodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    float x = position_.x;
    float y = position_.y;
    // Adding the anchor here cancels the subtraction below when there is no scale or rotation, so
    // the position then places the lower-left corner. Scale and rotation still turn about the
    // anchor.
    if (ignoreAnchorPointForPosition_) {
        x += anchor.x;
        y += anchor.y;
    }
    float c = 1, s = 0;
    if (rotation_ != 0) {
        // Clockwise in a y-up system is a negative angle.
        const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    if (anchor.x != 0 || anchor.y != 0) {
        x += c * -anchor.x * scaleX_ - s * -anchor.y * scaleY_;
        y += s * -anchor.x * scaleX_ + c * -anchor.y * scaleY_;
    }
    return {c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x, y};
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        // The ancestor's matrix goes on the left, so a point passes through the nearest node's
        // transform first and the root's last.
        t = p->nodeToParentTransform().concat(t);
    }
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return nodeToWorldTransform().inverse().apply(worldPoint);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // A node has at most one parent. A child that already has one is left where it is and must be
    // removed there first.
    if (child == nullptr || child->parent_ != nullptr) {
        return;
    }
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = nextOrderOfArrival++;
    // A tag of -1 means "not given" and keeps the tag the child already has.
    if (tag != -1) {
        child->tag_ = tag;
    }
    children_.push_back(child);
    childrenNeedSort_ = true;
    if (running_) {
        child->onEnter();
    }
}

// Expects the child to be out of children_ already. The release comes last because it may destroy
// the child.
void Node::detachChild(Node* child, bool cleanupChild) {
    if (running_) {
        child->onExit();
    }
    if (cleanupChild) {
        child->cleanup();
    }
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        return;
    }
    children_.erase(it);
    detachChild(child, cleanupChild);
}

void Node::removeFromParentAndCleanup(bool cleanupChild) {
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanupChild);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanupChildren) {
    std::vector<Node*> old;
    // The list is emptied before any call-back runs, so an onExit that looks at or changes this
    // node's children does not disturb the loop.
    old.swap(children_);
    for (Node* child : old) {
        detachChild(child, cleanupChildren);
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    child->zOrder_ = zOrder;
    // A fresh arrival number puts the child after siblings of the same z-order, even when its own
    // z-order is unchanged.
    child->orderOfArrival_ = nextOrderOfArrival++;
    childrenNeedSort_ = true;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::sortChildrenIfNeeded() {
    if (!childrenNeedSort_) {
        return;
    }
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenNeedSort_ = false;
}

void Node::onEnter() {
    // Set before the children are walked: a child added by one of their onEnter calls is then
    // entered by addChild, and the running_ test below keeps a child from being entered twice.
    running_ = true;
    // A child may leave the tree while its siblings enter; walk a retained copy.
    std::vector<Node*> copy = children_;
    for (Node* c : copy) {
        c->retain();
    }
    for (Node* c : copy) {
        // An earlier sibling's onEnter may have removed this child, in which case it must not be
        // entered. The retained copy keeps the pointer valid for this test.
        if (c->parent_ == this && !c->running_) {
            c->onEnter();
        }
        c->release();
    }
}

void Node::onExit() {
    running_ = false;
    std::vector<Node*> copy = children_;
    for (Node* c : copy) {
        c->retain();
    }
    for (Node* c : copy) {
        if (c->parent_ == this && c->running_) {
            c->onExit();
        }
        c->release();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    for (Node* child : children_) {
        child->cleanup();
    }
}

void Node::update(float) {}

void Node::scheduleUpdate() {
    // The call-back holds a plain pointer to this node. The destructor unschedules everything for
    // the node, so the scheduler is not left with a dangling one.
    Director::getInstance().getScheduler().scheduleUpdate(this, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    Director::getInstance().getScheduler().unscheduleUpdate(this);
}

void Node::scheduleKeyed(const ScheduleKey& key, std::function<void(float)> callback, float interval) {
    Director::getInstance().getScheduler().schedule(this, key, std::move(callback), interval);
}

void Node::unscheduleKeyed(const ScheduleKey& key) {
    Director::getInstance().getScheduler().unschedule(this, key);
}

bool Node::isScheduledKeyed(const ScheduleKey& key) const {
    return Director::getInstance().getScheduler().isScheduled(this, key);
}

void Node::unscheduleAllSelectors() {
    Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

Action* Node::runAction(Action* action) {
    if (action != nullptr) {
        Director::getInstance().getActionManager().addAction(action, this);
    }
    return action;
}

void Node::stopAllActions() {
    Director::getInstance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance().getActionManager().removeAction(action);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().numberOfRunningActionsInTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, int parentOpacity) {
    if (!visible_) {
        return;
    }
    sortChildrenIfNeeded();
    const AffineTransform world = parentTransform.concat(nodeToParentTransform());
    // Opacities multiply on a 0 to 255 scale, rounding down: 128 under a parent of 128 gives 16384
    // / 255 = 64.
    const int opacity = opacity_ * parentOpacity / 255;
    // Without cascading, children skip this node's own opacity but still get what came from above.
    const int childParentOpacity = cascadeOpacity_ ? opacity : parentOpacity;
    // Children below zero, this node's own picture, then the rest; whatever comes before the last
    // child that covers the drawing area is hidden by it.
    std::size_t first = 0;
    bool ownPictureHidden = false;
    // Searches from the front-most child backwards. With z-orders -1, 0 and 1 and a covering child
    // at 0, drawing starts at index 1 and this node's own picture is skipped; if the covering
    // child is the one at -1, the own picture still lies above it and is drawn.
    for (std::size_t k = children_.size(); k-- > 0;) {
        if (children_[k]->coversDrawingArea_ && children_[k]->visible_) {
            first = k;
            ownPictureHidden = children_[k]->zOrder_ >= 0;
            break;
        }
    }
    std::size_t i = first;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        children_[i]->visit(renderer, world, childParentOpacity);
    }
    if (!ownPictureHidden) {
        draw(renderer, world, opacity);
    }
    for (; i < children_.size(); ++i) {
        children_[i]->visit(renderer, world, childParentOpacity);
    }
}

void Node::draw(Renderer&, const AffineTransform&, int) {}

}  // namespace engine
