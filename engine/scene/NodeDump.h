#pragma once
// A text picture of a node tree for scripts and tests: one line per node,
// indented two spaces per level, children in drawing order:
//   Sprite name="logo" pos=(240,360) size=(200,100) visible=1 opacity=255 frame="logo.png"

#include <string>

namespace engine {

class Node;

// The tree below (and including) root; "" for null.
std::string dumpNodeTree(const Node* root);

// The first node of that name in the tree of root (root included), depth first
// in drawing order; null when none.
Node* findNodeByName(Node* root, const std::string& name);

// The front-most node of that name that is visible on screen in the tree of
// root: the one drawn last (higher z-order, later insertion, children over
// their parent), as a player sees it where several share the name. Null when
// none is visible.
Node* findVisibleNodeByName(Node* root, const std::string& name);

}  // namespace engine
