/*
 * Turns a node tree into indented text and looks nodes up by name. Both recursive walks take
 * children in the back-to-front order of getChildren(). The dump lists hidden nodes too, while the
 * visible search skips them and lets each later match overwrite the earlier one. Returned nodes
 * are not retained for the caller.
 */
#include "engine/scene/NodeDump.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Numbers without noise: integers as integers, others with up to 2 decimals.
std::string number(float v) {
    char text[32];
    // The limit is half of the last printed decimal: 2.997 becomes "3" rather than "3.00", while
    // 2.99 stays "2.99".
    if (std::fabs(v - std::round(v)) < 0.005f) {
        // Rounding -0.004 gives negative zero, which would otherwise print as "-0".
        std::snprintf(text, sizeof text, "%.0f", std::round(v) == 0 ? 0.0 : double(std::round(v)));
    } else {
        std::snprintf(text, sizeof text, "%.2f", double(v));
    }
    return text;
}

void dump(const Node* node, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += node->getTypeName();
    out += " name=\"" + node->getName() + "\"";
    out += " pos=(" + number(node->getPositionX()) + "," + number(node->getPositionY()) + ")";
    out += " size=(" + number(node->getContentSize().width) + "," + number(node->getContentSize().height) + ")";
    if (node->getLocalZOrder() != 0) {
        out += " z=" + std::to_string(node->getLocalZOrder());
    }
    // This is the node's own flag; a hidden parent does not turn it to 0.
    out += " visible=" + std::string(node->isVisible() ? "1" : "0");
    out += " opacity=" + std::to_string(node->getOpacity());
    const std::string details = node->getDumpDetails();
    if (!details.empty()) {
        out += " " + details;
    }
    out += "\n";
    for (const Node* child : node->getChildren()) {
        dump(child, depth + 1, out);
    }
}

// Visits the visible part of the tree in drawing order, keeping the last
// node of that name.
void lastDrawnByName(Node* node, const std::string& name, Node*& found) {
    if (!node->isVisible()) {
        return;
    }
    const auto& children = node->getChildren();
    // One index serves both loops: with child z-orders -1, 0, 2 the first stops at index 1, the
    // node itself is tested, and the second goes on from there.
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        lastDrawnByName(children[i], name, found);
    }
    if (node->getName() == name) {
        found = node;
    }
    for (; i < children.size(); ++i) {
        lastDrawnByName(children[i], name, found);
    }
}

}  // namespace

std::string dumpNodeTree(const Node* root) {
    std::string out;
    if (root) {
        dump(root, 0, out);
    }
    return out;
}

Node* findNodeByName(Node* root, const std::string& name) {
    if (!root) {
        return nullptr;
    }
    if (root->getName() == name) {
        return root;
    }
    return root->findDescendantByName(name);
}

Node* findVisibleNodeByName(Node* root, const std::string& name) {
    Node* found = nullptr;
    // The recursion starts at root, so hidden ancestors above it have to be ruled out here.
    if (root && root->isVisibleOnScreen()) {
        lastDrawnByName(root, name, found);
    }
    return found;
}

}  // namespace engine
