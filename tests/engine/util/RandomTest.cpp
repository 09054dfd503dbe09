/*
 * Checks random integers from a seeded generator and from the shared one behind seedRandom and
 * randomInt. The tests cover exact values for fixed seeds, agreement between the two generators,
 * closed ranges up to the limits of int, and an even spread over four outcomes. Every generator is
 * seeded with a constant, so results repeat from run to run and change only with the generator or
 * its mapping.
 */
#include "engine/util/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

using engine::RandomGenerator;

namespace {

std::vector<int> draw(RandomGenerator& gen, int low, int high, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(gen.nextInt(low, high));
    }
    return values;
}

// Reference values from an independent MT19937 written from its published
// definition, with the same rejection mapping: a change of generator or of
// mapping (e.g. to std::uniform_int_distribution) shows up here.
TEST(RandomTest, SeededSequenceIsFixedOnEveryMachine) {
    RandomGenerator gen(2024);
    EXPECT_EQ(draw(gen, 0, 3, 12), (std::vector<int>{0, 2, 0, 0, 3, 0, 2, 3, 1, 3, 1, 0}));
    // gen carries on from the 12 draws above, so these expectations hold only in this order.
    EXPECT_EQ(draw(gen, 1, 6, 8), (std::vector<int>{4, 5, 1, 3, 4, 3, 4, 5}));
    EXPECT_EQ(draw(gen, -5, 1000000, 3), (std::vector<int>{63230, 894370, 365829}));
}

TEST(RandomTest, SharedGeneratorRepeatsAfterReseeding) {
    engine::seedRandom(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(engine::randomInt(0, 3));
    engine::seedRandom(7);
    std::vector<int> second;
    for (int i = 0; i < 50; ++i) second.push_back(engine::randomInt(0, 3));
    EXPECT_EQ(first, second);

    // A generator of its own seeded with 7 must match the shared one seeded with 7, while seed 8
    // must diverge.
    RandomGenerator same(7);
    EXPECT_EQ(draw(same, 0, 3, 50), first);
    RandomGenerator other(8);
    EXPECT_NE(draw(other, 0, 3, 50), first);
}

TEST(RandomTest, StaysInsideTheClosedRangeAndReachesBothEnds) {
    struct Range {
        int low, high;
    };
    RandomGenerator gen(99);
    // Reversed bounds {3, 0} mean 0..3, {5, 5} has one value that is both ends, and the last two
    // ranges sit at the int limits, where arithmetic past an end would overflow.
    for (Range r : {Range{0, 3}, Range{3, 0}, Range{-2, 2}, Range{5, 5}, Range{INT_MAX - 1, INT_MAX},
                    Range{INT_MIN, INT_MIN + 1}}) {
        int low = std::min(r.low, r.high);
        int high = std::max(r.low, r.high);
        bool sawLow = false;
        bool sawHigh = false;
        for (int i = 0; i < 400; ++i) {
            int v = gen.nextInt(r.low, r.high);
            ASSERT_GE(v, low);
            ASSERT_LE(v, high);
            sawLow |= v == low;
            sawHigh |= v == high;
        }
        EXPECT_TRUE(sawLow && sawHigh) << low << ".." << high;
    }
    // The whole int range is one span of 2^32 values.
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 64; ++i) {
        int v = gen.nextInt(INT_MIN, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, FourTracksAreEquallyLikely) {
    RandomGenerator gen(12345);
    std::array<int, 4> counts{};
    const int draws = 40000;
    for (int i = 0; i < draws; ++i) {
        ++counts[static_cast<size_t>(gen.nextInt(0, 3))];
    }
    // Chi-square with 3 degrees of freedom; 16.27 is the 0.1 % critical value.
    double chi = 0;
    for (int c : counts) {
        double d = c - draws / 4.0;
        // 10000 draws are expected per track: counts of 10100, 9900, 10000 and 10000 would give 1
        // + 1 + 0 + 0 = 2.
        chi += d * d / (draws / 4.0);
    }
    EXPECT_LT(chi, 16.27) << counts[0] << " " << counts[1] << " " << counts[2] << " " << counts[3];
}

}  // namespace
