/*
 * Checks the byte layout that ByteWriter produces and ByteReader takes apart, then the whole-file
 * calls built for such bytes. The bytes carry no tags or lengths, so a reader must ask for the
 * fields in the order and sizes they were written. A failed read is remembered in the reader's Ok
 * state.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "rules/BinaryIo.h"
#include "rules/files/FileIo.h"
#include "support/TempFolder.h"

namespace hexalume {
namespace {

TEST(BinaryIoTest, FieldsAreLittleEndianWithNothingBetween) {
    ByteWriter out;
    out.Int32(1);
    out.Int32(-2);
    out.Int16(0x0102);
    out.Byte(7);
    // -2 is 0xfffffffe, so its low byte 0xfe comes first; 0x0102 becomes 2, 1. In all 4 + 4 + 2 +
    // 1 = 11 bytes.
    const std::vector<std::uint8_t> expected{1, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff, 2, 1, 7};
    EXPECT_EQ(out.Bytes(), expected);

    ByteReader in(out.Bytes());
    EXPECT_EQ(in.Int32(), 1);
    EXPECT_EQ(in.Int32(), -2);
    EXPECT_EQ(in.Int16(), 0x0102);
    EXPECT_EQ(in.Byte(), 7);
    EXPECT_TRUE(in.Ok());
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(BinaryIoTest, FixedStringIsCutAndAlwaysZeroTerminated) {
    struct Case {
        const char* text;
        std::size_t size;
        const char* readBack;
    };
    // The size includes the closing zero: "abcdef" in 5 bytes keeps four characters, and a field
    // of size 1 has room for the zero alone.
    const Case cases[] = {
        {"", 5, ""}, {"abc", 5, "abc"}, {"abcd", 5, "abcd"}, {"abcdef", 5, "abcd"}, {"x", 1, ""}};
    for (const Case& c : cases) {
        ByteWriter out;
        out.FixedString(c.text, c.size);
        ASSERT_EQ(out.Bytes().size(), c.size) << c.text;
        EXPECT_EQ(out.Bytes().back(), 0) << c.text;
        ByteReader in(out.Bytes());
        EXPECT_EQ(in.FixedString(c.size), c.readBack);
    }
}

TEST(BinaryIoTest, ShortReadFailsOnceAndForAll) {
    // One byte short of an Int32.
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    ByteReader in(bytes);
    EXPECT_EQ(in.Int32(), 0);
    EXPECT_FALSE(in.Ok());
    EXPECT_EQ(in.Byte(), 0);  // later reads do not resume inside the record
    EXPECT_FALSE(in.Ok());
}

TEST(BinaryIoTest, FieldWithoutZeroReadsWhole) {
    // With no zero inside the field, its size is what ends the string.
    const std::vector<std::uint8_t> bytes{'a', 'b', 'c'};
    ByteReader in(bytes);
    EXPECT_EQ(in.FixedString(3), "abc");
}

TEST(BinaryIoTest, AtomicWriteReplacesAndLeavesNoTemporary) {
    const auto parent = testing::MakeUniqueTempFolder("hexalume-binaryio");
    const auto dir = parent / "made";
    ASSERT_TRUE(EnsureFolder(dir.string()));
    ASSERT_TRUE(EnsureFolder(dir.string()));  // existing folder is fine
    const std::string path = (dir / "file.bin").string();
    ASSERT_TRUE(WriteFileAtomically(path, {1, 2, 3}));
    // The second content is shorter on purpose: writing over the old bytes in place would leave
    // the 3 behind.
    ASSERT_TRUE(WriteFileAtomically(path, {4, 5}));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(ReadWholeFile(path, back));
    EXPECT_EQ(back, (std::vector<std::uint8_t>{4, 5}));
    // Only the target remains: no temporary beside it, and a file whose name
    // happens to look like a temporary is left alone.
    const std::string lookalike = (dir / "file.bin.tmp").string();
    ASSERT_TRUE(WriteFileAtomically(lookalike, {9}));
    ASSERT_TRUE(WriteFileAtomically(path, {4, 5}));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++entries;
    }
    // The target and the lookalike.
    EXPECT_EQ(entries, 2u);
    ASSERT_TRUE(ReadWholeFile(lookalike, back));
    EXPECT_EQ(back, (std::vector<std::uint8_t>{9}));
    // The folder "missing" was never made, and the write reports failure instead of creating it.
    EXPECT_FALSE(WriteFileAtomically((dir / "missing" / "f.bin").string(), {1}));
    std::filesystem::remove_all(parent);
}

}  // namespace
}  // namespace hexalume
