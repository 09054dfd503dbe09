// Uniform random integers over a closed range. The generator is the standard
// 32-bit Mersenne Twister, whose output the C++ standard fixes, and the range
// mapping is our own (std::uniform_int_distribution differs between standard
// libraries), so one seed gives the same sequence on every machine.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

// Restarts the shared generator from `seed` (the program's --seed). Until
// then it starts from a seed taken from the system's entropy source.
void seedRandom(std::uint32_t seed);

// A uniformly chosen integer in [low, high], both included; the bounds may be
// given in either order. Draws from the shared generator; thread-safe.
int randomInt(int low, int high);

// A generator with its own state, for code that must not disturb the shared one.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed);
    void seed(std::uint32_t seed);
    // As randomInt, from this generator.
    int nextInt(int low, int high);
    // The next raw 32-bit output.
    std::uint32_t nextBits();

private:
    std::mt19937 _bits;
};

}  // namespace engine
