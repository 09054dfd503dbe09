#pragma once
// The sizes of every sprite frame in a folder of sheets, read from the frame
// lists, so layouts can be placed by the pictures they show.

#include <map>
#include <string>

namespace layout {

struct FrameSize {
    int w = 0, h = 0;
};

class FrameSizes {
public:
    // Reads every .plist in the folder; false with a message when one cannot be read.
    bool load(const std::string& dir);
    // The size of the named frame; a name that no sheet holds is a fault in the
    // layouts and ends the program with a message.
    FrameSize of(const std::string& frame) const;
    bool has(const std::string& frame) const { return sizes_.count(frame) != 0; }

private:
    std::map<std::string, FrameSize> sizes_;
};

}  // namespace layout
