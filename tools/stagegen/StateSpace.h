#pragma once
// The whole class-level state space of one piece set and the solver distance
// of every position in it.
//
// Every layout of the set (the block anywhere, the other pieces in every
// arrangement, two empty cells) is enumerated, one representative per mirror
// pair. A breadth-first search then starts from all goal positions at once
// (the block covering cells 17 and 18) and walks the move graph with the
// puzzle library's own move lister: a move is one piece sliding one or two
// cells, a pawn possibly around a corner, the solver's metric. Moves are
// reversible and the move set is mirror-symmetric, so the level at which the
// search first reaches a position is the fewest moves that solve it, and
// positions it never reaches cannot be solved at all. Since the search covers
// the whole space, its deepest level is the hardest the piece set allows.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ClassBoard.h"

namespace stagegen {

class StateSpace {
public:
    // Enumerates the space of the set and runs the search; prints nothing.
    explicit StateSpace(const PieceSet& set);

    const PieceSet& pieceSet() const { return _set; }
    // Positions of the set up to mirroring, solvable or not.
    size_t positionCount() const { return _positions; }
    // Positions the search reached (goal positions included).
    size_t solvableCount() const { return _distance.size(); }
    // Largest distance of any position.
    int maxDistance() const { return static_cast<int>(_levels.size()) - 1; }
    // Canonical keys at distance d in increasing order; empty outside 0..max.
    const std::vector<uint64_t>& atDistance(int d) const;
    // Distance of a position given by any key of its mirror pair; -1 when the
    // position cannot be solved or does not belong to the set.
    int distanceOf(uint64_t key) const;
    // Most moves listed for any position of the space.
    int mostMovesListed() const { return _mostMoves; }

private:
    void enumerate(std::vector<uint64_t>& goals);
    void search(const std::vector<uint64_t>& goals);

    PieceSet _set;
    size_t _positions = 0;
    int _mostMoves = 0;
    std::unordered_map<uint64_t, int> _distance;
    std::vector<std::vector<uint64_t>> _levels;
};

}  // namespace stagegen
