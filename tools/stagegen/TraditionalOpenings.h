#pragma once
// Traditional opening layouts that appear among the stages under their own
// names.

#include <string>
#include <vector>

namespace stagegen {

struct NamedLayout {
    std::string name;
    // Five rows of four class letters separated by spaces, '.' for an empty
    // cell: "VZZV VZZV VXXV VPPV P..P".
    std::string rows;
};

// The traditional layouts, best known first.
const std::vector<NamedLayout>& traditionalLayouts();

// The 20 class letters of a layout ('.' becomes 'A'); empty when the rows are
// not five groups of four.
std::string lettersOf(const NamedLayout& layout);

}  // namespace stagegen
