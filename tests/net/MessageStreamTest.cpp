/*
 * Checks the MessageStream primitives one by one: how many bits each writer reports, the exact
 * bytes for some of them, and what a reader does when the data runs out. Each reading test copies
 * the written bits into a second stream and reads from its start. Reads carry no type marks, so
 * they must come in the same order and with the same widths as the writes.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "net/messages/MessageStream.h"

namespace hexalume::net {
namespace {

TEST(MessageStreamTest, EveryPrimitiveReportsItsBitsAndReadsBack) {
    MessageStream out;
    BitStream nested;
    // Three bits, so everything written after the nested stream starts off a byte boundary.
    nested.Write(std::uint8_t{5}, 3);
    EXPECT_EQ(out.WriteBool(true), 1);
    EXPECT_EQ(out.WriteInt8(-100), 8);
    EXPECT_EQ(out.WriteUInt8(200), 8);
    EXPECT_EQ(out.WriteInt16(-30000), 16);
    EXPECT_EQ(out.WriteUInt16(60000), 16);
    EXPECT_EQ(out.WriteInt(-123456789), 32);
    EXPECT_EQ(out.WriteFloat(-2.5f), 32);
    EXPECT_EQ(out.WriteString("h\xC3\xA9"), 24);  // the count is not included
    // The last character needs a surrogate pair, so there are four units of 16 bits.
    EXPECT_EQ(out.WriteWideString(u"h\u00E9\U0001F600"), 64);
    EXPECT_EQ(out.WriteBlock({1, 2, 3}), 24);
    EXPECT_EQ(out.WriteNested(nested), 3);
    // The second argument is the width in bits; a negative and a positive value are both tried.
    EXPECT_EQ(out.WriteRanged(-1, 5), 5);
    EXPECT_EQ(out.WriteRanged(9, 5), 5);
    // The return values leave out the 32-bit counts of the text, wide text, block and nested
    // stream, but the stream's total includes them: 366 bits.
    EXPECT_EQ(out.BitCount(),
              1u + 8 + 8 + 16 + 16 + 32 + 32 + (32 + 24) + (32 + 64) + (32 + 24) + (32 + 3) + 10);

    MessageStream in(out.Bits());
    bool b = false;
    std::int8_t s8 = 0;
    std::uint8_t u8 = 0;
    std::int16_t s16 = 0;
    std::uint16_t u16 = 0;
    std::int32_t s32 = 0;
    float f = 0;
    std::string text;
    std::u16string wide;
    std::vector<std::uint8_t> block;
    BitStream nestedBack;
    std::int64_t r1 = 0;
    std::int64_t r2 = 0;
    // The && chain runs from left to right and stops at the first failure, which keeps the reads
    // in the order of the writes.
    ASSERT_TRUE(in.ReadBool(b) && in.ReadInt8(s8) && in.ReadUInt8(u8) && in.ReadInt16(s16) &&
                in.ReadUInt16(u16) && in.ReadInt(s32) && in.ReadFloat(f) && in.ReadString(text) &&
                in.ReadWideString(wide) && in.ReadBlock(block) && in.ReadNested(nestedBack) &&
                in.ReadRanged(r1, 5) && in.ReadRanged(r2, 5));
    EXPECT_TRUE(b);
    EXPECT_EQ(s8, -100);
    EXPECT_EQ(u8, 200);
    EXPECT_EQ(s16, -30000);
    EXPECT_EQ(u16, 60000);
    EXPECT_EQ(s32, -123456789);
    EXPECT_EQ(f, -2.5f);
    EXPECT_EQ(text, "h\xC3\xA9");
    EXPECT_EQ(wide, u"h\u00E9\U0001F600");
    EXPECT_EQ(block, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(nestedBack, nested);
    EXPECT_EQ(r1, -1);
    EXPECT_EQ(r2, 9);
    EXPECT_EQ(in.BitsLeft(), 0u);
}

TEST(MessageStreamTest, WideTextIsUtf16UnitsLittleEndian) {
    MessageStream out;
    out.WriteWideString(u"A\u20AC");
    // The count is 2 units, not 4 bytes, and each unit has its low byte first: 0x20AC becomes AC
    // 20.
    EXPECT_EQ(out.Bits().Bytes(), (std::vector<std::uint8_t>{2, 0, 0, 0, 0x41, 0x00, 0xAC, 0x20}));
}

TEST(MessageStreamTest, FloatIsTheUnchangedSinglePattern) {
    MessageStream out;
    out.WriteFloat(1.0f);
    // 1.0f is 0x3F800000, written from its lowest byte.
    EXPECT_EQ(out.Bits().Bytes(), (std::vector<std::uint8_t>{0x00, 0x00, 0x80, 0x3F}));
}

TEST(MessageStreamTest, AnEmptyTextIsAZeroCount) {
    MessageStream out;
    EXPECT_EQ(out.WriteString(""), 0);
    EXPECT_EQ(out.BitCount(), 32u);
    MessageStream in(out.Bits());
    // Starts non-empty, so the test sees that a successful read of nothing clears the old text.
    std::string text = "old";
    ASSERT_TRUE(in.ReadString(text));
    EXPECT_EQ(text, "");
}

TEST(MessageStreamTest, FailedReadsLeaveTheTargetEmptyAndThePositionAlone) {
    MessageStream out;
    out.Bits().Write(std::uint32_t{5});  // announces five bytes
    out.WriteUInt16(0x4142);             // but two follow
    MessageStream in(out.Bits());

    std::string text = "old";
    EXPECT_FALSE(in.ReadString(text));
    EXPECT_TRUE(text.empty());
    // All 48 bits are still there, so the count was given back too. That is why the block and wide
    // reads below meet the same count of five; for the wide text it would mean 80 bits.
    EXPECT_EQ(in.BitsLeft(), 48u);
    std::vector<std::uint8_t> block{9};
    EXPECT_FALSE(in.ReadBlock(block));
    EXPECT_TRUE(block.empty());
    std::u16string wide = u"old";
    EXPECT_FALSE(in.ReadWideString(wide));
    EXPECT_TRUE(wide.empty());

    MessageStream nestedOut;
    // A nested stream is counted in bits, so it falls short here by a single one.
    nestedOut.Bits().Write(std::uint32_t{17});  // announces 17 bits
    nestedOut.WriteUInt16(0x4142);              // but 16 follow
    MessageStream nestedIn(nestedOut.Bits());
    BitStream target;
    EXPECT_FALSE(nestedIn.ReadNested(target));
    EXPECT_EQ(target.BitCount(), 0u);
    EXPECT_EQ(nestedIn.BitsLeft(), 48u);
}

TEST(MessageStreamTest, ABoolPastTheEndReadsFalse) {
    MessageStream in;
    bool value = true;
    EXPECT_FALSE(in.ReadBool(value));
    EXPECT_FALSE(value);
    std::int32_t number = 7;
    EXPECT_FALSE(in.ReadInt(number));
    // Unlike the bool, which is set to false, a number keeps its old value after a failed read, so
    // callers must look at the return value.
    EXPECT_EQ(number, 7);
}

}  // namespace
}  // namespace hexalume::net
