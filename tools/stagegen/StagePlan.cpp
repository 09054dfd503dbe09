/*
 * Chooses the positions that become stages, in order of rising move count. Planner::run reserves
 * the named layouts, takes the hardest positions of the deepest space, fills the remaining places
 * along a curve, and finally assigns names and ids. The steps share _used, the keys already taken,
 * and _pools, the keys still free per space and distance. Reservations must come first because a
 * pool consults _used only when it is built. All random draws come from one seeded generator, so
 * an added or reordered draw changes everything chosen after it.
 */
#include "StagePlan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>

#include "TraditionalOpenings.h"

namespace stagegen {
namespace {

// Words of the generated stage names; 31 x 30 combinations.
const char* const kAdjectives[] = {"Amber",  "Autumn",  "Bamboo",  "Bright",  "Cedar",   "Cloudy",  "Copper", "Crimson",
                                   "Dawn",   "Distant", "Dusky",   "Emerald", "Falling", "Frosty",  "Golden", "Hidden",
                                   "Ivory",  "Jade",    "Lantern", "Misty",   "Moonlit", "Narrow",  "Quiet",  "Rainy",
                                   "Silent", "Silver",  "Spring",  "Stone",   "Summer",  "Winding", "Winter"};
const char* const kNouns[] = {"Bridge", "Brook",    "Cliff",   "Court", "Crossing", "Garden", "Gate",    "Grove",
                              "Hall",   "Harbour",  "Hill",    "Lake",  "Meadow",   "Mill",   "Orchard", "Pass",
                              "Path",   "Pavilion", "Pine",    "Pond",  "Ridge",    "River",  "Road",    "Shore",
                              "Tower",  "Valley",   "Village", "Wall",  "Well",     "Wood"};

// Moves of the block's first cell to the exit ignoring everything else.
int blockDistanceToExit(const Board& board) {
    const int cell = blockCellOf(board.data());
    // The board is 4 cells wide, so cell / 4 is the row and cell % 4 the column. A block at cell 4
    // (row 1, column 0) is 2 + 1 = 3 away from cell 13 (row 3, column 1).
    return std::abs(cell / 4 - kGoalBlockCell / 4) + std::abs(cell % 4 - kGoalBlockCell % 4);
}

class Planner {
public:
    Planner(const std::vector<WeightedSpace>& spaces, const PlanSettings& settings)
        : _spaces(spaces), _settings(settings), _rng(settings.seed) {}

    bool run(std::vector<Stage>& stages, std::string& error) {
        const std::vector<int> ids = dialableStageIds();
        const int deepest = deepestSpace();
        if (deepest < 0) {
            error = "no piece sets";
            return false;
        }
        if (!reserveTraditional(error)) {
            return false;
        }
        std::vector<Stage> hardest = pickHardest(deepest);
        if (static_cast<int>(hardest.size()) != _settings.finalHardest) {
            error = "the deepest set has too few positions";
            return false;
        }
        const int curveCount = static_cast<int>(ids.size()) - _settings.finalHardest;
        // The curve stops one move below the easiest of the hardest stages, which pickHardest puts
        // in front. If that one needs 100 moves, the curve ends at 99, so the joined list never
        // steps down.
        const int topMoves = hardest.front().minMoves - 1;
        std::map<int, int> runs = runLengths(curveCount, topMoves);
        std::vector<Stage> body;
        for (const auto& [moves, length] : runs) {
            int left = length;
            // Reserved layouts take their places in the run first, and only the remainder is drawn
            // from the pools.
            for (auto& reserved : _traditional) {
                if (reserved.minMoves == moves) {
                    body.push_back(reserved);
                    --left;
                }
            }
            for (; left > 0; --left) {
                Stage stage;
                if (!pickAt(moves, stage)) {
                    error = "ran out of positions at " + std::to_string(moves) + " moves";
                    return false;
                }
                body.push_back(stage);
            }
        }
        for (auto& reserved : _traditional) {
            // A reserved layout is placed only in the run of its exact move count. Without such a
            // run it would silently drop out, so the plan is refused.
            if (reserved.minMoves > topMoves || runs.find(reserved.minMoves) == runs.end()) {
                error = "no run for the layout " + reserved.name;
                return false;
            }
        }
        body.insert(body.end(), hardest.begin(), hardest.end());
        // Demand that runLengths could not place even at 1 move is dropped there, and the shortage
        // shows up here as a wrong total.
        if (body.size() != ids.size()) {
            error = "planned " + std::to_string(body.size()) + " stages";
            return false;
        }
        nameStages(body);
        // Ids follow list order, so a higher id never needs fewer moves. The caller's stages are
        // replaced only after this, when nothing can fail any more.
        for (size_t i = 0; i < ids.size(); ++i) {
            body[i].id = ids[i];
        }
        stages = std::move(body);
        return true;
    }

private:
    int deepestSpace() const {
        int best = -1;
        for (size_t i = 0; i < _spaces.size(); ++i) {
            // The strict comparison keeps the first space on a tie; with no spaces the result
            // stays -1, which run reports.
            if (best < 0 || _spaces[i].space->maxDistance() > _spaces[best].space->maxDistance()) {
                best = static_cast<int>(i);
            }
        }
        return best;
    }

    // Draws below n; plain modulo keeps the sequence the same on every
    // standard library (the distributions of <random> are not portable).
    uint64_t below(uint64_t n) { return _rng() % n; }

    template <typename T>
    void shuffle(std::vector<T>& items) {
        // Fisher-Yates from the end: each place i - 1 is swapped with one drawn from 0 to i - 1.
        // It is written out because the draws std::shuffle makes are left to the library.
        for (size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[below(i)]);
        }
    }

    // Positions of set s at distance d not used yet, drawn from lazily.
    std::vector<uint64_t>& pool(size_t s, int d) {
        auto key = std::make_pair(s, d);
        auto found = _pools.find(key);
        if (found == _pools.end()) {
            std::vector<uint64_t> keys;
            // This filter runs once per pool. Keys taken later are not removed by themselves, so a
            // picker must delete them, as pickAt does, or erase the pool, as pickHardest does.
            for (uint64_t k : _spaces[s].space->atDistance(d)) {
                if (_used.count(k) == 0) {
                    keys.push_back(k);
                }
            }
            found = _pools.emplace(key, std::move(keys)).first;
        }
        return found->second;
    }

    Stage stageOf(size_t s, uint64_t key, int d) {
        Stage stage;
        boardFromKey(key, stage.board.data());
        stage.set = _spaces[s].space->pieceSet();
        stage.minMoves = d;
        // Marking the key here means that every stage made from a key is recorded, whichever step
        // picked it.
        _used.insert(key);
        return stage;
    }

    bool reserveTraditional(std::string& error) {
        for (const NamedLayout& layout : traditionalLayouts()) {
            Board board{};
            if (!boardFromLetters(lettersOf(layout), board.data())) {
                error = "malformed layout " + layout.name;
                return false;
            }
            const PieceSet set = pieceSetOf(board.data());
            bool found = false;
            for (size_t s = 0; s < _spaces.size() && !found; ++s) {
                if (_spaces[s].space->pieceSet() == set) {
                    const int d = _spaces[s].space->distanceOf(keyOf(board.data()));
                    if (d <= 0) {
                        error = "layout " + layout.name + " is solved or unsolvable";
                        return false;
                    }
                    // The key that stands for the mirror pair is the one marked as used, whichever
                    // way round the layout is drawn.
                    Stage stage = stageOf(s, canonicalKey(keyOf(board.data())), d);
                    stage.board = board;  // keep the layout as drawn, not its mirror
                    stage.name = layout.name;
                    stage.traditional = true;
                    _traditional.push_back(stage);
                    found = true;
                }
            }
            if (!found) {
                error = "no piece set " + set.label() + " for " + layout.name;
                return false;
            }
        }
        return true;
    }

    std::vector<Stage> pickHardest(int deepest) {
        std::vector<Stage> picked;
        const StateSpace& space = *_spaces[deepest].space;
        for (int d = space.maxDistance(); d > 0 && static_cast<int>(picked.size()) < _settings.finalHardest; --d) {
            // Shuffles a copy. The pool itself still lists the taken keys afterwards, so it is
            // erased below and any later request would rebuild it without them.
            std::vector<uint64_t> keys = pool(deepest, d);
            shuffle(keys);
            for (uint64_t key : keys) {
                if (static_cast<int>(picked.size()) == _settings.finalHardest) {
                    break;
                }
                picked.push_back(stageOf(deepest, key, d));
            }
            _pools.erase(std::make_pair(static_cast<size_t>(deepest), d));
        }
        // Picking went from the deepest distance down, but the stage list has to rise.
        std::reverse(picked.begin(), picked.end());
        return picked;
    }

    // How many stages each distance gets: the power curve, capped by the
    // positions left at each distance, surplus carried to the distance below.
    std::map<int, int> runLengths(int count, int topMoves) {
        std::map<int, int> demand;
        for (int i = 0; i < count; ++i) {
            const double x = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
            // With firstMoves 10, topMoves 110, curvePower 2 and three stages, x is 0, 0.5 and 1,
            // giving 10, 10 + 100 * 0.25 = 35 and 110 moves. A power above 1 therefore puts more
            // stages at the easy end.
            const int moves = static_cast<int>(std::lround(
                _settings.firstMoves + (topMoves - _settings.firstMoves) * std::pow(x, _settings.curvePower)));
            ++demand[moves];
        }
        std::map<int, int> runs;
        int carry = 0;
        // Runs from the top down so that a surplus can only move to easier distances: if 7 stages
        // are wanted at 50 moves and 4 positions are left, the other 3 are added to the demand at
        // 49.
        for (int moves = topMoves; moves >= 1; --moves) {
            const int wanted = (demand.count(moves) ? demand[moves] : 0) + carry;
            int available = 0;
            for (size_t s = 0; s < _spaces.size(); ++s) {
                available += static_cast<int>(pool(s, moves).size());
            }
            // Reserved layouts are in _used and thus missing from the pools, so they are counted
            // separately.
            for (const Stage& reserved : _traditional) {
                available += reserved.minMoves == moves ? 1 : 0;
            }
            const int taken = std::min(wanted, available);
            if (taken > 0) {
                runs[moves] = taken;
            }
            carry = wanted - taken;
        }
        return runs;
    }

    bool pickAt(int moves, Stage& stage) {
        int total = 0;
        for (size_t s = 0; s < _spaces.size(); ++s) {
            total += pool(s, moves).empty() ? 0 : _spaces[s].weight;
        }
        if (total == 0) {
            return false;
        }
        // Picks a space in proportion to its weight, passing over those with an empty pool. With
        // weights 3, 1 and 2 and the second pool empty, total is 5: tickets 0 to 2 choose the
        // first space, 3 and 4 the third. The loop needs no end test because ticket is below the
        // sum of the weights it subtracts.
        int ticket = static_cast<int>(below(total));
        size_t s = 0;
        for (;; ++s) {
            if (!pool(s, moves).empty()) {
                ticket -= _spaces[s].weight;
                if (ticket < 0) {
                    break;
                }
            }
        }
        std::vector<uint64_t>& keys = pool(s, moves);
        size_t best = keys.size();
        int bestDistance = -1;
        // Of several random candidates, the one whose block starts farthest from the exit wins,
        // the earliest on a tie. Draws may repeat a key. candidatesPerPick has to be at least 1,
        // since best starts past the last index.
        for (int c = 0; c < _settings.candidatesPerPick; ++c) {
            const size_t at = below(keys.size());
            Board board{};
            boardFromKey(keys[at], board.data());
            const int distance = blockDistanceToExit(board);
            if (distance > bestDistance) {
                best = at;
                bestDistance = distance;
            }
        }
        const uint64_t key = keys[best];
        // Overwriting the chosen key with the last one removes it without shifting the rest; the
        // order of a pool carries no meaning.
        keys[best] = keys.back();
        keys.pop_back();
        stage = stageOf(s, key, moves);
        return true;
    }

    void nameStages(std::vector<Stage>& stages) {
        std::vector<std::string> names;
        for (const char* adjective : kAdjectives) {
            for (const char* noun : kNouns) {
                names.push_back(std::string(adjective) + " " + noun);
            }
        }
        shuffle(names);
        size_t next = 0;
        for (Stage& stage : stages) {
            if (stage.name.empty()) {
                // Stages that already have a name keep it and use up none. The 930 combinations
                // exceed the 900 stages of a full plan, so the modulo does not wrap and no
                // generated name repeats.
                stage.name = names[next++ % names.size()];
            }
        }
    }

    // Held by reference, so the caller's vector must outlive the planner.
    const std::vector<WeightedSpace>& _spaces;
    PlanSettings _settings;
    std::mt19937_64 _rng;
    std::set<uint64_t> _used;
    std::map<std::pair<size_t, int>, std::vector<uint64_t>> _pools;
    std::vector<Stage> _traditional;
};

}  // namespace

std::vector<int> dialableStageIds() {
    std::vector<int> ids;
    for (int id = 1; id <= 999; ++id) {
        // Leaves out the 99 multiples of ten from 10 to 990, so 900 ids remain, and this number
        // fixes the size of the plan.
        if (id % 10 != 0) {
            ids.push_back(id);
        }
    }
    return ids;
}

bool planStages(const std::vector<WeightedSpace>& spaces, const PlanSettings& settings, std::vector<Stage>& stages,
                std::string& error) {
    return Planner(spaces, settings).run(stages, error);
}

std::string boardText(const Board& board) {
    std::string text;
    for (size_t i = 0; i < board.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        // The cast makes each cell a decimal number instead of a character, so cells 15 and 29
        // become "15,29".
        text += std::to_string(static_cast<int>(board[i]));
    }
    return text;
}

}  // namespace stagegen
