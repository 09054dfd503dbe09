/*
 * Pairs actions with nodes in a list of entries and steps the live ones in every update pass.
 * Ending an action takes two stages: kill marks the entry dead, stops the action and drops its
 * reference, then compact erases the entry once no pass is running. Nodes are not retained, so a
 * node's entries must be removed before it is destroyed.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager* ActionManager::getInstance() {
    static ActionManager* manager = new ActionManager();
    return manager;
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        return;
    }
    action->retain();
    auto entry = std::make_shared<Entry>();
    entry->action = action;
    entry->target = target;
    // Outside a pass the mark is 0, which matches no pass because update increments _pass before
    // comparing.
    entry->addedInPass = _updating ? _pass : 0;
    _entries.push_back(entry);
    // The starting state is captured here, even if the node is not running yet and the first step
    // comes much later.
    action->startWithTarget(target);
}

void ActionManager::kill(Entry& entry) {
    if (!entry.alive) {
        return;
    }
    // Marked dead before stop() runs, so a nested removal of the same entry returns early instead
    // of releasing twice.
    entry.alive = false;
    Action* action = entry.action;
    entry.action = nullptr;
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    for (auto& entry : _entries) {
        if (entry->alive && entry->action == action) {
            kill(*entry);
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // Copy: stopping an action may run code that touches the list.
    const auto entries = _entries;
    for (const auto& entry : entries) {
        if (entry->alive && entry->target == target) {
            kill(*entry);
        }
    }
    compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (auto& entry : _entries) {
        // Ends the oldest live match only; a second action with the same tag keeps running.
        if (entry->alive && entry->target == target && entry->action->getTag() == tag) {
            kill(*entry);
            break;
        }
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const auto& entry : _entries) {
        if (entry->alive && entry->target == target && entry->action->getTag() == tag) {
            return entry->action;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(),
                                             [&](const auto& e) { return e->alive && e->target == target; }));
}

void ActionManager::update(double dt) {
    ++_pass;
    _updating = true;
    const auto entries = _entries;
    for (const auto& entry : entries) {
        // alive is tested first because a dead entry's target pointer may no longer be valid.
        if (!entry->alive || entry->addedInPass == _pass || !entry->target->isRunning()) {
            continue;
        }
        // Hold both: a call-back inside the step may remove the node (and with
        // it this entry) or stop the action.
        Node* target = entry->target;
        Action* action = entry->action;
        target->retain();
        action->retain();
        action->step(dt);
        // The step may already have killed the entry, in which case its reference is gone and
        // stop() has run.
        if (entry->alive && action->isDone()) {
            kill(*entry);
        }
        action->release();
        target->release();
    }
    _updating = false;
    compact();
}

void ActionManager::removeAll() {
    const auto entries = _entries;
    for (const auto& entry : entries) {
        kill(*entry);
    }
    compact();
}

void ActionManager::compact() {
    if (_updating) {
        return;
    }
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->alive; }),
                   _entries.end());
}

}  // namespace engine
