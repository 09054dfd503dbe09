#pragma once
// Writes the stage database the game ships: tbl_stages with one row per
// stage and tbl_records with its counter row (id 0, all zero).

#include <string>
#include <vector>

#include "StagePlan.h"

namespace stagegen {

// Writes the database to path, through a temporary file beside it that is
// renamed over path only when complete. Returns false with a reason in error.
bool writeStageDatabase(const std::string& path, const std::vector<Stage>& stages, std::string& error);

}  // namespace stagegen
