/*
 * Checks the byte buffer used as a little-endian bit stream, with separate read and write cursors
 * counted in bits. It covers fixed-width integers, length-prefixed strings, and reads past the
 * end, which return zeros rather than failing. Each expectation pins an exact byte layout, so any
 * change in encoding shows up as a byte mismatch.
 */
#include <gtest/gtest.h>
#include "framework/core/Buffer.h"

using Zest::Buffer;

namespace {

// Copies the written bytes so they can be compared with a vector literal.
std::vector<uint8_t> Bytes(const Buffer& b) { return {b.GetData(), b.GetData() + b.GetDataLength()}; }

Buffer FromBytes(std::vector<uint8_t> v) {
    Buffer b;
    b.SetData(v.data(), v.size());
    return b;
}

}  // namespace

TEST(Buffer, BitsAndBytesShareOneLittleEndianStream) {
    Buffer b;
    b.WriteBits(5, 3);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{0x05}));
    EXPECT_EQ(b.BitLength(), 3);
    b.WriteByte(0xFF);
    // Bits fill from the least significant end: 0xFF shifted up 3 bits is 0x7F8, so the first byte
    // becomes 0xF8 | 0x05 = 0xFD and the second 0x07.
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{0xFD, 0x07}));
    EXPECT_EQ(b.BitLength(), 11);
    EXPECT_EQ(b.ReadBits(3), 5);
    EXPECT_EQ(b.ReadByte(), 0xFF);
    EXPECT_TRUE(b.AtEnd());

    Buffer s = FromBytes({0x05});  // bits 1, 0, 1
    // Read as signed, bits 101 are 5 in 3 bits, which is −3 in two's complement.
    EXPECT_EQ(s.ReadBits(3, true), -3);
}

TEST(Buffer, FixedWidthValuesAndTexts) {
    Buffer b;
    b.WriteShort(0x1234);
    b.WriteLong(0x12345678);
    EXPECT_TRUE(b.WriteString("abc"));
    b.WriteLine("x");
    b.WriteBoolean(true);
    // A string carries a 2-byte little-endian length (3, 0) before its text, WriteLine adds CR LF
    // with no prefix, and a boolean takes one byte.
    EXPECT_EQ(Bytes(b),
              (std::vector<uint8_t>{0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 3, 0, 'a', 'b', 'c', 'x', 0x0D, 0x0A, 1}));
    EXPECT_EQ(b.ReadShort(), 0x1234);
    EXPECT_EQ(b.ReadLong(), 0x12345678);
    EXPECT_EQ(b.ReadString(), "abc");

    Buffer neg;
    neg.WriteShort(-2);
    EXPECT_EQ(neg.ReadShort(), -2);  // shorts come back sign-extended
}

TEST(Buffer, ReadsPastTheEndGiveZerosAndStop) {
    Buffer empty;
    EXPECT_EQ(empty.ReadByte(), 0);
    EXPECT_TRUE(empty.AtEnd());

    Buffer two = FromBytes({0x01, 0x02});
    // Missing high bytes read as zero, and the cursor stops at the end, bit 16, not 32.
    EXPECT_EQ(two.ReadLong(), 0x0201);
    EXPECT_EQ(two.ReadBitPos(), 16);

    Buffer cut = FromBytes({3, 0, 'a', 'b'});
    // The length says 3 but only 2 bytes follow; the missing one reads as zero.
    EXPECT_EQ(cut.ReadString(), std::string("ab\0", 3));

    Buffer high = FromBytes({5, 0x80, 'a', 'b'});
    // The length 0x8005 has its top bit set, so the read yields an empty string after consuming
    // only the two length bytes.
    EXPECT_EQ(high.ReadString(), "");
    EXPECT_EQ(high.ReadBitPos(), 16);
}

TEST(Buffer, UnalignedReadAtTheEndReachesAtEndSoLoopsTerminate) {
    Buffer b = FromBytes({0xAA, 0x55});
    b.ReadBits(1);
    b.ReadByte();
    EXPECT_EQ(b.ReadBitPos(), 9);
    // From bit 9, a whole byte needs bits 9 to 16, which run into a third byte that does not
    // exist.
    EXPECT_EQ(b.ReadByte(), 0);  // byte 2 would be needed
    EXPECT_TRUE(b.AtEnd());
    int guard = 0;
    Buffer c = FromBytes({1, 2, 3});
    c.ReadBits(3);
    while (!c.AtEnd() && guard < 100) c.ReadByte(), ++guard;
    EXPECT_LT(guard, 100);
}

TEST(Buffer, OverlongTextsAreRefusedAndLeaveTheRecordAligned) {
    Buffer b;
    EXPECT_TRUE(b.WriteString(std::string(32767, 'x')));
    // 32767 is the longest accepted length; the refused write adds nothing, so the following long
    // still reads back as 77.
    EXPECT_FALSE(b.WriteString(std::string(32768, 'y')));
    b.WriteLong(77);
    EXPECT_EQ(b.ReadString().size(), 32767u);
    EXPECT_EQ(b.ReadLong(), 77);
    EXPECT_TRUE(b.AtEnd());
}

TEST(Buffer, SetDataKeepsCursorsAndClearResetsThem) {
    Buffer b;
    b.WriteByte(9);
    b.ReadByte();
    uint8_t d[] = {4, 5, 6};
    b.SetData(d, 3);
    // SetData replaces the contents but keeps the read cursor at bit 8, so the next read returns
    // the second new byte.
    EXPECT_EQ(b.ReadBitPos(), 8);
    EXPECT_EQ(b.ReadByte(), 5);
    EXPECT_EQ(b.GetDataLength(), 3);
    b.Clear();
    EXPECT_EQ(b.GetData(), nullptr);
    EXPECT_EQ(b.GetDataLength(), 0);
    EXPECT_EQ(b.ReadBitPos(), 0);
    EXPECT_EQ(b.WriteBitPos(), 0);
}
