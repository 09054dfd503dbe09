#pragma once
// A widget of a layout file (engine/docs/layout-format.md) and its JSON form.
// Built with short chained calls:
//   Widget::button("btnGo", "btnGo.png", "btnGoOn.png").at(240, 200)

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace layout {

using Color = std::array<int, 4>;

class Widget {
public:
    // A rectangle, transparent unless coloured; anchor at its bottom-left corner.
    static Widget panel(const std::string& name, double w, double h);
    // A full-screen 480 × 720 veil that swallows every touch: the root of a
    // pop-up; it carries the colour on into the bars beside the design area.
    static Widget veil(const std::string& name, const Color& color);
    static Widget button(const std::string& name, const std::string& normal, const std::string& pressed);
    static Widget image(const std::string& name, const std::string& frame);
    static Widget text(const std::string& name, const std::string& text, double fontSize, const Color& color);

    Widget& at(double x, double y);
    Widget& anchor(double ax, double ay);
    Widget& size(double w, double h);
    Widget& color(const Color& c);
    Widget& scale(double s);
    Widget& zOrder(int z);
    Widget& touchEnabled(bool on);
    Widget& align(const std::string& h, const std::string& v);
    Widget& add(Widget child);

    const std::string& name() const { return name_; }
    const std::string& type() const { return type_; }
    // Every sprite-frame name the widget and its children refer to.
    void frames(std::vector<std::string>& out) const;
    // The layout file text with this widget as its root (pretty-printed JSON).
    std::string fileText() const;

private:
    template <typename W>
    friend void writeWidget(W& w, const Widget& widget);

    std::string type_, name_;
    std::optional<std::array<double, 2>> position_, anchor_, size_;
    std::optional<Color> color_;
    std::optional<double> scale_, fontSize_;
    std::optional<int> zOrder_;
    std::optional<bool> touchEnabled_;
    std::string image_, normal_, pressed_, text_, hAlign_, vAlign_;
    std::vector<Widget> children_;
};

}  // namespace layout
