/*
 * Checks how widgets are found by name, how they answer touches and which picture they show. The
 * harness injects touches at a point, the engine passes them to the widgets under that point, and
 * the listeners write to a PhaseLog or a local variable that the test compares at the end. A
 * widget must be on layer_ to be touched, and touches take effect at once, whereas a pixel check
 * needs a frame to run first. Touch points have y pointing up, while pixelAt counts rows from the
 * top; the two agree at the centre (240, 360), which many checks use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::Panel;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

const char* phaseName(TouchEventType t) {
    // Without a default branch a compiler can warn when a phase is added but not named here. The
    // "?" after the switch covers values outside the enumeration.
    switch (t) {
        case TouchEventType::Began:
            return "began";
        case TouchEventType::Moved:
            return "moved";
        case TouchEventType::Ended:
            return "ended";
        case TouchEventType::Cancelled:
            return "cancelled";
    }
    return "?";
}

// Records "name:phase" for every touch event of the widgets it is attached to.
struct PhaseLog {
    // One log may serve several widgets, and then it also records the order in which they were
    // told.
    std::vector<std::string> lines;
    void attach(Widget* widget) {
        // The listener keeps a pointer to this log, so the log must stay in place for as long as
        // an attached widget can still be touched.
        widget->setTouchEventListener([this](Widget* sender, TouchEventType type) {
            lines.push_back(sender->getName() + ":" + phaseName(type));
        });
    }
};

// A button of the test frames ("n.png" 100 x 50) centred at (240, 360).
Button* centredButton(const std::string& name = "btnOk") {
    // Centred there, the button covers x 190 to 290 and y 335 to 385. The tests choose their
    // points inside and outside these edges.
    Button* button = Button::create("n.png", "p.png", "d.png");
    button->setName(name);
    button->setPosition(240, 360);
    return button;
}

// The tree is root with frame, plain and twin, where frame holds close and plain holds deep. It is
// never put on the layer, so the search depends only on the parent and child links.
TEST_F(WidgetTest, SearchByNameFindsWidgetsAnywhereBelowAnyWidget) {
    Panel* root = Panel::create(Size(480, 720));
    root->setName("root");
    Panel* frame = Panel::create(Size(200, 200));
    frame->setName("frame");
    Button* close = centredButton("btnClose");
    Node* plain = Node::create();  // e.g. a game layer inside the layout
    ImageView* deep = ImageView::create("wide.png");
    deep->setName("imgDeep");
    ImageView* twin = ImageView::create("wide.png");
    twin->setName("btnClose");  // a later namesake in drawing order
    root->addChild(frame);
    frame->addChild(close);
    root->addChild(plain);
    plain->addChild(deep);
    root->addChild(twin);

    // The search includes the widget it starts from.
    EXPECT_EQ(root->findWidget("root"), root);
    // Two widgets carry this name. The one under frame wins, because frame was added before twin
    // and so comes first in drawing order.
    EXPECT_EQ(root->findWidget("btnClose"), close);
    // The search passes through a plain Node, although that node is no widget and can never be a
    // result itself.
    EXPECT_EQ(root->findWidget("imgDeep"), deep);
    EXPECT_EQ(frame->findWidget("btnClose"), close);
    EXPECT_EQ(frame->findWidget("imgDeep"), nullptr);  // not below frame
    EXPECT_EQ(close->findWidget("btnClose"), close);
    EXPECT_EQ(root->findWidget("btnMissing"), nullptr);
    EXPECT_EQ(root->findWidget<Button>("btnClose"), close);
    EXPECT_EQ(root->findWidget<Button>("imgDeep"), nullptr);  // there, but not a button
    EXPECT_EQ(root->findWidget<ImageView>("imgDeep"), deep);
}

TEST_F(WidgetTest, ButtonTapGivesBeganThenEndedAndShowsThePressedLookWhileHeld) {
    Button* button = centredButton();
    layer_->addChild(button);
    PhaseLog log;
    log.attach(button);
    harness_->runFrames(1);
    EXPECT_EQ(harness_->pixelAt(240, 360), kRed);

    harness_->touchBegan(Vec2(250, 370));
    // The highlight is already set when the touch arrives; the frame is run for the pixel check.
    harness_->runFrames(1);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getShownFrameName(), "p.png");
    EXPECT_EQ(harness_->pixelAt(240, 360), kGreen);

    harness_->touchMoved(Vec2(280, 380));  // still on the button
    harness_->touchEnded(Vec2(280, 380));
    harness_->runFrames(1);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(harness_->pixelAt(240, 360), kRed);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"btnOk:began", "btnOk:moved", "btnOk:ended"}));
}

// With the right edge at 290, the move to 285 is still inside and reported as moved, while the one
// to 400 is reported as cancelled right away and not only when the finger lifts.
TEST_F(WidgetTest, SlidingOffTheButtonCancelsAndNothingFollows) {
    Button* button = centredButton();
    layer_->addChild(button);
    PhaseLog log;
    log.attach(button);

    harness_->touchBegan(Vec2(240, 360));
    harness_->touchMoved(Vec2(285, 360));
    harness_->touchMoved(Vec2(400, 360));  // off the right edge (x > 290)
    EXPECT_FALSE(button->isHighlighted());
    harness_->touchMoved(Vec2(240, 360));  // back on: the touch stays cancelled
    harness_->touchEnded(Vec2(240, 360));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"btnOk:began", "btnOk:moved", "btnOk:cancelled"}));
    EXPECT_EQ(button->getShownFrameName(), "n.png");

    // The next touch starts afresh; a system cancel reaches the handler too.
    log.lines.clear();
    harness_->touchBegan(Vec2(240, 360));
    harness_->touchCancelled(Vec2(240, 360));
    // A tap is a touch that begins and ends without moving, so it adds began and ended but no
    // moved.
    harness_->tap(Vec2(240, 360));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"btnOk:began", "btnOk:cancelled", "btnOk:began", "btnOk:ended"}));
}

TEST_F(WidgetTest, ClickListenerHearsOnlyTouchesThatEndOnTheWidget) {
    Button* button = centredButton();
    layer_->addChild(button);
    std::vector<engine::ui::Widget*> clicks;
    // Collecting the senders checks both how often the listener runs and which widget it is given.
    button->setClickListener([&](engine::ui::Widget* sender) { clicks.push_back(sender); });

    harness_->touchBegan(Vec2(240, 360));
    harness_->touchMoved(Vec2(250, 360));
    EXPECT_TRUE(clicks.empty()) << "began and moved are not clicks";
    harness_->touchEnded(Vec2(250, 360));
    EXPECT_EQ(clicks, (std::vector<engine::ui::Widget*>{button}));

    harness_->touchBegan(Vec2(240, 360));
    harness_->touchMoved(Vec2(400, 360));  // slid off: cancelled
    harness_->touchEnded(Vec2(400, 360));
    harness_->touchBegan(Vec2(240, 360));
    harness_->touchCancelled(Vec2(240, 360));
    EXPECT_EQ(clicks.size(), 1u) << "a cancelled touch is no click";

    button->setClickListener(nullptr);
    harness_->tap(Vec2(240, 360));
    EXPECT_EQ(clicks.size(), 1u) << "an empty handler removes the listener";
}

// Each unclaimed tap must leave no trace, so the log at the end holds just the one tap on the
// corner. The button is switched off in two separate ways, by touch and by visibility, and each is
// undone before the next tap so that only one applies at a time.
TEST_F(WidgetTest, TouchesOutsideTheBoundsOrOnUntouchableButtonsAreNotClaimed) {
    Button* button = centredButton();
    layer_->addChild(button);
    PhaseLog log;
    log.attach(button);

    harness_->tap(Vec2(240, 390));  // above the top edge (y > 385)
    harness_->tap(Vec2(189, 360));  // left of the left edge
    // This only stops touches. It is separate from setEnabled, which also changes the look, as the
    // next test shows.
    button->setTouchEnabled(false);
    harness_->tap(Vec2(240, 360));
    button->setTouchEnabled(true);
    button->setVisible(false);
    harness_->tap(Vec2(240, 360));
    button->setVisible(true);
    harness_->tap(Vec2(290, 385));  // the corner counts as inside
    EXPECT_EQ(log.lines, (std::vector<std::string>{"btnOk:began", "btnOk:ended"}));
}

TEST_F(WidgetTest, DisabledButtonShowsItsDisabledLookAndLetsTouchesThrough) {
    Button* button = centredButton();
    layer_->addChild(button);
    PhaseLog log;
    log.attach(button);
    int behind = 0;
    auto* back = TouchListener::create();
    back->onTouchBegan = [&](Touch*, Event*) {
        ++behind;
        // Returning true claims the touch, so this listener stands for anything behind the button
        // that would react to it.
        return true;
    };
    // Listeners tied to nodes are asked from the front of the scene to the back. The button is a
    // child drawn over layer_, so it gets the touch first and this listener only sees what the
    // button lets through.
    EventDispatcher::getInstance()->addListenerWithSceneGraphPriority(back, layer_);

    button->setEnabled(false);
    harness_->tap(Vec2(240, 360));
    harness_->runFrames(1);
    EXPECT_EQ(button->getShownFrameName(), "d.png");
    EXPECT_EQ(harness_->pixelAt(240, 360), kGrey);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(behind, 1);

    // Without a disabled frame the normal look stays.
    button->loadTextures("n.png", "p.png", "");
    // The button is still disabled here, and the change shows at once without running a frame.
    EXPECT_EQ(button->getShownFrameName(), "n.png");
    button->setEnabled(true);
    harness_->tap(Vec2(240, 360));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"btnOk:began", "btnOk:ended"}));
    EXPECT_EQ(behind, 1);  // the enabled button swallowed it
}

TEST_F(WidgetTest, SwallowingHidesTouchesFromEverythingBehind) {
    // A full-screen veil in front of a button: the pop-up pattern.
    Button* button = centredButton("btnBehind");
    layer_->addChild(button);
    Panel* veil = Panel::create(Size(480, 720));
    veil->setName("veil");
    veil->setBackgroundColor(Color4B(0, 0, 0, 128));
    // Added after the button, the veil is drawn over it and is therefore asked first.
    layer_->addChild(veil);
    PhaseLog log;
    log.attach(button);
    log.attach(veil);

    harness_->tap(Vec2(240, 360));  // the veil is not touch-enabled: the button gets it
    veil->setTouchEnabled(true);
    harness_->tap(Vec2(240, 360));  // now the veil claims and swallows it
    veil->setSwallowTouches(false);
    harness_->tap(Vec2(240, 360));  // both hear it, the front one first
    // The first two taps reach one widget each and give two lines each. In the third, a phase goes
    // to both widgets before the next phase starts: both begans, then both endeds.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"btnBehind:began", "btnBehind:ended", "veil:began", "veil:ended",
                                                   "veil:began", "btnBehind:began", "veil:ended", "btnBehind:ended"}));
}

TEST_F(WidgetTest, APopUpRemovedWithoutCleanupWorksAgainWhenAddedBack) {
    Panel* popup = Panel::create(Size(480, 720));
    popup->setTouchEnabled(true);
    // Taking the pop-up off the layer drops the layer's reference; without this one it could be
    // freed between two rounds.
    popup->retain();  // the screen's own reference, as pop-up members keep
    Button* ok = centredButton();
    popup->addChild(ok);
    PhaseLog log;
    log.attach(ok);

    for (int shown = 0; shown < 3; ++shown) {
        layer_->addChild(popup, 1000);
        harness_->runFrames(1);
        harness_->tap(Vec2(240, 360));
        // A finger still down when the pop-up goes is forgotten, not stuck.
        harness_->touchBegan(Vec2(240, 360));
        // Passing false leaves the listeners registered, so the button answers again in the next
        // round without being set up anew.
        popup->removeFromParentAndCleanup(false);
        harness_->touchEnded(Vec2(240, 360));
        harness_->tap(Vec2(240, 360));  // hidden: nobody answers
    }
    // Each of the three rounds gives began and ended from the tap, then a began from the finger
    // left down. Removing the pop-up reports no cancelled, and the later end and tap add nothing,
    // which makes 3 x 3 = 9 lines.
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"btnOk:began", "btnOk:ended", "btnOk:began", "btnOk:began", "btnOk:ended",
                                        "btnOk:began", "btnOk:began", "btnOk:ended", "btnOk:began"}));
    // Balances the retain above, now that no parent holds the pop-up any more.
    popup->release();
}

TEST_F(WidgetTest, AHandlerMayRemoveTheLayerThatHoldsItsButton) {
    Layer* help = Layer::create();
    Button* close = centredButton("btnClose");
    help->addChild(close);
    layer_->addChild(help);
    int closed = 0;
    // Removes the layer while the button's own event is still being delivered, so the button and
    // this handler have to stay alive until the call returns.
    close->setTouchEventListener([&closed, help](Widget*, TouchEventType type) {
        if (type == TouchEventType::Ended) {
            ++closed;
            help->removeFromParent();  // releases the layer and the button
        }
    });
    harness_->tap(Vec2(240, 360));
    // Lets the engine finish what it puts off to the end of a frame, so that the second tap meets
    // a scene without the button.
    harness_->runFrames(2);
    harness_->tap(Vec2(240, 360));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
}

TEST_F(WidgetTest, ImageViewShowsAFrameAndTakesItsSize) {
    ImageView* digit = ImageView::create("n.png");
    digit->setPosition(100, 100);
    layer_->addChild(digit);
    EXPECT_EQ(digit->getContentSize(), Size(100, 50));
    EXPECT_EQ(digit->getFrameName(), "n.png");

    ASSERT_TRUE(digit->loadTexture("wide.png"));
    harness_->runFrames(1);
    EXPECT_EQ(digit->getContentSize(), Size(160, 40));
    // The wide frame covers x 20 to 180 around 100, while the old one covered only 50 to 150.
    // Column 175 is therefore blue only if the picture really grew. The row is flipped, since
    // pixelAt counts from the top.
    EXPECT_EQ(harness_->pixelAt(100 + 75, 720 - 100), kBlue);

    // Forgets earlier messages, so the count below belongs to this load alone.
    logLines_.clear();
    EXPECT_FALSE(digit->loadTexture("7.png"));
    EXPECT_EQ(logLinesWith("7.png"), 1);
    // A failed load takes away the former picture instead of leaving it in place.
    EXPECT_EQ(digit->getFrameName(), "");
    harness_->runFrames(1);
    EXPECT_NE(harness_->pixelAt(100 + 75, 720 - 100), kBlue);  // no picture any more
}

TEST_F(WidgetTest, ButtonWithMissingFramesLogsEachAndKeepsWorking) {
    Button* button = Button::create("gone.png", "alsoGone.png", "");
    // The search is case-sensitive, so "alsoGone.png" does not match "gone.png" and each name is
    // counted once.
    EXPECT_EQ(logLinesWith("gone.png"), 1);
    EXPECT_EQ(logLinesWith("alsoGone.png"), 1);
    EXPECT_EQ(button->getShownFrameName(), "");
    EXPECT_EQ(button->getContentSize(), Size(0, 0));
    button->loadTextures("n.png", "", "");
    // The size follows the newly loaded normal frame, so a button that started out empty can be
    // touched afterwards.
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
    button->setPosition(240, 360);
    layer_->addChild(button);
    harness_->touchBegan(Vec2(240, 360));
    EXPECT_EQ(button->getShownFrameName(), "n.png");  // no pressed look: the normal one
    harness_->touchEnded(Vec2(240, 360));
}

}  // namespace
