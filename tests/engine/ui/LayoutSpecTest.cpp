/*
 * Checks the layout parser by giving it JSON text and comparing either the resulting tree of
 * WidgetSpec values or the error message. The helper wrap supplies the outer object with version
 * and root, and parse hands the bytes to parseLayout; cases about the outer object itself spell it
 * out by hand. Accepted input is pinned twice, once with the fields given and once with the
 * optional ones left out, and the other two tests pin refusals and the depth limit. Each test
 * keeps its own spec and error string, so no order between tests matters.
 */
#include "engine/ui/LayoutSpec.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine::ui;

namespace {

// The extent of the input is passed as a byte count, not marked by a terminator, so an empty
// string arrives as zero bytes.
bool parse(const std::string& text, WidgetSpec& root, std::string& error) {
    return parseLayout(text.data(), text.size(), root, error);
}

// The argument is pasted in unchecked, so a case can pass a root that is not a widget at all, such
// as "[]", and still get a correct outer object around it.
std::string wrap(const std::string& rootJson) {
    return R"({"layout": 1, "root": )" + rootJson + "}";
}

// The values differ from the defaults pinned in the next test, for example swallowTouches false
// against true and fontSize 18 against 20, so a field that the parser skipped would fail here.
TEST(LayoutSpecTest, ReadsEveryFieldOfEveryWidgetType) {
    const std::string file = wrap(R"({
        "type": "Panel", "name": "root", "size": [480, 720], "color": [10, 20, 30, 128],
        "image": "title.png", "touchEnabled": true, "swallowTouches": false,
        "children": [
          {"type": "Button", "name": "btnStart", "position": [240, 100], "anchor": [0, 1],
           "normal": "btnStart.png", "pressed": "btnStartOn.png", "disabled": "btnStartOff.png",
           "enabled": false, "zOrder": 3, "opacity": 127.6, "scale": 1.5, "visible": false},
          {"type": "ImageView", "name": "ImgTimeD1", "image": "0.png"},
          {"type": "Text", "name": "lblTips", "text": "ヒント hint", "font": "other.ttf", "fontSize": 18,
           "color": [1, 2, 3], "size": [300, 80], "hAlign": "center", "vAlign": "bottom"}
        ]})");
    WidgetSpec root;
    std::string error;
    // Stops the test on failure, because the checks below index into children that a refused file
    // would not have filled.
    ASSERT_TRUE(parse(file, root, error)) << error;

    EXPECT_EQ(root.kind, WidgetKind::Panel);
    EXPECT_EQ(root.name, "root");
    EXPECT_TRUE(root.hasSize);
    EXPECT_EQ(root.size, engine::Size(480, 720));
    // Must hold before the dereference below, which is undefined for an empty optional.
    ASSERT_TRUE(root.color.has_value());
    EXPECT_EQ(*root.color, engine::Color4B(10, 20, 30, 128));
    EXPECT_EQ(root.image, "title.png");
    EXPECT_TRUE(root.touchEnabled);
    EXPECT_FALSE(root.swallowTouches);
    ASSERT_EQ(root.children.size(), 3u);

    const WidgetSpec& button = root.children[0];
    EXPECT_EQ(button.kind, WidgetKind::Button);
    // The path joins the names from the root down with slashes. Error messages use the same form
    // to point at a widget.
    EXPECT_EQ(button.path, "root/btnStart");
    EXPECT_EQ(button.position, engine::Vec2(240, 100));
    EXPECT_EQ(button.anchor, engine::Vec2(0, 1));
    EXPECT_EQ(button.normal, "btnStart.png");
    EXPECT_EQ(button.pressed, "btnStartOn.png");
    EXPECT_EQ(button.disabled, "btnStartOff.png");
    EXPECT_FALSE(button.enabled);
    EXPECT_EQ(button.zOrder, 3);
    // The file says 127.6, so the value is rounded to the nearest whole number; cutting off the
    // fraction would give 127.
    EXPECT_EQ(button.opacity, 128);
    EXPECT_FLOAT_EQ(button.scale, 1.5f);
    EXPECT_FALSE(button.visible);

    const WidgetSpec& label = root.children[2];
    EXPECT_EQ(label.kind, WidgetKind::Text);
    EXPECT_EQ(label.text, "ヒント hint");
    EXPECT_EQ(label.font, "other.ttf");
    EXPECT_FLOAT_EQ(label.fontSize, 18);
    // For a Text the "color" field lands in textColor, whereas a Panel's lands in the optional
    // color. Three components are enough, and the missing alpha becomes 255.
    EXPECT_EQ(label.textColor, engine::Color4B(1, 2, 3, 255));
    EXPECT_EQ(label.size, engine::Size(300, 80));
    EXPECT_EQ(label.hAlign, TextHAlign::Center);
    EXPECT_EQ(label.vAlign, TextVAlign::Bottom);
}

// Each widget carries only what its type requires: size for the Panel, normal for the Button,
// image for the ImageView and nothing beyond the name for the Text. Two defaults vary by type: the
// anchor is (0, 0) for the Panel but (0.5, 0.5) for the Button, and touch is on for the Button but
// off for the Panel and the ImageView.
TEST(LayoutSpecTest, DefaultsDependOnTheType) {
    const std::string file = wrap(R"({"type": "Panel", "name": "root", "size": [10, 10], "children": [
        {"type": "Button", "name": "b", "normal": "n.png"},
        {"type": "ImageView", "name": "i", "image": "i.png"},
        {"type": "Text", "name": "t"}]})");
    WidgetSpec root;
    std::string error;
    ASSERT_TRUE(parse(file, root, error)) << error;

    EXPECT_EQ(root.anchor, engine::Vec2(0, 0));
    EXPECT_FALSE(root.touchEnabled);
    EXPECT_TRUE(root.swallowTouches);
    // An empty optional keeps "no colour given" apart from a colour that happens to be black or
    // fully transparent.
    EXPECT_FALSE(root.color.has_value());
    EXPECT_EQ(root.position, engine::Vec2(0, 0));
    EXPECT_TRUE(root.visible);
    EXPECT_EQ(root.opacity, 255);

    const WidgetSpec& button = root.children[0];
    EXPECT_EQ(button.anchor, engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(button.touchEnabled);
    EXPECT_TRUE(button.enabled);
    EXPECT_EQ(button.pressed, "");
    // The flag tells a size left out from one given as [0, 0].
    EXPECT_FALSE(button.hasSize);

    EXPECT_FALSE(root.children[1].touchEnabled);
    const WidgetSpec& label = root.children[2];
    EXPECT_EQ(label.text, "");
    EXPECT_EQ(label.font, "ipagp.ttf");
    EXPECT_FLOAT_EQ(label.fontSize, 20);
    EXPECT_EQ(label.textColor, engine::Color4B(255, 255, 255, 255));
    EXPECT_EQ(label.size, engine::Size(0, 0));
    EXPECT_EQ(label.hAlign, TextHAlign::Left);
    EXPECT_EQ(label.vAlign, TextVAlign::Top);
}

// The expected text is only a part of the message, so wording around it may change as long as the
// widget and the field stay named.
TEST(LayoutSpecTest, BrokenFilesAreRefusedWithAReasonNamingWidgetAndField) {
    struct Case {
        std::string file;
        std::string reason;  // a part of the message
    };
    // Has no braces, so a case can append one more field before closing the object. The fields
    // here are valid by themselves, which leaves the appended one as the cause of the refusal.
    const std::string panel = R"("type": "Panel", "name": "root", "size": [1, 1])";
    // Several values sit just past a rule: opacity 256 is one over the limit, 1e300 is a legal
    // JSON number but too large for a float, and 1 is not accepted for a boolean. A widget without
    // a name is reported by its parent's path and its zero-based index, so the second child
    // becomes 'root/children[1]'. The last case holds the byte 0xFF, which never occurs in UTF-8.
    const std::vector<Case> cases = {
        {"", "not valid JSON"},
        {"{\"layout\": 1, \"root\": {", "not valid JSON"},
        {wrap("{" + panel + "}") + " trailing", "not valid JSON"},
        {"[1, 2]", "not a JSON object"},
        {R"({"root": {)" + panel + "}}", "'layout'"},
        {R"({"layout": 2, "root": {)" + panel + "}}", "'layout' must be 1"},
        {R"({"layout": "1", "root": {)" + panel + "}}", "'layout' must be 1"},
        {R"({"layout": 1})", "'root'"},
        {wrap("[]"), "widget 'root' is not a JSON object"},
        {wrap(R"({"name": "root", "size": [1, 1]})"), "widget 'root' lacks the required field 'type'"},
        {wrap(R"({"type": "Layout", "name": "root"})"), "'type' has the unknown value \"Layout\""},
        {wrap(R"({"type": "Panel", "size": [1, 1]})"), "lacks the required field 'name'"},
        {wrap(R"({"type": "Panel", "name": 7, "size": [1, 1]})"), "'name' must be text"},
        {wrap(R"({"type": "Panel", "name": "root"})"), "widget 'root' lacks the required field 'size'"},
        {wrap(R"({"type": "Button", "name": "btnGo"})"), "widget 'btnGo' lacks the required field 'normal'"},
        {wrap(R"({"type": "Button", "name": "btnGo", "normal": ["a.png"]})"), "'normal' must be text"},
        {wrap(R"({"type": "ImageView", "name": "img"})"), "widget 'img' lacks the required field 'image'"},
        {wrap("{" + panel + R"(, "position": [1]})"), "'position' must be a pair of numbers"},
        {wrap("{" + panel + R"(, "position": {"x": 1, "y": 2}})"), "'position' must be a pair"},
        {wrap(R"({"type": "Panel", "name": "root", "size": [-1, 5]})"),
         "'size' must be a pair of numbers [w, h], not negative"},
        {wrap("{" + panel + R"(, "opacity": 256})"), "'opacity' must be a number from 0 to 255"},
        {wrap("{" + panel + R"(, "visible": 1})"), "'visible' must be true or false"},
        {wrap("{" + panel + R"(, "zOrder": 1.5})"), "'zOrder' must be an integer"},
        {wrap("{" + panel + R"(, "color": [1, 2]})"), "'color' must be [r, g, b]"},
        {wrap("{" + panel + R"(, "color": [1, 2, 300]})"), "'color' must be [r, g, b]"},
        {wrap("{" + panel + R"(, "scale": 1e300})"), "'scale' must be a number"},
        {wrap("{" + panel + R"(, "children": {}})"), "'children' must be an array"},
        {wrap("{" + panel + R"(, "children": [{"type": "Text", "name": "a"}, {"type": "Text"}]})"),
         "widget 'root/children[1]' lacks the required field 'name'"},
        {wrap("{" + panel + R"(, "children": [{"type": "Text", "name": "lbl", "hAlign": "middle"}]})"),
         "widget 'root/lbl' field 'hAlign' must be"},
        {wrap("{" + panel + R"(, "children": [{"type": "Text", "name": "lbl", "fontSize": 0}]})"),
         "'fontSize' must be"},
        {wrap("{" + panel + R"(, "children": [{"type": "Text", "name": "lbl", "font": ""}]})"), "'font' must name"},
        {wrap(std::string(R"({"type": "Text", "name": "x", "text": ")") + '\xff' + "\"}"), "not valid JSON"},
    };
    for (const Case& c : cases) {
        // All cases fail on the same lines below, so the file text is added to the failure output
        // to tell them apart.
        SCOPED_TRACE(c.file);
        WidgetSpec root;
        // Marks the spec before the call, so that a parser which cleared or filled its output
        // before accepting the whole file would be noticed.
        root.name = "untouched";
        // Declared inside the loop, so a message left by an earlier case cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(parse(c.file, root, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(root.name, "untouched");  // nothing half-read is handed out
    }
}

TEST(LayoutSpecTest, NestingIsLimited) {
    // Builds a chain of panels, each the only child of the one before; the innermost has an empty
    // children array. The root counts as the first level, so nested(2) is a root with one child.
    auto nested = [](int depth) {
        std::string json;
        for (int i = 0; i < depth; ++i) {
            json += R"({"type": "Panel", "name": "p", "size": [1, 1], "children": [)";
        }
        for (int i = 0; i < depth; ++i) {
            json += "]}";
        }
        return wrap(json);
    };
    WidgetSpec root;
    std::string error;
    // Tests both sides of the limit: exactly kMaxLayoutDepth levels are accepted and one more is
    // refused.
    EXPECT_TRUE(parse(nested(kMaxLayoutDepth), root, error)) << error;
    EXPECT_FALSE(parse(nested(kMaxLayoutDepth + 1), root, error));
    EXPECT_NE(error.find("nested more than"), std::string::npos) << error;
    // Deep JSON that is not widgets at all does not exhaust the stack either.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The brackets balance, so the text is not refused for being cut short. Only the refusal is
    // pinned here, not its message.
    EXPECT_FALSE(parse(wrap(deep), root, error));
}

}  // namespace
