/*
 * Parses layout JSON into a WidgetSpec tree and stops at the first problem, with a message that
 * says where it is. parseLayout checks the document and its format version, then a WidgetReader
 * reads the root and starts a new reader for each child. The field helpers share one convention:
 * an absent field succeeds and leaves the output untouched, so defaults must be in place before a
 * helper runs. A present but wrong field sets the error and returns false.
 */
#include "engine/ui/LayoutSpec.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <cstdio>

namespace engine {
namespace ui {

namespace {

using Json = rapidjson::Value;

constexpr double kMaxExtent = 1e6;  // design units; anything larger is a broken file
constexpr double kMaxFontSize = 512;

// Reads one widget object; every failure sets `error` and returns false.
class WidgetReader {
public:
    explicit WidgetReader(std::string& error) : _error(error) {}

    // Order matters: the kind picks the defaults and the later field checks, and the name
    // completes the path used in messages. Until the name is known, errors use `where`, such as
    // "main/children[2]"; afterwards they use "main/retry".
    bool read(const Json& json, const std::string& where, int depth, WidgetSpec& out) {
        // The root counts as depth 1 and each child adds one. The limit also bounds the recursion
        // here and in code that walks the finished tree.
        if (depth > kMaxLayoutDepth) {
            return fail(where, "is nested more than " + std::to_string(kMaxLayoutDepth) + " widgets deep");
        }
        if (!json.IsObject()) {
            return fail(where, "is not a JSON object");
        }
        _json = &json;
        _where = where;
        std::string type;
        if (!requiredText("type", type) || !kindOf(type, out.kind)) {
            return false;
        }
        if (!requiredText("name", out.name)) {
            return false;
        }
        // From here on messages name the widget by its path of names.
        out.path = parentPath(where) + out.name;
        _where = out.path;

        // These defaults depend on the kind and must be set before the fields are read, since an
        // absent field keeps them.
        out.anchor = out.kind == WidgetKind::Panel ? Vec2(0, 0) : Vec2(0.5f, 0.5f);
        out.touchEnabled = out.kind == WidgetKind::Button;
        // The chain stops at the first failure, so the error describes the earliest bad field in
        // this order. sizeField has to run before kindFields, which relies on hasSize.
        if (!pair("position", out.position.x, out.position.y, -kMaxExtent) ||
            !pair("anchor", out.anchor.x, out.anchor.y, -kMaxExtent) || !sizeField(out) ||
            !flag("visible", out.visible) || !opacity(out.opacity) ||
            !number("scale", out.scale, -kMaxExtent, kMaxExtent) || !integer("zOrder", out.zOrder) ||
            !flag("touchEnabled", out.touchEnabled) || !flag("swallowTouches", out.swallowTouches)) {
            return false;
        }
        if (!kindFields(out)) {
            return false;
        }
        return children(json, depth, out);
    }

private:
    static std::string parentPath(const std::string& where) {
        // "root/children[2]" -> "root/"; "root" (the root itself) -> "".
        size_t slash = where.rfind('/');
        return slash == std::string::npos ? std::string() : where.substr(0, slash + 1);
    }

    // Always returns false, so callers can set the error and leave in one statement. The root has
    // an empty `where` until its name is read and is then called "root".
    bool fail(const std::string& where, const std::string& what) {
        _error = "widget '" + (where.empty() ? std::string("root") : where) + "' " + what;
        return false;
    }
    bool fieldFail(const char* key, const std::string& what) {
        return fail(_where, std::string("field '") + key + "' " + what);
    }

    // Fields are found only when asked for by name, so extra keys in the file have no effect.
    const Json* member(const char* key) const {
        auto it = _json->FindMember(key);
        return it == _json->MemberEnd() ? nullptr : &it->value;
    }

    bool kindOf(const std::string& type, WidgetKind& kind) {
        if (type == "Panel") {
            kind = WidgetKind::Panel;
        } else if (type == "Button") {
            kind = WidgetKind::Button;
        } else if (type == "ImageView") {
            kind = WidgetKind::ImageView;
        } else if (type == "Text") {
            kind = WidgetKind::Text;
        } else {
            return fieldFail("type", "has the unknown value \"" + type + "\"");
        }
        return true;
    }

    // Demands that the field is present, not that it has content: an empty string passes.
    bool requiredText(const char* key, std::string& out) {
        const Json* v = member(key);
        if (v == nullptr) {
            return fail(_where, std::string("lacks the required field '") + key + "'");
        }
        return text(key, out);
    }

    bool text(const char* key, std::string& out) {
        const Json* v = member(key);
        if (v == nullptr) {
            return true;
        }
        if (!v->IsString()) {
            return fieldFail(key, "must be text");
        }
        // Copies the characters by length, so the spec does not depend on the JSON document, which
        // is gone once parseLayout returns.
        out.assign(v->GetString(), v->GetStringLength());
        return true;
    }

    bool flag(const char* key, bool& out) {
        const Json* v = member(key);
        if (v == nullptr) {
            return true;
        }
        if (!v->IsBool()) {
            return fieldFail(key, "must be true or false");
        }
        out = v->GetBool();
        return true;
    }

    bool integer(const char* key, int& out) {
        const Json* v = member(key);
        if (v == nullptr) {
            return true;
        }
        // A number written with a fraction, such as 1.0, is refused even though its value is
        // whole.
        if (!v->IsInt()) {
            return fieldFail(key, "must be an integer");
        }
        out = v->GetInt();
        return true;
    }

    // Both bounds are inclusive. `out` may be written even when the result is false, so callers
    // pass a temporary and use it only on success.
    static bool finiteIn(const Json& v, double low, double high, double& out) {
        if (!v.IsNumber()) {
            return false;
        }
        out = v.GetDouble();
        return std::isfinite(out) && out >= low && out <= high;
    }

    bool number(const char* key, float& out, double low, double high) {
        const Json* v = member(key);
        if (v == nullptr) {
            return true;
        }
        double value = 0;
        if (!finiteIn(*v, low, high, value)) {
            return fieldFail(key, "must be a number from " + shortNumber(low) + " to " + shortNumber(high));
        }
        out = static_cast<float>(value);
        return true;
    }

    static std::string shortNumber(double v) {
        char text[32];
        // Drops needless zeros: 512 prints as "512" and the extent limit as "1e+06".
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }

    // `low` sets the lower bound of both numbers and also picks the message: zero means a size, a
    // negative bound means a point. Both numbers are checked before either output is written, so a
    // bad pair changes neither.
    bool pair(const char* key, float& x, float& y, double low) {
        const Json* v = member(key);
        if (v == nullptr) {
            return true;
        }
        double a = 0;
        double b = 0;
        if (!v->IsArray() || v->Size() != 2 || !finiteIn((*v)[0], low, kMaxExtent, a) ||
            !finiteIn((*v)[1], low, kMaxExtent, b)) {
            return fieldFail(
                key, low < 0 ? "must be a pair of numbers [x, y]" : "must be a pair of numbers [w, h], not negative");
        }
        x = static_cast<float>(a);
        y = static_cast<float>(b);
        return true;
    }

    bool sizeField(WidgetSpec& out) {
        // Remembered apart from the value, because an explicit [0, 0] must be told from a size
        // that was not given.
        out.hasSize = member("size") != nullptr;
        return pair("size", out.size.width, out.size.height, 0);
    }

    bool opacity(unsigned char& out) {
        float value = 255;
        if (!number("opacity", value, 0, 255)) {
            return false;
        }
        // The range check above guarantees that the rounded value fits in a byte; 127.5 becomes
        // 128.
        out = static_cast<unsigned char>(std::lround(value));
        return true;
    }

    bool colour(const char* key, std::optional<Color4B>& out) {
        const Json* v = member(key);
        if (v == nullptr) {
            return true;
        }
        bool ok = v->IsArray() && (v->Size() == 3 || v->Size() == 4);
        // Alpha starts at 255, so [255, 128, 0] gives an opaque colour.
        int channels[4] = {0, 0, 0, 255};
        // `ok` is tested first, so Size() is not called on a value that is no array. The length
        // check above also keeps `i` within the four channels.
        for (rapidjson::SizeType i = 0; ok && i < v->Size(); ++i) {
            ok = (*v)[i].IsInt() && (*v)[i].GetInt() >= 0 && (*v)[i].GetInt() <= 255;
            channels[i] = ok ? (*v)[i].GetInt() : 0;
        }
        if (!ok) {
            return fieldFail(key, "must be [r, g, b] or [r, g, b, a] with integers 0 to 255");
        }
        out = Color4B(static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                      static_cast<uint8_t>(channels[2]), static_cast<uint8_t>(channels[3]));
        return true;
    }

    // `names` and `values` are parallel: the match at index i selects values[i]. The comparison is
    // exact, so "Left" does not match "left".
    template <typename Enum>
    bool choice(const char* key, Enum& out, const char* const names[3], const Enum values[3]) {
        std::string value;
        if (!text(key, value)) {
            return false;
        }
        // text() succeeds for an absent field too. This second look separates that case, which
        // keeps the default, from an explicit "", which matches no name and fails.
        if (member(key) == nullptr) {
            return true;
        }
        for (int i = 0; i < 3; ++i) {
            if (value == names[i]) {
                out = values[i];
                return true;
            }
        }
        return fieldFail(key,
                         std::string("must be \"") + names[0] + "\", \"" + names[1] + "\" or \"" + names[2] + "\"");
    }

    bool kindFields(WidgetSpec& out) {
        switch (out.kind) {
            case WidgetKind::Panel:
                // sizeField accepts a missing size for any kind; a panel is the one kind that must
                // have it.
                if (!out.hasSize) {
                    return fail(_where, "lacks the required field 'size'");
                }
                return colour("color", out.color) && text("image", out.image);
            case WidgetKind::Button:
                // "normal" must be present but may be empty, in which case the builder falls back
                // to the layout's size.
                return requiredText("normal", out.normal) && text("pressed", out.pressed) &&
                       text("disabled", out.disabled) && flag("enabled", out.enabled);
            case WidgetKind::ImageView:
                return requiredText("image", out.image);
            case WidgetKind::Text: {
                // Read into an optional first, so that without a "color" field the spec keeps its
                // own default text colour.
                std::optional<Color4B> textColour;
                static const char* const hNames[3] = {"left", "center", "right"};
                static const TextHAlign hValues[3] = {TextHAlign::Left, TextHAlign::Center, TextHAlign::Right};
                static const char* const vNames[3] = {"top", "center", "bottom"};
                static const TextVAlign vValues[3] = {TextVAlign::Top, TextVAlign::Center, TextVAlign::Bottom};
                if (!text("text", out.text) || !text("font", out.font) ||
                    !number("fontSize", out.fontSize, 1, kMaxFontSize) || !colour("color", textColour) ||
                    !choice("hAlign", out.hAlign, hNames, hValues) || !choice("vAlign", out.vAlign, vNames, vValues)) {
                    return false;
                }
                if (textColour) {
                    out.textColor = *textColour;
                }
                // Tests the result rather than the field, so an explicit empty string is refused
                // as well.
                if (out.font.empty()) {
                    return fieldFail("font", "must name a font file");
                }
                return true;
            }
        }
        return true;
    }

    bool children(const Json& json, int depth, WidgetSpec& out) {
        auto it = json.FindMember("children");
        if (it == json.MemberEnd()) {
            return true;
        }
        if (!it->value.IsArray()) {
            return fail(out.path, "field 'children' must be an array of widgets");
        }
        const Json& list = it->value;
        out.children.reserve(list.Size());
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            WidgetSpec child;
            // Each child needs its own reader, because _json and _where describe a single widget.
            // The error string is shared, so a message set deep down reaches the caller unchanged.
            WidgetReader reader(_error);
            if (!reader.read(list[i], out.path + "/children[" + std::to_string(i) + "]", depth + 1, child)) {
                return false;
            }
            // Children keep their order in the file, and the builder adds them in that order.
            out.children.push_back(std::move(child));
        }
        return true;
    }

    std::string& _error;
    const Json* _json = nullptr;
    std::string _where;
};

}  // namespace

// Fills `root` only on success; on failure it is left as it was and `error` holds the reason. Null
// data is read as empty text, which covers an empty buffer passed with size 0.
bool parseLayout(const char* data, size_t size, WidgetSpec& root, std::string& error) {
    rapidjson::Document doc;
    // Iterative parsing keeps deeply nested garbage from exhausting the stack;
    // encoding validation guarantees the texts are UTF-8 for the labels.
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(data != nullptr ? data : "",
                                                                                      size);
    if (doc.HasParseError()) {
        error = std::string("is not valid JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) + " (at byte " +
                std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    // The member lookups below need an object, so valid JSON of another type, such as an array,
    // must be turned away here.
    if (!doc.IsObject()) {
        error = "is not a JSON object";
        return false;
    }
    auto version = doc.FindMember("layout");
    if (version == doc.MemberEnd()) {
        error = "lacks the format version field 'layout'";
        return false;
    }
    // Checked before the root, so a file in another format version is reported as such and not as
    // a list of field errors.
    if (!version->value.IsInt() || version->value.GetInt() != 1) {
        error = "has an unsupported format version (field 'layout' must be 1)";
        return false;
    }
    auto rootJson = doc.FindMember("root");
    if (rootJson == doc.MemberEnd()) {
        error = "lacks the root widget (field 'root')";
        return false;
    }
    // Reading into a local keeps a half-filled tree, left behind by a failing child, away from the
    // caller.
    WidgetSpec parsed;
    WidgetReader reader(error);
    if (!reader.read(rootJson->value, "", 1, parsed)) {
        return false;
    }
    root = std::move(parsed);
    return true;
}

}  // namespace ui
}  // namespace engine
