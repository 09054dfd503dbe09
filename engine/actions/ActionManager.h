#pragma once
// Runs the actions of all nodes, once per frame. A node's actions advance
// only while it is part of the running scene; an action started during the
// action pass waits for the next frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    // The process-wide manager, created on first use.
    static ActionManager* getInstance();

    // Starts action on target (retaining the action, not the target).
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // Advances every running action by dt seconds; finished ones are dropped.
    void update(double dt);
    // Drops every action (for tearing down a test or the program).
    void removeAll();

private:
    struct Entry {
        Action* action;
        Node* target;
        bool alive = true;
        uint64_t addedInPass;
    };
    ActionManager() = default;
    void kill(Entry& entry);
    void compact();

    std::vector<std::shared_ptr<Entry>> _entries;
    uint64_t _pass = 0;
    bool _updating = false;
};

}  // namespace engine
