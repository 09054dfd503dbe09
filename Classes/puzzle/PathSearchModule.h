#pragma once
// Shortest solutions by breadth-first search, level by level, in solver moves
// (StepMove.h). The search runs inside the constructor; the object then hands
// out the solution's boards one by one.
//
// Why the visited set stays small: positions are keyed by their class-level
// fingerprint, the 20 class letters, so the 4! arrangements of four pawns,
// of four vertical pieces and so on collapse into one key, and a key stands
// for its left-right mirror image too (the goal, the block on cells 17 and 18,
// is its own mirror). Neither merging changes a solution's length, because
// boards with equal keys have the same moves and the same distance to the
// goal. The classic opening's whole component is about 13 000 keys instead of
// millions of labelled boards; a key packs into 60 bits (Fingerprint.h) and
// one key per kept position is stored (the smaller of a key and its mirror).

#include <cstdint>
#include <mutex>

class PathSearchModule {
public:
    // Held by whoever constructs a PathSearchModule, so one search runs at a
    // time; the constructor itself does not take it.
    static std::mutex AIMutex;

    // Searches for a solution of at most maxDepth moves from board, a 20-cell
    // buffer the caller owns: the search writes every generated child into
    // it and leaves the last one there. The solution does not refer to it.
    // The node store holds nodeCapacityFor(board) nodes.
    PathSearchModule(char* board, int maxDepth);

    // The same with a node store of nodeCapacity nodes (at least 1), e.g.
    // wholeSpaceCapacityFor(board) for a search that cannot run out of room.
    PathSearchModule(char* board, int maxDepth, int nodeCapacity);
    ~PathSearchModule();
    PathSearchModule(const PathSearchModule&) = delete;
    PathSearchModule& operator=(const PathSearchModule&) = delete;

    // The search itself: a goal board has the 2x2 block on goalCellA and
    // goalCellB. Fills the solution on success. The goal test is applied to
    // generated children only, never to the given board, so a board that is
    // already solved gets a solution of one move. Uses the node-store
    // capacity chosen at construction.
    void doWildFirstSearch(char* board, int maxDepth, int goalCellA, int goalCellB);

    // True when a solution was found; false when there is none within the
    // depth limit and also when the node store ran out (see isStoreFull).
    bool isSuccess() const { return _success; }

    // The next board of the solution (the given board first, the goal board
    // last), owned by this object; null after the last board and after a
    // failed search.
    char* getNextStep();

    // Number of moves of the solution; 0 when there is none.
    int getStepCount() const { return _stepCount; }

    // Number of nodes the search stored, the start node included.
    int getNodesStored() const { return _nodesStored; }

    // True when the search stopped because a position it had to keep found
    // the node store full. The search has then failed (isSuccess false, no
    // boards) whether or not a solution exists: it says nothing about the
    // board, only that the store was too small for it.
    bool isStoreFull() const { return _storeFull; }

    // Node-store capacity of the two-argument constructor: codeSpaceSize / 10
    // of the board's encoder when it has at least two two-cell pieces;
    // otherwise one more than the number of distinct fingerprints its piece
    // counts allow, so the store cannot fill before the reachable positions
    // run out.
    static int nodeCapacityFor(const char* board);

    // A capacity that holds every class-level position of the board's piece
    // counts, plus the start stored a second time: one more than the number
    // of layouts of those pieces on the board (at most 202 945 for a
    // well-formed board, about 15 MB of store, touched only as it is used).
    // A search with it never fills its store.
    static int wholeSpaceCapacityFor(const char* board);

private:
    bool _success = false;
    char* _stepBoards = nullptr;  // (_stepCount + 1) x 20 cells
    int32_t _cursor = 0;
    int32_t _stepCount = 0;
    int32_t _nodesStored = 0;
    bool _storeFull = false;
    int32_t _nodeCapacity = 0;  // 0: nodeCapacityFor the board
};
