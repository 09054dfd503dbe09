/*
 * Allocates the slot table, looks keys up and doubles the table. The slot count stays a power of
 * two, so masking wraps a probe from the last slot to the first, and growth at half load leaves
 * empty slots to end each probe.
 */
#include "puzzle/FingerprintSet.h"

namespace puzzle {

FingerprintSet::FingerprintSet(int initialSlotsLog2)
    : _slots(new uint64_t[size_t{1} << initialSlotsLog2]()),
      _mask((size_t{1} << initialSlotsLog2) - 1),
      _size(0),
      _shift(64 - initialSlotsLog2) {}

bool FingerprintSet::contains(uint64_t key) const {
    for (size_t slot = _slotOf(key); _slots[slot] != 0; slot = (slot + 1) & _mask) {
        if (_slots[slot] == key) {
            return true;
        }
    }
    return false;
}

void FingerprintSet::_grow() {
    const size_t oldCount = _mask + 1;
    std::unique_ptr<uint64_t[]> old = std::move(_slots);
    _slots.reset(new uint64_t[oldCount * 2]());
    _mask = oldCount * 2 - 1;
    // Twice the slots need one more hash bit; both _mask and _shift must be current before _slotOf
    // places the old keys.
    --_shift;
    for (size_t i = 0; i < oldCount; ++i) {
        const uint64_t key = old[i];
        if (key != 0) {
            size_t slot = _slotOf(key);
            while (_slots[slot] != 0) {
                slot = (slot + 1) & _mask;
            }
            _slots[slot] = key;
        }
    }
}

}  // namespace puzzle
