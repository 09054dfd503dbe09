/*
 * Turns layout text into live widgets in two stages: parseLayout checks the whole text and fills a
 * WidgetSpec tree, then buildTree walks that tree depth first and creates the widgets. No widget
 * is made unless the whole text parsed. Loading from a file only adds the reading step in front.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"

namespace engine {
namespace ui {

namespace {

Widget* makeWidget(const WidgetSpec& spec) {
    switch (spec.kind) {
        case WidgetKind::Panel: {
            Panel* panel = Panel::create(spec.size);
            if (panel && spec.color) {
                panel->setBackgroundColor(*spec.color);
            }
            if (panel) {
                panel->setBackgroundImage(spec.image);
            }
            return panel;
        }
        case WidgetKind::Button: {
            Button* button = Button::create(spec.normal, spec.pressed, spec.disabled);
            // The frame's own size wins when there is one; the size from the layout counts only
            // for a button whose normal picture is empty.
            if (button && button->getNormalFrameName().empty() && spec.hasSize) {
                button->setContentSize(spec.size);  // keeps a button without picture tappable
            }
            if (button) {
                button->setEnabled(spec.enabled);
            }
            return button;
        }
        case WidgetKind::ImageView: {
            ImageView* image = ImageView::create(spec.image);
            if (image && image->getFrameName().empty() && spec.hasSize) {
                image->setContentSize(spec.size);
            }
            return image;
        }
        case WidgetKind::Text: {
            Text* text = Text::create("", spec.font, spec.fontSize);
            if (text) {
                text->setTextColor(spec.textColor);
                text->setTextHorizontalAlignment(spec.hAlign);
                text->setTextVerticalAlignment(spec.vAlign);
                text->setTextAreaSize(spec.size);
                text->setText(spec.text);  // last, so the text is laid out once
            }
            return text;
        }
    }
    // Reached only if the kind is none of the enum values handled above.
    return nullptr;
}

Widget* buildTree(const WidgetSpec& spec) {
    Widget* widget = makeWidget(spec);
    if (widget == nullptr) {
        return nullptr;
    }
    widget->setName(spec.name);
    widget->setAnchorPoint(spec.anchor);
    widget->setPosition(spec.position);
    widget->setVisible(spec.visible);
    widget->setOpacity(spec.opacity);
    widget->setScale(spec.scale);
    widget->setLocalZOrder(spec.zOrder);
    widget->setSwallowTouches(spec.swallowTouches);
    // Comes after creation because Button::init switches touch on; the value in the spec has the
    // last word.
    widget->setTouchEnabled(spec.touchEnabled);
    for (const WidgetSpec& childSpec : spec.children) {
        Widget* child = buildTree(childSpec);
        // One child that cannot be created fails the whole tree, so a caller gets either a
        // complete tree or null.
        if (child == nullptr) {
            return nullptr;
        }
        widget->addChild(child);  // keeps the child's z-order, then file order
    }
    return widget;
}

}  // namespace

Widget* LayoutReader::build(const WidgetSpec& spec) {
    return buildTree(spec);
}

Widget* LayoutReader::createFromText(const char* data, size_t size, const std::string& sourceName) {
    WidgetSpec spec;
    std::string error;
    if (!parseLayout(data, size, spec, error)) {
        // The error text starts with its own subject or verb, so a line reads like "main.json is
        // not a JSON object".
        logTag("layout", "%s %s", sourceName.c_str(), error.c_str());
        return nullptr;
    }
    Widget* root = build(spec);
    if (root == nullptr) {
        logTag("layout", "%s: cannot create its widgets", sourceName.c_str());
    }
    return root;
}

Widget* LayoutReader::createFromFile(const std::string& name) {
    std::optional<std::vector<char>> bytes = FileUtils::getInstance()->readBytes(name);
    // Only an absent result counts as not found. A file that was read but holds no bytes goes on
    // to the parser and is reported as invalid JSON.
    if (!bytes) {
        logTag("layout", "%s: file not found", name.c_str());
        return nullptr;
    }
    return createFromText(bytes->data(), bytes->size(), name);
}

}  // namespace ui
}  // namespace engine
