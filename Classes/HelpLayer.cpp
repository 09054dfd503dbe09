#include "HelpLayer.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"

using engine::ui::Widget;

engine::Layer* HelpLayer::createLayer() {
    return HelpLayer::create();
}

HelpLayer* HelpLayer::create() {
    return engine::create<HelpLayer>();
}

bool HelpLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    Widget* layout = engine::ui::LayoutReader::createFromFile("helpLayer.json");
    if (!layout) {
        return false;  // the reader has logged which file failed
    }
    // Claimed and swallowed: a touch that lands on the layout reaches nothing below.
    layout->setTouchEnabled(true);
    layout->setSwallowTouches(true);
    if (Widget* close = layout->findWidget("btnClose")) {
        close->setClickListener([this](Widget*) { removeFromParent(); });
    } else {
        engine::log("HelpLayer: helpLayer.json has no widget btnClose");
    }
    addChild(layout);
    return true;
}
