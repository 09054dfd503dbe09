/*
 * Checks text labels by drawing them and measuring the red pixels of the captured frame, next to
 * the sizes the labels report themselves. The usual path is redLabel, then adding the label to the
 * fixture's layer, then drawAndMeasure, which draws a frame and passes the capture to redInk.
 * Labels are placed with y pointing up while ink is measured from the top, so expected rows are
 * flipped as 720 - y. Glyph shapes belong to the font, hence ranges and tolerances in place of
 * exact ink positions. VisibleTextPart needs no engine, as it calls a free function on plain
 * strings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRenderer.h"

using namespace engine;
using engine::ui::Text;
using engine::ui::TextHAlign;
using engine::ui::TextVAlign;

namespace {

// Bounds, in frame pixels from the top-left, of the pixels that look red.
struct Ink {
    // The start values lie beyond any real pixel on the wrong side, so the first red pixel
    // replaces all four. Without ink they stay as they are and width() is hugely negative, so
    // check count before trusting the bounds.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
    // Both ends are included: ink from column 3 to column 5 is 3 wide.
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// Scans the whole frame, so anything else red on screen counts too; keep one red label visible at
// a time.
Ink redInk(const Image* frame) {
    Ink ink;
    for (int y = 0; y < frame->getHeight(); ++y) {
        for (int x = 0; x < frame->getWidth(); ++x) {
            uint32_t p = frame->getPixel(x, y);
            // Red sits in the top byte, then green, then blue; the lowest byte is not looked at.
            // 0xFF0000FF gives 255, 0, 0.
            int r = static_cast<int>(p >> 24), g = static_cast<int>((p >> 16) & 0xFF),
                b = static_cast<int>((p >> 8) & 0xFF);
            // Smoothed glyph edges are only partly red. Over black, a pixel at 128 is left out and
            // one at 129 counts, so the bounds follow the solid part of the glyphs.
            if (r > 128 && g < 64 && b < 64) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
        }
    }
    return ink;
}

// Full red at full opacity is what redInk looks for. No reference is taken here, so a test that
// moves the label between parents has to retain it meanwhile.
Text* redLabel(const std::string& text, float size = 24) {
    Text* label = Text::create(text, Text::kDefaultFont, size);
    label->setTextColor(Color4B(255, 0, 0, 255));
    return label;
}

class TextTest : public WidgetTest {
protected:
    // The frame has to run before the capture, otherwise changes made since the last drawing would
    // not be in the picture.
    Ink drawAndMeasure() {
        harness_->runFrames(1);
        return redInk(harness_->capture());
    }
};

TEST_F(TextTest, DrawsLatinAndJapaneseInItsColourSizedToTheText) {
    Text* label = redLabel("Slide スライド 漢字", 32);
    label->setPosition(240, 360);
    layer_->addChild(label);
    const Size size = label->getContentSize();
    EXPECT_GT(size.width, 150);
    EXPECT_GT(size.height, 28);
    EXPECT_LT(size.height, 60);

    Ink ink = drawAndMeasure();
    // Asserted first because the bounds mean nothing without ink.
    ASSERT_GT(ink.count, 300);
    // Centred on (240, 360): the ink lies inside the label's box.
    EXPECT_GE(ink.left, 240 - size.width / 2 - 1);
    EXPECT_LE(ink.right, 240 + size.width / 2 + 1);
    // No flip is needed here: 360 is the middle of the 720 high frame, so it is the same row from
    // either end. The extra 1 allows for edges that fall between pixels.
    EXPECT_GE(ink.top, 360 - size.height / 2 - 1);
    EXPECT_LE(ink.bottom, 360 + size.height / 2 + 1);
    // Guards against a box much wider than the text it holds.
    EXPECT_GT(ink.width(), size.width * 0.8);
}

TEST_F(TextTest, WrapsEnglishAtSpacesAndJapaneseBetweenCharacters) {
    // Never added to the layer: the label can be measured without being drawn, and it gives the
    // height of one line for comparison.
    Text* oneLine = redLabel("one two three four five six");
    const float lineHeight = oneLine->getTextSize().height;
    ASSERT_GT(lineHeight, 0);

    struct Case {
        const char* text;
    };
    // The second sentence has no spaces, so it can only become narrower by breaking between
    // characters.
    for (Case c : {Case{"one two three four five six"}, Case{"タイルを動かしてブロックを出口まで運びましょう"}}) {
        SCOPED_TRACE(c.text);
        Text* wrapped = redLabel(c.text);
        // A width of 120 turns wrapping on, while the height of 0 sets no limit, so every line
        // counts towards the measured height.
        wrapped->setTextAreaSize(Size(120, 0));
        const Size text = wrapped->getTextSize();
        // The factor 2.5 leaves some slack for line spacing, yet two lines would still fall short.
        EXPECT_GE(text.height, 2.5f * lineHeight);  // at least three lines
        EXPECT_LE(text.width, 121);
    }
}

TEST_F(TextTest, TextChangesAtRunTime) {
    Text* label = redLabel("7");
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(10, 10);
    layer_->addChild(label);
    const float narrow = label->getContentSize().width;
    Ink first = drawAndMeasure();

    label->setText("7777777");
    // Seven equal glyphs should come to about seven times the width of one; 5 leaves room for the
    // spacing around them.
    EXPECT_GT(label->getContentSize().width, 5 * narrow);
    Ink second = drawAndMeasure();
    EXPECT_GT(second.width(), 5 * first.width());

    label->setText("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    // No ink at all shows that the picture of the former text is gone, not just that the reported
    // size is zero.
    EXPECT_EQ(drawAndMeasure().count, 0);
    EXPECT_EQ(label->getDumpDetails(), "text=\"\"");
}

TEST_F(TextTest, AlignsTheTextInsideItsArea) {
    struct Case {
        TextHAlign h;
        TextVAlign v;
        bool right;   // ink in the right half of the area
        bool bottom;  // ink in the bottom half
    };
    for (Case c : {Case{TextHAlign::Left, TextVAlign::Top, false, false},
                   Case{TextHAlign::Right, TextVAlign::Bottom, true, true},
                   Case{TextHAlign::Center, TextVAlign::Center, false, false}}) {
        Text* label = redLabel("ok");
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(40, 200);  // the area spans x 40..440, frame y 420..520 (top-left origin)
        label->setTextAreaSize(Size(400, 100));
        label->setTextHorizontalAlignment(c.h);
        label->setTextVerticalAlignment(c.v);
        layer_->addChild(label);
        // Once an area is set, the content size is the area and no longer the extent of the text.
        EXPECT_EQ(label->getContentSize(), Size(400, 100));
        Ink ink = drawAndMeasure();
        ASSERT_GT(ink.count, 20);
        // The centre of the area is x (40 + 440) / 2 = 240 and y (420 + 520) / 2 = 470. The case's
        // two flags are not read in this branch. Vertically the tolerance is wider, since the ink
        // of "ok" need not sit in the middle of its line.
        if (c.h == TextHAlign::Center) {
            EXPECT_NEAR((ink.left + ink.right) / 2.0, 240, 4);
            EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 470, 6);
        } else {
            // Comparing two booleans checks both directions: right-aligned ink must start past the
            // middle and left-aligned ink must not.
            EXPECT_EQ(ink.left > 240, c.right);
            EXPECT_EQ(ink.top > 470, c.bottom);
        }
        EXPECT_GE(ink.left, 40);
        EXPECT_LE(ink.right, 440);
        EXPECT_GE(ink.top, 420);
        EXPECT_LE(ink.bottom, 520);
        // Clears the layer for the next case, whose ink would otherwise be mixed with this one.
        label->removeFromParent();
    }
}

TEST_F(TextTest, TextBeyondTheAreaIsCutOff) {
    Text* label = redLabel("line one\nline two\nline three\nline four\nline five");
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(40, 300);
    label->setTextAreaSize(Size(300, 40));  // room for about one line
    layer_->addChild(label);
    Ink ink = drawAndMeasure();
    ASSERT_GT(ink.count, 20);
    // The area spans y 300 to 340 upwards, which is rows 380 to 420 from the top. Ink below row
    // 420 would belong to lines that should have been cut.
    EXPECT_GE(ink.top, 720 - 340);
    EXPECT_LE(ink.bottom, 720 - 300);
}

TEST_F(TextTest, ALongTextIsLaidOutOnlyAsFarAsItsAreaShows) {
    // A tips label fed a whole web page, or garbage: only the lines that can
    // show in its 336 x 330 area are laid out (laying out all of it would stall
    // the frame), and what shows is what the full text would show.
    std::string page;
    for (int i = 0; i < 2000; ++i) {
        page += "<p>line " + std::to_string(i) + " of a page that is far too long</p>\n";
    }
    std::string garbage;
    // A fixed seed gives the same bytes on every run, and unsigned arithmetic wraps around by
    // definition, so the overflow is harmless.
    unsigned x = 12345;
    for (int i = 0; i < 50000; ++i) {
        x = x * 1103515245u + 12345u;
        // Yields 1 to 255 and never 0. Line breaks and byte sequences that are not valid UTF-8 are
        // part of the mix.
        garbage += static_cast<char>((x >> 16) % 255 + 1);
    }
    std::string firstLines;
    // Forty lines of 20-unit text come to about 800 units, well past the 330 of the area, so this
    // shorter text also fills it completely.
    for (int i = 0; i < 40; ++i) {
        firstLines += "<p>line " + std::to_string(i) + " of a page that is far too long</p>\n";
    }
    std::vector<Image*> frames;
    // The order fixes the indices used below: frames[0] is the page, frames[1] the garbage and
    // frames[2] the first lines.
    for (const std::string* text : {&page, &garbage, &firstLines}) {
        Text* label = redLabel("", 20);  // as the layout reader builds it: area first, text later
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(72, 187);
        label->setTextAreaSize(Size(336, 330));
        label->setText(*text);
        layer_->addChild(label);
        harness_->runFrames(1);
        // All of it would be tens of thousands of units high.
        EXPECT_LE(label->getTextSize().height, 330 * 10) << text->size() << " bytes laid out far past the area";
        // The lower bound catches cutting too much: the lines kept must still fill the area.
        EXPECT_GE(label->getTextSize().height, 330);
        frames.push_back(harness_->capture());
        // The images are compared after further frames have run, so the test holds its own
        // reference to each; the last loop gives them back.
        frames.back()->retain();
        label->removeFromParent();
    }
    EXPECT_TRUE(
        std::equal(frames[0]->getData(), frames[0]->getData() + frames[0]->getDataLength(), frames[2]->getData()))
        << "the page shows exactly its first lines";
    EXPECT_GT(redInk(frames[1]).count, 1000) << "garbage shows as glyphs";
    for (Image* frame : frames) {
        frame->release();
    }
}

TEST(VisibleTextPart, KeepsWhatTheLinesOfTheAreaCanHold) {
    // Lines 10 pixels apart in 15 pixels: two lines; glyphs of a 10-pixel font
    // at least 1 pixel wide in 10 pixels: 11 per line.
    struct Case {
        std::string text;
        std::string kept;
    };
    const std::string japanese = [] {
        std::string t;
        for (int i = 0; i < 30; ++i) {
            // This character takes three bytes in UTF-8, so a cut by bytes alone could split it.
            t += "\u3042";
        }
        return t;
    }();
    // With two lines of 11 glyphs, 100 x's are cut to 22. After "abc" and its line break only one
    // line is left, hence 11 more. A break that would open a third line is dropped, so
    // "\n\n\nlate" keeps a single "\n". The Japanese text keeps 22 characters of 3 bytes, and the
    // stray bytes stop at 22 x 4 = 88, four being the longest UTF-8 character.
    const Case cases[] = {
        {"", ""},
        {"short", "short"},
        {"a\nb\nc\nd", "a\nb"},
        {"\n\n\nlate", "\n"},
        {std::string(100, 'x'), std::string(22, 'x')},
        {"abc\n" + std::string(100, 'x'), "abc\n" + std::string(11, 'x')},
        {japanese, japanese.substr(0, 22 * 3)},
        {std::string(200, '\x80'), std::string(88, '\x80')},  // stray continuation bytes: capped by bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ui::visibleTextPart(c.text, 10, 10, 10, 15), c.kept) << c.text;
    }
    EXPECT_EQ(engine::ui::visibleTextPart("a\nb\nc", 10, 10, 0, 15), "a\nb\nc") << "no wrapping: all of it";
    EXPECT_EQ(engine::ui::visibleTextPart("a\nb\nc", 10, 10, 10, 0), "a\nb\nc") << "no area height: all of it";
}

TEST_F(TextTest, RendersAtTheScaleItIsShownAt) {
    // Replaces the harness and the layer, so it has to come before anything is added to layer_.
    startEngine(Size(720, 1080));  // 1.5 frame pixels per design unit
    Text* label = redLabel("Crisp 文字", 20);
    label->setPosition(240, 360);
    layer_->addChild(label);
    Ink direct = drawAndMeasure();
    EXPECT_FLOAT_EQ(label->getRenderedPixelScale(), 1.5f);

    // Inside a node scaled down (a content layer), it re-renders for that scale.
    Node* content = Node::create();
    content->setScale(0.5f);
    // Removing the label drops the parent's reference, so the test holds one until the new parent
    // has taken over.
    label->retain();
    label->removeFromParent();
    content->addChild(label);
    label->release();
    layer_->addChild(content);
    // Keeps the label in the middle of the screen: 120 + 0.5 x 240 = 240 and 180 + 0.5 x 360 =
    // 360.
    content->setPosition(120, 180);
    Ink scaled = drawAndMeasure();
    // The node's scale multiplies the screen's: 0.5 x 1.5 = 0.75.
    EXPECT_FLOAT_EQ(label->getRenderedPixelScale(), 0.75f);
    EXPECT_NEAR(scaled.height(), direct.height() / 2.0, 3);
    EXPECT_GT(direct.height(), 20);  // about 30 pixels of 20-unit text at 1.5
}

TEST_F(TextTest, AMissingFontLogsOnceAndShowsNothing) {
    Text* label = Text::create("hello", "no-such-font.ttf", 20);
    // Gives the label a second occasion to look for the font, and the two frames below give more;
    // still only one line may be logged.
    label->setText("hello again");
    label->setPosition(240, 360);
    layer_->addChild(label);
    harness_->runFrames(2);
    EXPECT_EQ(logLinesWith("no-such-font.ttf"), 1);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

}  // namespace
