#include "TraditionalOpenings.h"

namespace stagegen {

const std::vector<NamedLayout>& traditionalLayouts() {
    // The block waits at the top behind a wall of pieces in every one of
    // them; the first is the best-known opening of the game.
    static const std::vector<NamedLayout> layouts = {
        {"Sword Across the Saddle", "VZZV VZZV VXXV VPPV P..P"}, {"Calm Command", "VZZV VZZV PXXP VPPV V..V"},
        {"Shoulder to Shoulder", "VZZV VZZV PPPP VXXV V..V"},    {"Three Roads", "PZZP VZZV VXXV VPPV V..V"},
        {"Swallow Leaves the Nest", "VZZV VZZV XXXX PXXP P..P"},
    };
    return layouts;
}

std::string lettersOf(const NamedLayout& layout) {
    std::string letters;
    for (size_t i = 0; i < layout.rows.size(); ++i) {
        const char c = layout.rows[i];
        if (i % 5 == 4) {
            if (c != ' ') {
                return {};
            }
            continue;
        }
        letters.push_back(c == '.' ? 'A' : c);
    }
    return letters.size() == 20 && layout.rows.size() == 24 ? letters : std::string{};
}

}  // namespace stagegen
