#pragma once
// The scene-graph node: a position in its parent's space, an anchor point, a
// content size, scale, rotation, opacity (which multiplies into the
// children), visibility, z-order, name and tag, and children that it retains.
// Nodes also carry their timers, per-frame update and actions; all of them run
// only while the node is part of the running scene.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Action;
class Renderer;
class Touch;

class Node : public Ref {
public:
    // A plain node, auto-released.
    static Node* create();
    ~Node() override;

    // Initialisation step of two-phase creation; subclasses override and call it.
    virtual bool init();

    // ---- tree --------------------------------------------------------------
    // Adds a child (retained) with its current z-order; z then insertion order
    // decide drawing and touch order (later and higher is in front). A node
    // that already has a parent is not added (one log line).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removes this node from its parent, cleaning it up (actions and timers
    // stop). Does nothing without a parent.
    void removeFromParent();
    // The same; without cleanup the node keeps its actions and timers for when
    // it is added again.
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    Node* getParent() const { return _parent; }
    // Children in drawing order (back to front).
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    // The first direct child with that tag or name; null when none.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // The first node of that name below this one, depth first in drawing order; null when none.
    Node* findDescendantByName(const std::string& name) const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }

    // ---- geometry ----------------------------------------------------------
    void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    // Anchor as a fraction of the content size; the position is where it lies.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // With this option on, the position is the node's bottom-left corner
    // whatever the anchor (layers and scenes start with it on).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float s) { setScale(s, _scaleY); }
    void setScaleY(float s) { setScale(_scaleX, s); }
    // The x scale (the common case of a uniform scale).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Rotation in degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return _rotation; }
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }
    // Whether this node and all its ancestors are visible.
    bool isVisibleOnScreen() const;
    virtual void setOpacity(uint8_t opacity) { _opacity = opacity; }
    uint8_t getOpacity() const { return _opacity; }
    // Own opacity times the ancestors' (0-255), as drawn.
    uint8_t getDisplayedOpacity() const;

    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;
    Transform getNodeToParentTransform() const;
    // Node space -> world space (the scene's design units), and back.
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The touch's location in this node's space.
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // ---- life cycle ----------------------------------------------------------
    // Called when the node becomes part of the running scene, and when it
    // leaves it; overrides must call the base.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return _running; }
    // Stops actions and timers of this node and all below it.
    virtual void cleanup();

    // ---- timers and update ---------------------------------------------------
    // Calls fn(elapsed) every interval seconds of game time under key
    // (re-scheduling a key replaces it). Interval 0 means every frame.
    void schedule(const std::function<void(float)>& fn, float interval, const std::string& key);
    // Calls fn once after delay seconds.
    void scheduleOnce(const std::function<void(float)>& fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    // Removes every timer and the per-frame update.
    void unscheduleAllCallbacks();
    virtual void update(float dt);

    // ---- actions ---------------------------------------------------------------
    // Starts action on this node and returns it; the node keeps it until it ends.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // ---- drawing -----------------------------------------------------------------
    // Draws this node and its children: children with z < 0 first, then the
    // node itself, then the others.
    virtual void visit(Renderer& renderer, const Transform& parentWorld, uint8_t parentOpacity);
    // Draws the node itself; world is its node-to-world transform.
    virtual void draw(Renderer& renderer, const Transform& world, uint8_t opacity);

    // The class name shown in scene dumps ("Node", "Sprite", ...).
    virtual std::string getTypeName() const { return "Node"; }
    // Extra text for scene dumps (the sprite-frame name of a sprite, ...).
    virtual std::string getDumpDetails() const { return {}; }

protected:
    Node();

private:
    // Whether child can be added here (not null, not this, no parent yet; the
    // last one with a log line).
    bool canAdopt(const Node* child) const;
    void insertChild(Node* child, int localZOrder);
    void sortChild(Node* child);

    Node* _parent = nullptr;
    std::vector<Node*> _children;
    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1;
    float _scaleY = 1;
    float _rotation = 0;
    bool _ignoreAnchorPointForPosition = false;
    bool _visible = true;
    bool _running = false;
    uint8_t _opacity = 255;
    int _localZOrder = 0;
    uint64_t _orderOfArrival = 0;
    int _tag = -1;
    std::string _name;
};

}  // namespace engine
