#include "HelpLayer.h"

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
    layout->setSwallowTouches(true);
    if (Widget* close = layout->findWidget("btnClose")) {
        close->setClickListener([this](Widget*) { removeFromParent(); });
    }
    addChild(layout);
    return true;
}
