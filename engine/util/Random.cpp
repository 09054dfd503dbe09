/*
 * Turns raw 32-bit generator output into uniform integers over closed ranges. One lazily built
 * generator serves the whole process, and the free functions lock one mutex around each use of it,
 * while separate RandomGenerator objects do no locking of their own.
 */
#include "engine/util/Random.h"

#include <mutex>

namespace engine {

namespace {

std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}

RandomGenerator& shared() {
    static RandomGenerator generator(std::random_device{}());
    return generator;
}

}  // namespace

RandomGenerator::RandomGenerator(std::uint32_t seed) : _bits(seed) {}

void RandomGenerator::seed(std::uint32_t seed) {
    _bits.seed(seed);
}

std::uint32_t RandomGenerator::nextBits() {
    return static_cast<std::uint32_t>(_bits());
}

int RandomGenerator::nextInt(int low, int high) {
    if (low > high) {
        int swap = low;
        low = high;
        high = swap;
    }
    // Widened to 64 bits because high - low can overflow int: the full int range gives a span of
    // 2^32.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    if (span == (std::uint64_t{1} << 32)) {
        return static_cast<int>(static_cast<std::int64_t>(low) + nextBits());
    }
    // Rejection keeps every value equally likely: drop the top sliver of the
    // 32-bit range that would wrap unevenly onto the span.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    // With a span of 10, 2^32 % 10 is 6, so limit is 4294967290 and the six draws from there up
    // are redrawn.
    std::uint64_t draw = nextBits();
    while (draw >= limit) {
        draw = nextBits();
    }
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(draw % span));
}

void seedRandom(std::uint32_t seed) {
    std::lock_guard<std::mutex> lock(sharedMutex());
    shared().seed(seed);
}

int randomInt(int low, int high) {
    std::lock_guard<std::mutex> lock(sharedMutex());
    return shared().nextInt(low, high);
}

}  // namespace engine
