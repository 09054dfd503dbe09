/*
 * Builds a tree of widgets and serialises it as JSON with rapidjson. The factories set the type
 * and the fields it needs, the chained setters fill in optional ones, and add moves children into
 * their parent. fileText then wraps the root in a small header object and writeWidget recurses
 * through the tree. The type string decides which extra keys are written, so it must match the
 * fields a factory has set.
 */
#include "Widget.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cmath>

namespace layout {

namespace {

// Writes whole values without a decimal part: 240.0 becomes 240, while 67.5 stays a double. The
// 1e9 bound keeps the cast within int.
template <typename W>
void number(W& w, double v) {
    if (std::floor(v) == v && std::fabs(v) < 1e9) {
        w.Int(static_cast<int>(v));
    } else {
        w.Double(v);
    }
}

template <typename W>
void pair(W& w, const char* key, const std::array<double, 2>& v) {
    w.Key(key);
    w.StartArray();
    number(w, v[0]);
    number(w, v[1]);
    w.EndArray();
}

template <typename W>
void text(W& w, const char* key, const std::string& v) {
    w.Key(key);
    w.String(v.c_str(), static_cast<rapidjson::SizeType>(v.size()));
}

}  // namespace

// Emits exactly one JSON object, so the caller must have written a key or be inside an array. Key
// order is fixed by the code, which keeps the output stable for the same tree.
template <typename W>
void writeWidget(W& w, const Widget& x) {
    w.StartObject();
    text(w, "type", x.type_);
    text(w, "name", x.name_);
    // Optional fields are tested for presence, not value: a zOrder of 0 or a touchEnabled of false
    // is still written if it was set, and an unset field leaves no key.
    if (x.position_)
        pair(w, "position", *x.position_);
    if (x.anchor_)
        pair(w, "anchor", *x.anchor_);
    if (x.size_)
        pair(w, "size", *x.size_);
    if (x.scale_) {
        w.Key("scale");
        number(w, *x.scale_);
    }
    if (x.zOrder_) {
        w.Key("zOrder");
        w.Int(*x.zOrder_);
    }
    if (x.touchEnabled_) {
        w.Key("touchEnabled");
        w.Bool(*x.touchEnabled_);
    }
    if (x.color_) {
        w.Key("color");
        w.StartArray();
        for (int c : *x.color_) w.Int(c);
        w.EndArray();
    }
    if (!x.image_.empty())
        text(w, "image", x.image_);
    if (x.type_ == "Button") {
        text(w, "normal", x.normal_);
        text(w, "pressed", x.pressed_);
        text(w, "disabled", "");
    }
    if (x.type_ == "Text") {
        text(w, "text", x.text_);
        w.Key("fontSize");
        // Dereferenced without a test because Widget::text, which sets this type, also sets the
        // font size.
        number(w, *x.fontSize_);
        if (!x.hAlign_.empty())
            text(w, "hAlign", x.hAlign_);
        if (!x.vAlign_.empty())
            text(w, "vAlign", x.vAlign_);
    }
    if (!x.children_.empty()) {
        w.Key("children");
        w.StartArray();
        // Children are written in the order they were added.
        for (const auto& c : x.children_) writeWidget(w, c);
        w.EndArray();
    }
    w.EndObject();
}

Widget Widget::panel(const std::string& name, double w, double h) {
    Widget x;
    x.type_ = "Panel";
    x.name_ = name;
    x.size_ = {{w, h}};
    return x;
}

Widget Widget::veil(const std::string& name, const Color& color) {
    // The setters return a reference to the temporary panel, which is copied into root before the
    // temporary ends.
    Widget root = panel(name, 480, 720).color(color).touchEnabled(true);
    // On screens that are not 2:3 the game shows bars beside the design area;
    // four panels of the same colour around it carry the veil into them.
    const double m = 480, n = 720;  // wide enough for any phone's bars
    // With positions read as bottom-left corners, the top panel covers x -480 to 960 and y 720 to
    // 1440, and the bottom one y -720 to 0. The side panels keep to y 0 to 720, so no two overlap
    // and the translucent colour is not laid down twice.
    root.add(panel("veilTop", 480 + 2 * m, n).at(-m, 720).color(color));
    root.add(panel("veilBottom", 480 + 2 * m, n).at(-m, -n).color(color));
    root.add(panel("veilLeft", m, 720).at(-m, 0).color(color));
    root.add(panel("veilRight", m, 720).at(480, 0).color(color));
    return root;
}

Widget Widget::button(const std::string& name, const std::string& normal, const std::string& pressed) {
    Widget x;
    x.type_ = "Button";
    x.name_ = name;
    x.normal_ = normal;
    x.pressed_ = pressed;
    return x;
}

Widget Widget::image(const std::string& name, const std::string& frame) {
    Widget x;
    x.type_ = "ImageView";
    x.name_ = name;
    x.image_ = frame;
    return x;
}

Widget Widget::text(const std::string& name, const std::string& text, double fontSize, const Color& color) {
    Widget x;
    x.type_ = "Text";
    x.name_ = name;
    x.text_ = text;
    x.fontSize_ = fontSize;
    x.color_ = color;
    return x;
}

Widget& Widget::at(double x, double y) {
    position_ = {{x, y}};
    return *this;
}
Widget& Widget::anchor(double ax, double ay) {
    anchor_ = {{ax, ay}};
    return *this;
}
Widget& Widget::size(double w, double h) {
    size_ = {{w, h}};
    return *this;
}
Widget& Widget::color(const Color& c) {
    color_ = c;
    return *this;
}
Widget& Widget::scale(double s) {
    scale_ = s;
    return *this;
}
Widget& Widget::zOrder(int z) {
    zOrder_ = z;
    return *this;
}
Widget& Widget::touchEnabled(bool on) {
    touchEnabled_ = on;
    return *this;
}
Widget& Widget::align(const std::string& h, const std::string& v) {
    hAlign_ = h;
    vAlign_ = v;
    return *this;
}
// Takes the child by value and moves it in, so later changes to the caller's own copy do not reach
// the tree.
Widget& Widget::add(Widget child) {
    children_.push_back(std::move(child));
    return *this;
}

// Appends picture names depth first, each widget before its children. Names used twice appear
// twice, and out is not cleared.
void Widget::frames(std::vector<std::string>& out) const {
    for (const auto* f : {&image_, &normal_, &pressed_})
        if (!f->empty())
            out.push_back(*f);
    for (const auto& c : children_) c.frames(out);
}

std::string Widget::fileText() const {
    rapidjson::StringBuffer buf;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buf);
    w.SetIndent(' ', 2);
    // Keeps short arrays such as a position on one line instead of one number per line.
    w.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    w.StartObject();
    w.Key("layout");
    w.Int(1);
    w.Key("root");
    writeWidget(w, *this);
    w.EndObject();
    return std::string(buf.GetString(), buf.GetSize()) + "\n";
}

}  // namespace layout
