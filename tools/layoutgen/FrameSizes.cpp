/*
 * Builds a map from frame name to size out of the sheets in one folder and answers lookups from
 * it. load must succeed before of is used, because a lookup that misses ends the process. Sheets
 * are merged into one namespace, so a repeated name keeps the size read last.
 */
#include "FrameSizes.h"

#include "SheetReader.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace layout {

bool FrameSizes::load(const std::string& dir) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (e.path().extension() != ".plist")
            continue;
        assets::SheetInfo info;
        std::string error;
        if (!assets::readSheet(e.path().string(), info, error)) {
            std::fprintf(stderr, "huarong-layoutgen: %s\n", error.c_str());
            return false;
        }
        for (const auto& f : info.frames) sizes_[f.name] = {f.w, f.h};
    }
    // A folder that cannot be opened gives an empty range, so the loop is skipped and the error
    // surfaces here.
    if (ec) {
        std::fprintf(stderr, "huarong-layoutgen: cannot list %s: %s\n", dir.c_str(), ec.message().c_str());
        return false;
    }
    if (sizes_.empty()) {
        std::fprintf(stderr, "huarong-layoutgen: no sprite sheets in %s (run huarong-artgen first)\n", dir.c_str());
        return false;
    }
    return true;
}

FrameSize FrameSizes::of(const std::string& frame) const {
    auto it = sizes_.find(frame);
    if (it == sizes_.end()) {
        std::fprintf(stderr, "huarong-layoutgen: no sheet holds the frame %s\n", frame.c_str());
        std::exit(1);
    }
    return it->second;
}

}  // namespace layout
