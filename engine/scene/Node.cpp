/*
 * Keeps the tree of nodes and carries drawing, life cycle and geometry through it. A parent holds
 * one reference on each child, while the child points back with a plain pointer. Children stay
 * sorted by z-order, then by arrival, and visit relies on that order. A child enters when its
 * parent is running or starts to run; on removal it exits, is optionally cleaned up, and is then
 * released. Timers, actions and listeners live in shared managers that know the node as their
 * target, so the destructor has to remove them there.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {
// Insertion order across the whole process: equal z-orders draw (and take
// touches) in the order the nodes were added.
uint64_t g_nextArrival = 1;
}  // namespace

Node::Node() = default;

Node* Node::create() {
    return createAndInit(new Node(), [](Node* n) { return n->init(); });
}

Node::~Node() {
    // The managers refer to this node by pointer, so their entries must go before its memory does.
    Scheduler::getInstance()->unscheduleAllForTarget(this);
    ActionManager::getInstance()->removeAllActionsFromTarget(this);
    EventDispatcher::getInstance()->removeEventListenersForTarget(this);
    for (Node* child : _children) {
        // A child that someone else retains outlives its parent, so its back pointer is cleared.
        child->_parent = nullptr;
        child->release();
    }
}

bool Node::init() {
    return true;
}

// ---- tree ------------------------------------------------------------------

void Node::addChild(Node* child) {
    // The null check comes first because the child's own z-order is read to make the call.
    if (child) {
        addChild(child, child->_localZOrder);
    }
}

// The addChild overloads ask this before they change anything, so a refused child keeps its tag,
// name and z-order. Null and the node itself are refused silently, a child that already has a
// parent with a log line.
bool Node::canAdopt(const Node* child) const {
    if (!child || child == this) {
        return false;
    }
    if (child->_parent) {
        log("Node: '%s' already has a parent; not added to '%s'", child->_name.c_str(), _name.c_str());
        return false;
    }
    return true;
}

void Node::addChild(Node* child, int localZOrder) {
    if (canAdopt(child)) {
        insertChild(child, localZOrder);
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (canAdopt(child)) {
        child->_tag = tag;
        insertChild(child, localZOrder);
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (canAdopt(child)) {
        child->_name = name;
        insertChild(child, localZOrder);
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = g_nextArrival++;
    // Keep the list sorted by z: the new child goes after every sibling of
    // the same or lower z, since it arrived last.
    auto at = std::upper_bound(_children.begin(), _children.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->_localZOrder; });
    _children.insert(at, child);
    // Comes last, so the child's onEnter finds it already linked to its parent and in the list.
    // Under a parent that is not running, the child waits for the parent's own onEnter.
    if (_running) {
        child->onEnter();
    }
}

// Sorts the whole list again. Equal z-orders fall back on arrival, so a node does not move behind
// or ahead of its siblings for good: if A arrived before B, both at z 0, and A goes to 5 and back
// to 0, it is again drawn before B.
void Node::sortChild(Node* child) {
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        return a->_localZOrder != b->_localZOrder ? a->_localZOrder < b->_localZOrder
                                                  : a->_orderOfArrival < b->_orderOfArrival;
    });
    (void)child;
}

void Node::setLocalZOrder(int z) {
    if (z == _localZOrder) {
        return;
    }
    // Without a parent the value is just kept; addChild without a z-order uses it later.
    _localZOrder = z;
    if (_parent) {
        _parent->sortChild(this);
    }
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) {
        _parent->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) {
        return;
    }
    // Out of the list first, so code run by onExit or cleanup no longer finds the child among its
    // siblings, though its _parent is still set. The release comes last because it may destroy the
    // child. A node that is not a child here is ignored.
    _children.erase(it);
    if (child->_running) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // The list is swapped out before any callback runs, so an onExit that adds or removes children
    // cannot disturb the loop. Children added meanwhile land in the new list and stay.
    children.swap(_children);
    for (Node* child : children) {
        if (child->_running) {
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->_parent = nullptr;
        child->release();
    }
}

// Looks at direct children only and returns the first match in drawing order.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children) {
        if (child->_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

// Searches depth first: a child's whole subtree comes before its next sibling, so a match deep
// under the first child wins over the second child itself.
Node* Node::findDescendantByName(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name) {
            return child;
        }
        if (Node* found = child->findDescendantByName(name)) {
            return found;
        }
    }
    return nullptr;
}

// ---- geometry ----------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    _position = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the size: (0.5, 0.5) on a 200 by 100 node gives (100, 50).
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
}

void Node::setContentSize(const Size& size) {
    _contentSize = size;
}

void Node::setScale(float scaleX, float scaleY) {
    _scaleX = scaleX;
    _scaleY = scaleY;
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
}

// Checks only the visible flags from this node up to the root, not whether its area lies within
// the screen.
bool Node::isVisibleOnScreen() const {
    for (const Node* n = this; n; n = n->_parent) {
        if (!n->_visible) {
            return false;
        }
    }
    return true;
}

uint8_t Node::getDisplayedOpacity() const {
    unsigned opacity = _opacity;
    for (const Node* n = _parent; n; n = n->_parent) {
        // Rounds down at each level: opacity 128 under a parent of 128 gives 128 * 128 / 255 = 64.
        opacity = opacity * n->_opacity / 255;
    }
    return static_cast<uint8_t>(opacity);
}

Transform Node::getNodeToParentTransform() const {
    // Scale and rotate about the anchor, which then sits at the position.
    const Vec2 anchor = _ignoreAnchorPointForPosition ? Vec2::ZERO : getAnchorPointInPoints();
    // The factors act on a point from right to left: shift by the anchor, scale, rotate, then move
    // to the position. For a 20 by 10 node at (100, 50) with a middle anchor and scale 2, corner
    // (0, 0) becomes (-10, -5), then (-20, -10), then (80, 40). Parts that would change nothing
    // are skipped.
    Transform t = Transform::translation(_position.x, _position.y);
    if (_rotation != 0) {
        t = t * Transform::rotation(_rotation);
    }
    if (_scaleX != 1 || _scaleY != 1) {
        t = t * Transform::scaling(_scaleX, _scaleY);
    }
    if (anchor != Vec2::ZERO) {
        t = t * Transform::translation(-anchor.x, -anchor.y);
    }
    return t;
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) {
        // Each ancestor goes on the left, so its transform acts after those below it. This is the
        // same product that visit builds on its way down.
        t = p->getNodeToParentTransform() * t;
    }
    return t;
}

Transform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's coordinates, not the world's.
    return getNodeToParentTransform().applyToRect(Rect(Vec2::ZERO, _contentSize));
}

// ---- life cycle ----------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their onEnter calls is entered at
    // once by insertChild.
    _running = true;
    // A copy: an onEnter may add or remove siblings.
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        // The extra reference keeps every copied child alive until its turn, even if a sibling's
        // onEnter removes it.
        child->retain();
    }
    for (Node* child : children) {
        // Skips a child that has already been entered or that an earlier sibling has removed from
        // this node.
        if (!child->_running && child->_parent == this) {
            child->onEnter();
        }
        child->release();
    }
}

void Node::onExit() {
    // Cleared first, so a child added while the others are leaving is not entered.
    _running = false;
    std::vector<Node*> children = _children;
    for (Node* child : children) {
        child->retain();
    }
    for (Node* child : children) {
        // A child removed by an earlier sibling's onExit has already left and is not running, so
        // it does not exit twice.
        if (child->_running) {
            child->onExit();
        }
        child->release();
    }
}

// Stops the actions and timers of the whole subtree, running or not. Removing a node with cleanup
// false skips this and leaves them registered.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (Node* child : _children) {
        child->cleanup();
    }
}

// ---- timers ----------------------------------------------------------------------

void Node::schedule(const std::function<void(float)>& fn, float interval, const std::string& key) {
    Scheduler::getInstance()->schedule(this, fn, interval, false, key);
}

void Node::scheduleOnce(const std::function<void(float)>& fn, float delay, const std::string& key) {
    // Uses the same scheduler call as schedule: the delay takes the interval's place, and the true
    // flag marks a single run.
    Scheduler::getInstance()->schedule(this, fn, delay, true, key);
}

void Node::unschedule(const std::string& key) {
    Scheduler::getInstance()->unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return Scheduler::getInstance()->isScheduled(this, key);
}

void Node::scheduleUpdate() {
    Scheduler::getInstance()->scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Scheduler::getInstance()->unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    Scheduler::getInstance()->unscheduleAllForTarget(this);
}

void Node::update(float) {}

// ---- actions -------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action) {
        ActionManager::getInstance()->addAction(action, this);
    }
    // Returned as given, null included, so the caller can create and run an action in one
    // expression.
    return action;
}

void Node::stopAllActions() {
    ActionManager::getInstance()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // Only the action itself is passed on, whereas the lookups by tag are limited to this node.
    ActionManager::getInstance()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    ActionManager::getInstance()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return ActionManager::getInstance()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return ActionManager::getInstance()->getNumberOfRunningActionsInTarget(this);
}

// ---- drawing ---------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const Transform& parentWorld, uint8_t parentOpacity) {
    // A hidden node hides its whole subtree, whatever the children's own flags say.
    if (!_visible) {
        return;
    }
    const Transform world = parentWorld * getNodeToParentTransform();
    // Opacity 200 under an inherited 128 gives 25600 / 255, rounded down to 100.
    const uint8_t opacity = static_cast<uint8_t>(unsigned(_opacity) * parentOpacity / 255);
    size_t i = 0;
    // Children with a negative z-order are drawn behind the node's own content, the rest in front.
    // With children at -1, 0 and 3 the order is -1, the node, 0, 3. One pass with a shared index
    // is enough because the list is sorted.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(renderer, world, opacity);
    }
    draw(renderer, world, opacity);
    for (; i < _children.size(); ++i) {
        _children[i]->visit(renderer, world, opacity);
    }
}

// A plain node draws nothing itself and only groups its children.
void Node::draw(Renderer&, const Transform&, uint8_t) {}

}  // namespace engine
