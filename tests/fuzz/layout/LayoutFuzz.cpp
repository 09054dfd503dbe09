// Feeds arbitrary bytes to the widget-layout parser: it must accept or refuse
// them with a reason, never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ui/LayoutSpec.h"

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
        countWidgets(root, 1);
    }
    return 0;
}
