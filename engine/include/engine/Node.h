#pragma once

#include "engine/AffineTransform.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;

// Key under which a member function is scheduled; two schedules of the same method on the same
// target are one schedule.
using ScheduleKey = std::string;

template <class T>
ScheduleKey makeScheduleKey(void (T::*method)(float)) {
    std::array<char, sizeof(method)> bytes{};
    std::memcpy(bytes.data(), &method, sizeof(method));
    return ScheduleKey(bytes.data(), bytes.size());
}

// The base of everything in the scene graph. A child list holds one reference to each child; a child
// knows its parent by a plain pointer. Rotation is in degrees, clockwise; y points up.
class Node : public Ref {
  public:
    static Node* create();

    // Geometry.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Only meaningful when both scales are equal.
    float getScale() const { return scaleX_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // An opaque node over the whole drawing area (a full-screen layer with a ground of its own): while
    // it is visible nothing its parent draws before it can show, so none of that is drawn.
    void setCoversDrawingArea(bool covers) { coversDrawingArea_ = covers; }
    bool coversDrawingArea() const { return coversDrawingArea_; }
    // Layers and scenes are placed by their origin whatever their anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    // Opacity 0..255. It applies to this node's own drawing; children follow it only when cascading
    // is on (off by default), so fading a holder does not fade what it holds unless asked to.
    virtual void setOpacity(int opacity);
    int getOpacity() const { return opacity_; }
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // The transform from this node's space to its parent's.
    AffineTransform nodeToParentTransform() const;
    // The transform from this node's space to the scene's (the root without a parent).
    AffineTransform nodeToWorldTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // The content rectangle in the parent's coordinates.
    Rect boundingBox() const;

    // Tree. Children with equal z-order draw in the order they were added or last reordered.
    virtual void addChild(Node* child, int zOrder = 0, int tag = -1);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParentAndCleanup(bool cleanup = true);
    void removeAllChildrenWithCleanup(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    int getZOrder() const { return zOrder_; }
    // Ties between equal z-orders are drawn by this, oldest first.
    unsigned getOrderOfArrival() const { return orderOfArrival_; }
    bool isRunning() const { return running_; }

    // Stage. Called when the node (or an ancestor) joins or leaves the running scene.
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and schedules of this node and of everything below it.
    virtual void cleanup();

    // Per-frame update; runs every frame once scheduleUpdate() has been called.
    virtual void update(float dt);
    void scheduleUpdate();
    void unscheduleUpdate();
    // Schedules a member function. Interval 0: every frame; interval N: first call after N seconds,
    // then every N. Scheduling a method that is already scheduled only changes its interval.
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0) {
        T* self = static_cast<T*>(this);
        scheduleKeyed(
            makeScheduleKey(method), [self, method](float dt) { (self->*method)(dt); }, interval);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unscheduleKeyed(makeScheduleKey(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return isScheduledKeyed(makeScheduleKey(method));
    }
    void scheduleKeyed(const ScheduleKey& key, std::function<void(float)> callback, float interval);
    void unscheduleKeyed(const ScheduleKey& key);
    bool isScheduledKeyed(const ScheduleKey& key) const;
    void unscheduleAllSelectors();

    // Actions (real time).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    std::size_t getNumberOfRunningActions() const;

    // Drawing: visit() draws the subtree (children below zero, self, then the rest); draw() is this
    // node's own picture, nothing for a plain node.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, int parentOpacity);
    virtual void draw(Renderer& renderer, const AffineTransform& worldTransform, int opacity);

    // Class name for tools that describe the tree (the node-tree dump).
    virtual std::string getDescription() const { return "Node"; }

  protected:
    Node();
    ~Node() override;

    void sortChildrenIfNeeded();

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool coversDrawingArea_ = false;
    bool ignoreAnchorPointForPosition_ = false;
    int opacity_ = 255;
    bool cascadeOpacity_ = false;
    int tag_ = -1;
    int zOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    bool running_ = false;
    bool childrenNeedSort_ = false;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;

  private:
    void detachChild(Node* child, bool cleanup);
};

}  // namespace engine
