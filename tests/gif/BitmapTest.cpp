/*
 * Pins down the pixel type and the pixel buffer behind GIF pictures: byte order, erasing,
 * addressing, swapping and the assertion on allocation. A Bitmap takes its size from m_width and
 * m_hight, which must be set before allocateBitmap creates the buffer. resetBitmap drops the
 * buffer but keeps the size.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Utils/Gif/Bitmap.h"
#include "Utils/Gif/Rgba.h"

namespace {

TEST(Rgba, ArgumentsAreAlphaFirstButMemoryIsRedFirst) {
    const Rgba constructed(1, 2, 3, 4);
    Rgba set;
    set.setColor(1, 2, 3, 4);
    // Alpha 1 is the first argument but the last byte: red 2, green 3, blue 4, alpha 1.
    const uint8_t expected[4] = {2, 3, 4, 1};
    EXPECT_EQ(0, std::memcmp(&constructed, expected, 4));
    EXPECT_EQ(0, std::memcmp(&set, expected, 4));
    const uint8_t zero[4] = {0, 0, 0, 0};
    const Rgba byDefault;
    EXPECT_EQ(0, std::memcmp(&byDefault, zero, 4));
}

struct EraseCase {
    Rgba color;
    Rgba stored;
};

TEST(Bitmap, EraseColorPremultipliesByShiftingUnlessOpaque) {
    // At alpha 128 red becomes (200 x 128) >> 8 = 100. Opaque colours must skip the shift, since
    // (200 x 255) >> 8 would darken 200 to 199.
    const EraseCase cases[] = {
        {Rgba(255, 200, 100, 50), Rgba(255, 200, 100, 50)},
        {Rgba(128, 200, 100, 50), Rgba(128, 100, 50, 25)},
        // (255 x 254) >> 8 is 253, where a division by 255 would give 254.
        {Rgba(254, 255, 255, 255), Rgba(254, 253, 253, 253)},
        {Rgba(0, 90, 90, 90), Rgba(0, 0, 0, 0)},
    };
    for (const EraseCase& c : cases) {
        Bitmap bm;
        bm.m_width = 3;
        bm.m_hight = 2;
        bm.allocateBitmap();
        ASSERT_TRUE(bm.isValid());
        bm.eraseColor(c.color);
        for (size_t i = 0; i < bm.getPixelLenth(); ++i) {
            EXPECT_EQ(c.stored, bm.getRGBA()[i]) << "pixel " << i;
        }
    }
}

TEST(Bitmap, AddressesAreRowMajorWithoutPadding) {
    Bitmap bm;
    bm.m_width = 5;
    bm.m_hight = 3;
    EXPECT_FALSE(bm.hasData());
    EXPECT_FALSE(bm.isValid());
    bm.allocateBitmap();
    EXPECT_EQ(15u, bm.getPixelLenth());
    // Column 4 of row 2 is element 14, the last of the 15 pixels.
    EXPECT_EQ(bm.getRGBA() + 2 * 5 + 4, bm.getAddr(4, 2));
    bm.resetBitmap();
    EXPECT_FALSE(bm.hasData());
    EXPECT_EQ(5u, bm.m_width);
    EXPECT_EQ(3u, bm.m_hight);
}

TEST(Bitmap, SwapExchangesBuffersAndSizesWithoutCopying) {
    Bitmap a;
    a.m_width = 2;
    a.m_hight = 2;
    a.allocateBitmap();
    Bitmap b;
    b.m_width = 3;
    b.m_hight = 1;
    b.allocateBitmap();
    Rgba* aData = a.getRGBA();
    Rgba* bData = b.getRGBA();
    a.swap(b);
    EXPECT_EQ(bData, a.getRGBA());
    EXPECT_EQ(aData, b.getRGBA());
    EXPECT_EQ(3u, a.m_width);
    EXPECT_EQ(1u, a.m_hight);
    EXPECT_EQ(2u, b.m_width);
    EXPECT_EQ(2u, b.m_hight);
}

// EXPECT_DEATH matches this as a regular expression against stderr, hence the escaped parentheses
// and asterisk.
constexpr const char* kAllocateAssertion =
    "Assertion failed: Classes/Utils/Gif/Bitmap, void Bitmap::allocateBitmap\\(\\): "
    "m_data == NULL && m_width \\* m_hight > 0";

TEST(BitmapDeathTest, AllocatingTwiceOrEmptyEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Bitmap bm;
            bm.m_width = 2;
            bm.m_hight = 2;
            bm.allocateBitmap();
            bm.allocateBitmap();
        },
        kAllocateAssertion);
    // The height is left at its initial 0, so 4 x 0 fails the size half of the assertion.
    EXPECT_DEATH(
        {
            Bitmap bm;
            bm.m_width = 4;
            bm.allocateBitmap();
        },
        kAllocateAssertion);
}

}  // namespace
