#pragma once
// A set of packed fingerprints (Fingerprint.h): open addressing with linear
// probing over 8-byte slots, starting small and doubling at half load, so its
// memory follows the number of positions a search actually keeps rather than
// the worst case of the piece set.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace puzzle {

class FingerprintSet {
public:
    // An empty set with 2^initialSlotsLog2 slots.
    explicit FingerprintSet(int initialSlotsLog2 = 12);

    // Adds key (never 0; packed fingerprints are not). Returns true when the
    // key was new, false when it was already in the set. Inline: the solver
    // calls it for every child it keeps or drops.
    bool insert(uint64_t key) {
        size_t slot = _slotOf(key);
        while (_slots[slot] != 0) {
            if (_slots[slot] == key) {
                return false;
            }
            slot = (slot + 1) & _mask;
        }
        _slots[slot] = key;
        if (++_size * 2 > _mask + 1) {
            _grow();
        }
        return true;
    }

    // True when key is in the set.
    bool contains(uint64_t key) const;

    size_t size() const { return _size; }
    size_t slotCount() const { return _mask + 1; }

private:
    size_t _slotOf(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> _shift); }
    void _grow();

    std::unique_ptr<uint64_t[]> _slots;  // 0 marks an empty slot
    size_t _mask;
    size_t _size;
    int _shift;  // 64 - log2(slot count): the hash keeps the top bits of the product
};

}  // namespace puzzle
