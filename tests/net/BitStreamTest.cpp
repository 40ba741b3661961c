/*
 * Pins down the exact bit layout of the stream as well as its round trips. Two helpers turn bits
 * into text: one shows what a stream holds, the other builds the expected field from the value
 * alone, so an error shared by writing and reading would still show. Writing appends at the end,
 * while reading moves a separate position that leaves the stored bits as they are. The later tests
 * cover clamped widths, failed reads, and joining, copying and cutting streams.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "net/transport/BitStream.h"

namespace hexalume::net {
namespace {

// The stream's bits as text, first bit first, exactly BitCount() of them.
std::string BitText(const BitStream& stream) {
    std::string text;
    for (std::uint32_t i = 0; i < stream.BitCount(); ++i) {
        // Bit 0 is the top bit of byte 0; bit 9 is in byte 1 and is reached by a shift of 6.
        // Padding after BitCount() is left out of the text.
        text += (stream.Bytes()[i / 8] >> (7 - i % 8) & 1) != 0 ? '1' : '0';
    }
    return text;
}

// The field as the wire order describes it, built without the stream: the
// value's bytes least significant first, each whole byte from its top bit
// down, then the low `width mod 8` bits of the next byte, top bit first.
std::string ExpectedField(std::uint64_t value, int width) {
    std::string text;
    for (int done = 0; done < width; done += 8) {
        // For 0xABC in 12 bits the first round takes all of 0xBC, giving 10111100, and the second
        // has count 4 and takes 1010 from 0x0A. Bits of the value above the width are not looked
        // at, so callers need not mask.
        const int count = std::min(8, width - done);
        const auto byte = static_cast<unsigned>(value >> done & 0xFF);
        for (int bit = count - 1; bit >= 0; --bit) {
            text += (byte >> bit & 1) != 0 ? '1' : '0';
        }
    }
    return text;
}

// Several patterns are wider than the narrow fields they are written to, so cutting off the high
// bits is tested along with the layout.
constexpr std::uint64_t kPatterns[] = {0,    1, 0x5A, 0x8000000000000001ull, 0x0123456789ABCDEFull,
                                       ~0ull};

TEST(BitStreamTest, EveryUnsignedWidthIsLaidOutAndReadBackAsDescribed) {
    for (int width = 1; width <= 64; ++width) {
        for (std::uint64_t pattern : kPatterns) {
            // Shifting a 64-bit value by 64 is undefined, so the full width needs a mask of its
            // own.
            const std::uint64_t mask = width == 64 ? ~0ull : (1ull << width) - 1;
            BitStream stream;
            stream.Write(std::uint8_t{5}, 3);  // puts the field off a byte boundary
            ASSERT_TRUE(stream.Write(pattern, width));
            // Together with the three bits in front, a 64-bit field makes 67 bits and touches nine
            // bytes.
            ASSERT_EQ(stream.BitCount(), 3u + width);
            EXPECT_EQ(BitText(stream), ExpectedField(5, 3) + ExpectedField(pattern, width))
                << "width " << width << " pattern " << pattern;

            std::uint8_t prefix = 0;
            std::uint64_t value = 0;
            ASSERT_TRUE(stream.Read(prefix, 3));
            ASSERT_TRUE(stream.Read(value, width));
            EXPECT_EQ(value, pattern & mask) << "width " << width;
            EXPECT_EQ(stream.BitsLeft(), 0u);
        }
    }
}

TEST(BitStreamTest, EverySignedWidthKeepsItsSignAndSignExtends) {
    for (int width = 1; width <= 64; ++width) {
        // Width 64 is set apart because the shifted expression would overflow there. Width 4 gives
        // max 7 and min -8; width 1 gives 0 and -1, as its single bit is the sign.
        const std::int64_t max = width == 64 ? std::numeric_limits<std::int64_t>::max()
                                             : (std::int64_t{1} << (width - 1)) - 1;
        const std::int64_t min = -max - 1;
        for (std::int64_t value : {min, max, std::int64_t{-1}, std::int64_t{0}, min / 3, max / 3}) {
            BitStream stream;
            stream.WriteBit(true);
            ASSERT_TRUE(stream.Write(value, width));
            EXPECT_EQ(BitText(stream),
                      ExpectedField(1, 1) + ExpectedField(static_cast<std::uint64_t>(value), width))
                << "width " << width << " value " << value;
            bool first = false;
            // Starts at a positive number, so a read that left the upper bits alone would fail for
            // negative values.
            std::int64_t back = 12345;
            ASSERT_TRUE(stream.ReadBit(first));
            ASSERT_TRUE(stream.Read(back, width));
            EXPECT_EQ(back, value) << "width " << width;
        }
    }
}

TEST(BitStreamTest, NarrowTypesRoundTripAtEveryWidth) {
    for (int width = 1; width <= 16; ++width) {
        // The 8-bit types stop at 8 bits however large the width. Write and Read clamp alike, so
        // the 16-bit fields behind them are still found at the right place.
        const int bits = std::min(width, 8);
        BitStream stream;
        stream.Write(std::int8_t{-1}, width);
        stream.Write(std::uint8_t{0xA5}, width);
        stream.Write(std::int16_t{-2}, width);
        stream.Write(std::uint16_t{0xBEEF}, width);
        std::int8_t s8 = 0;
        std::uint8_t u8 = 0;
        std::int16_t s16 = 0;
        std::uint16_t u16 = 0;
        ASSERT_TRUE(stream.Read(s8, width));
        ASSERT_TRUE(stream.Read(u8, width));
        ASSERT_TRUE(stream.Read(s16, width));
        ASSERT_TRUE(stream.Read(u16, width));
        EXPECT_EQ(s8, -1);
        EXPECT_EQ(u8, 0xA5 & ((1u << bits) - 1));
        // -2 ends in 10. Two bits hold it, but a one-bit field keeps the sign bit and not the
        // lowest one, so it reads back as -1.
        EXPECT_EQ(s16, width == 1 ? -1 : -2);
        EXPECT_EQ(u16, 0xBEEF & ((1u << width) - 1)) << width;
    }
}

TEST(BitStreamTest, ThirtyTwoBitsOnAByteBoundaryAreLittleEndian) {
    BitStream stream;
    // Without a width the whole type is written, here 32 bits.
    stream.Write(std::uint32_t{0x12345678});
    EXPECT_EQ(stream.Bytes(), (std::vector<std::uint8_t>{0x78, 0x56, 0x34, 0x12}));
}

TEST(BitStreamTest, OneBitFieldIsTheLowestBitAndPaddingIsZero) {
    BitStream stream;
    // The lowest bits are 0 and then 1, which fill the byte from the top as 01; six zero bits of
    // padding make it 0x40.
    stream.Write(std::uint32_t{0xFFFFFFFE}, 1);
    stream.Write(std::uint32_t{3}, 1);
    EXPECT_EQ(stream.BitCount(), 2u);
    EXPECT_EQ(stream.Bytes(), (std::vector<std::uint8_t>{0x40}));
}

TEST(BitStreamTest, TwelveBitsAreALowByteThenTheHighNibbleOfTheNext) {
    BitStream stream;
    // 0xBC fills the first byte. The remaining 0xA goes to the upper half of the second, whose
    // lower half is padding, hence 0xA0.
    stream.Write(std::uint16_t{0xABC}, 12);
    EXPECT_EQ(stream.Bytes(), (std::vector<std::uint8_t>{0xBC, 0xA0}));
}

TEST(BitStreamTest, NegativeValueInANarrowFieldKeepsItsSignBit) {
    // -9 is ...11110111: its low four bits 0111 would read as +7; with the
    // sign bit kept the field is 1111.
    BitStream stream;
    stream.Write(std::int8_t{-9}, 4);
    EXPECT_EQ(BitText(stream), "1111");
    std::int8_t back = 0;
    ASSERT_TRUE(stream.Read(back, 4));
    EXPECT_EQ(back, -1);

    // The same four bits read into an unsigned type are not sign-extended: 1111 is 15 here and -1
    // above.
    stream.Rewind();
    std::uint8_t unsignedBack = 0;
    ASSERT_TRUE(stream.Read(unsignedBack, 4));
    EXPECT_EQ(unsignedBack, 15);
}

TEST(BitStreamTest, WidthsAreClampedToTheType) {
    BitStream stream;
    // The four writes add 8, 1, 0 and 1 bits. A signed field has at least its sign bit, while an
    // unsigned one may be empty.
    stream.Write(std::uint8_t{0xAB}, 40);  // 8 bits
    stream.Write(std::int8_t{-1}, 0);      // signed width 0 counts as 1
    stream.Write(std::uint8_t{0xFF}, 0);   // unsigned width 0 writes nothing
    stream.Write(std::int16_t{0}, -5);     // 1 bit
    EXPECT_EQ(BitText(stream),
              "10101011"
              "1"
              "0");
}

TEST(BitStreamTest, AReadPastTheEndFailsAndMovesNothing) {
    BitStream stream;
    stream.Write(std::uint16_t{0x1234}, 10);
    std::uint16_t value = 77;
    // Eleven bits are asked for and ten are there. The target keeps its 77 and the position stays
    // at 0, so the read of ten bits below can still succeed.
    EXPECT_FALSE(stream.Read(value, 11));
    EXPECT_EQ(value, 77);
    EXPECT_EQ(stream.ReadPosition(), 0u);
    ASSERT_TRUE(stream.Read(value, 10));
    bool bit = true;
    EXPECT_FALSE(stream.ReadBit(bit));
    EXPECT_TRUE(bit);
    std::uint32_t pattern = 0;
    EXPECT_FALSE(stream.ReadRaw32(pattern));
    // The size of the vector says how many bytes are wanted.
    std::vector<std::uint8_t> bytes(1);
    EXPECT_FALSE(stream.ReadBytes(bytes));
}

TEST(BitStreamTest, RawPatternsAndBytesOffTheByteBoundary) {
    BitStream stream;
    // This single bit moves everything after it off the byte boundary; the total is 121 bits,
    // which end one bit into the sixteenth byte.
    stream.WriteBit(true);
    stream.WriteRaw32(0xDEADBEEF);
    stream.WriteRaw64(0x0102030405060708ull);
    const std::vector<std::uint8_t> bytes{1, 2, 0xFF};
    stream.WriteBytes(bytes);
    EXPECT_EQ(stream.BitCount(), 1u + 32 + 64 + 24);

    bool bit = false;
    std::uint32_t raw32 = 0;
    std::uint64_t raw64 = 0;
    std::vector<std::uint8_t> back(3);
    ASSERT_TRUE(stream.ReadBit(bit));
    ASSERT_TRUE(stream.ReadRaw32(raw32));
    ASSERT_TRUE(stream.ReadRaw64(raw64));
    ASSERT_TRUE(stream.ReadBytes(back));
    EXPECT_EQ(raw32, 0xDEADBEEFu);
    EXPECT_EQ(raw64, 0x0102030405060708ull);
    EXPECT_EQ(back, bytes);
}

TEST(BitStreamTest, AppendGivesTheSameBitsAsWritingInOneStream) {
    // Lengths 0 to 16 let the tail start at every bit offset within a byte. At 0 nothing is
    // written, so Append also meets an empty stream.
    for (int split = 0; split <= 16; ++split) {
        BitStream whole;
        whole.Write(std::uint32_t{0x2D}, split);
        whole.Write(std::uint32_t{0x1F0F1}, 17);
        whole.WriteBit(true);

        BitStream first;
        first.Write(std::uint32_t{0x2D}, split);
        BitStream tail;
        tail.Write(std::uint32_t{0x1F0F1}, 17);
        tail.WriteBit(true);
        std::uint32_t skip = 0;
        tail.Read(skip, 5);  // Append takes every bit, not only what is left to read

        ASSERT_TRUE(first.Append(tail));
        EXPECT_EQ(first, whole) << "split " << split;
    }
}

TEST(BitStreamTest, CopyFromTakesAtMostWhatIsLeftAndAdvancesTheSource) {
    BitStream source;
    source.Write(std::uint32_t{0xABCDE}, 20);
    std::uint8_t skip = 0;
    source.Read(skip, 3);

    BitStream target;
    target.WriteBit(true);
    // Of 20 bits 3 are skipped. The first copy takes 10 of the 17 left and puts the source at 13;
    // the second asks for 100 and gets the last 7.
    EXPECT_EQ(target.CopyFrom(source, 10), 10u);
    EXPECT_EQ(source.ReadPosition(), 13u);
    EXPECT_EQ(target.CopyFrom(source, 100), 7u);
    EXPECT_EQ(source.BitsLeft(), 0u);

    // Reading removed nothing from the source, so its text still has all 20 bits and the three
    // skipped ones are cut off here.
    const std::string sourceBits = BitText(source);
    EXPECT_EQ(BitText(target), ExpectedField(1, 1) + sourceBits.substr(3));
}

TEST(BitStreamTest, ReadPositionIsClampedToTheBitCount) {
    BitStream stream;
    stream.Write(std::uint8_t{0xFF});
    stream.SetReadPosition(5);
    EXPECT_EQ(stream.BitsLeft(), 3u);
    // A position beyond the end becomes the end itself, here 8, and does not count as a failure.
    stream.SetReadPosition(500);
    EXPECT_EQ(stream.ReadPosition(), 8u);
    stream.Rewind();
    EXPECT_EQ(stream.ReadPosition(), 0u);
}

TEST(BitStreamTest, FromBytesCutsToTheBitCountAndClearsTheRest) {
    const BitStream stream = BitStream::FromBytes({0xFF, 0xFF, 0xFF}, 9);
    EXPECT_EQ(stream.BitCount(), 9u);
    // Of the second byte only the top bit belongs to the nine, so 0xFF becomes 0x80, and the third
    // byte is dropped.
    EXPECT_EQ(stream.Bytes(), (std::vector<std::uint8_t>{0xFF, 0x80}));

    // One byte cannot supply 100 bits, so the count falls to the 8 that exist.
    const BitStream shortStream = BitStream::FromBytes({0x12}, 100);
    EXPECT_EQ(shortStream.BitCount(), 8u);
}

}  // namespace
}  // namespace hexalume::net
