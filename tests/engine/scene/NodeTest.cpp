/*
 * Builds small node trees in a headless engine and checks who keeps a node alive, how children are
 * ordered, when enter and exit run, and how position, scale and opacity combine. The create
 * functions leave the autorelease pool holding a node's first reference, so a node without a
 * parent lasts until the pool drains, which also happens during a frame, unless the test retains
 * it. Tracked is the probe for lifetimes and callbacks; the remaining tests read state back from
 * ordinary nodes, layers and scenes.
 */
#include <gtest/gtest.h>

#include "engine/backend/HeadlessHarness.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeDump.h"
#include "engine/scene/SceneController.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Counts enters and exits in itself but reports its death through a counter owned by the test,
// since a member could not be read once the node is gone.
class Tracked : public Node {
public:
    static Tracked* create(int* deaths) {
        return engine::createAndInit(new Tracked(deaths), [](Tracked* t) { return t->init(); });
    }
    ~Tracked() override { ++*_deaths; }
    int enters = 0;
    int exits = 0;
    void onEnter() override {
        Node::onEnter();
        ++enters;
    }
    void onExit() override {
        Node::onExit();
        ++exits;
    }

private:
    explicit Tracked(int* deaths) : _deaths(deaths) {}
    int* _deaths;
};

TEST(Node, ParentOwnsChildrenThroughThePoolDrain) {
    engine::HeadlessHarness harness;
    int deaths = 0;
    Node* parent = Node::create();
    // Without this retain the drain below would destroy the parent too, and the child's count
    // could no longer be read.
    parent->retain();
    Tracked* child = Tracked::create(&deaths);
    parent->addChild(child);
    EXPECT_EQ(child->getReferenceCount(), 2u) << "pool + parent";
    engine::AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(deaths, 0);
    // The drain took the pool's reference, so the count goes from 1 to 0 here and the destructor
    // has run by the time the call returns.
    child->removeFromParent();
    EXPECT_EQ(deaths, 1) << "the parent held the last reference";
    parent->release();
}

TEST(Node, ChildrenOrderByZThenInsertion) {
    engine::HeadlessHarness harness;
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->addChild(d, -1);
    // Sorted by z as -1, 0, 1, 1; a comes before c because it was added first. Raising b to 5
    // moves it to the end at once, with no frame run in between.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, a, c}));
    b->setLocalZOrder(5);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, a, c, b}));
}

TEST(Node, ANodeWithAParentIsNotAddedTwice) {
    engine::HeadlessHarness harness;
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    child->setName("shared");
    first->addChild(child);
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the previous sink goes back before the checks: a
    // failing ASSERT would leave the test early.
    auto previous = engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    second->addChild(child, 3);
    engine::setLogSink(previous);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("'shared' already has a parent"), std::string::npos);
}

TEST(Node, RemoveFromParentWithoutAParentDoesNothing) {
    engine::HeadlessHarness harness;
    Node* lonely = Node::create();
    lonely->removeFromParent();
    lonely->removeFromParentAndCleanup(false);
    EXPECT_EQ(lonely->getParent(), nullptr);
    // The one reference is the pool's; a removal that finds no parent must not release it.
    EXPECT_EQ(lonely->getReferenceCount(), 1u);
}

TEST(Node, EnterAndExitFollowTheRunningScene) {
    engine::HeadlessHarness harness;
    int deaths = 0;
    auto* scene = engine::Scene::create();
    Tracked* early = Tracked::create(&deaths);
    scene->addChild(early);
    EXPECT_FALSE(early->isRunning());
    harness.runScene(scene);
    EXPECT_TRUE(early->isRunning());
    EXPECT_EQ(early->enters, 1);
    Tracked* late = Tracked::create(&deaths);
    scene->addChild(late);
    EXPECT_TRUE(late->isRunning()) << "added to a running parent";
    // Keeps the node readable after the scene lets go of it. Removal without cleanup still runs
    // onExit.
    late->retain();
    late->removeFromParentAndCleanup(false);
    EXPECT_FALSE(late->isRunning());
    EXPECT_EQ(late->exits, 1);
    late->release();
}

TEST(Node, BoundingBoxAndSpaceConversions) {
    engine::HeadlessHarness harness;
    Node* outer = Node::create();
    outer->setPosition(100, 50);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setContentSize(Size(40, 20));
    inner->setAnchorPoint(Vec2(0.5f, 0.5f));
    inner->setPosition(10, 10);
    outer->addChild(inner);
    // The anchor shifts the box by half its size: (10 - 20, 10 - 10) puts the corner at (-10, 0).
    EXPECT_EQ(inner->getBoundingBox(), Rect(-10, 0, 40, 20));
    // inner's (0,0) is outer's (-10,0), which is world (100-20, 50).
    EXPECT_EQ(inner->convertToWorldSpace(Vec2(0, 0)), Vec2(80, 50));
    const Vec2 back = inner->convertToNodeSpace(Vec2(80, 50));
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // Ignoring the anchor puts the bottom-left corner at the position.
    inner->setIgnoreAnchorPointForPosition(true);
    EXPECT_EQ(inner->getBoundingBox(), Rect(10, 10, 40, 20));
}

TEST(Node, OpacityMultipliesIntoChildren) {
    engine::HeadlessHarness harness;
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    // 128 * 128 / 255 is about 64.25, which is kept as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
}

TEST(Node, LayersAndScenesTakeTheDesignSizeAndIgnoreTheirAnchor) {
    engine::HeadlessHarness harness(Size(1080, 1920));
    auto* layer = engine::Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(480, 720));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 480, 720));
    layer->setIgnoreAnchorPointForPosition(false);
    // Now the anchor counts, and the unchanged box shows that it is the centre: 240 - 480/2 and
    // 360 - 720/2 are both 0.
    layer->setPosition(240, 360);
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 480, 720));
}

TEST(Node, RecursiveSearchAndDump) {
    engine::HeadlessHarness harness;
    auto* scene = engine::Scene::create();
    auto* layer = engine::ColorLayer::create(engine::Color4B(1, 2, 3, 4), 100, 50);
    layer->setName("veil");
    Node* deep = Node::create();
    deep->setName("btnGo");
    deep->setPosition(1.5f, 2);
    layer->addChild(deep, 3);
    scene->addChild(layer);
    EXPECT_EQ(engine::findNodeByName(scene, "btnGo"), deep);
    EXPECT_EQ(engine::findNodeByName(scene, "nothing"), nullptr);
    // The dump indents two spaces per level, prints whole coordinates without decimals (2) and
    // others with two (1.50), and shows z for the node at 3 but not for those at 0.
    EXPECT_EQ(engine::dumpNodeTree(scene),
              "Scene name=\"\" pos=(0,0) size=(480,720) visible=1 opacity=255\n"
              "  ColorLayer name=\"veil\" pos=(0,0) size=(100,50) visible=1 opacity=255 color=(1,2,3,4)\n"
              "    Node name=\"btnGo\" pos=(1.50,2) size=(0,0) z=3 visible=1 opacity=255\n");
}

}  // namespace
