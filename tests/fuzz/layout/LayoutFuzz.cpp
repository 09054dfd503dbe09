// Feeds arbitrary bytes to the widget-layout parser: it must accept or refuse
// them with a reason, never crash, hang or read out of bounds. What it accepts
// is built into widgets too (frames are missing, text is rendered).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LayoutSpec.h"
#include "engine/ui/Widget.h"

namespace {

size_t countWidgets(const engine::ui::WidgetSpec& spec, int depth) {
    if (depth > engine::ui::kMaxLayoutDepth) {
        std::abort();  // the parser promised to refuse this
    }
    size_t count = 1;
    for (const auto& child : spec.children) {
        count += countWidgets(child, depth + 1);
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ui::WidgetSpec root;
    std::string error;
    bool ok = engine::ui::parseLayout(reinterpret_cast<const char*>(data), size, root, error);
    if (ok == !error.empty() && !ok) {
        std::abort();  // a refusal always carries its reason
    }
    if (ok) {
        if (root.name.empty() && root.path != root.name) {
            std::abort();
        }
        size_t widgets = countWidgets(root, 1);
        static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
        (void)quiet;
        engine::ui::Widget* built = engine::ui::LayoutReader::build(root);
        if (built == nullptr || built->getName() != root.name || (widgets > 1) != (built->getChildrenCount() > 0)) {
            std::abort();
        }
        engine::AutoreleasePool::getInstance()->drain();
    }
    return 0;
}
