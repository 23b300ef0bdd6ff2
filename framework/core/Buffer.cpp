/*
 * Implements Buffer's bit-level serialisation: writes append at writeBitPos at any bit offset, and
 * reads consume from readBitPos, which moves independently of the write cursor. Advance keeps
 * bitLength at the furthest bit written, and AtEnd and GetDataLength derive from it. Reading back
 * what was written starts wherever readBitPos stands; SeekFront rewinds it to 0.
 */
#include "framework/core/Buffer.h"
#include <algorithm>

namespace Zest {

void Buffer::Advance(int bits) {
    writeBitPos += bits;
    bitLength = std::max(bitLength, writeBitPos);
}

void Buffer::WriteByte(uint8_t b) {
    // At bit offset s, the low 8-s bits of b fill the top of the last partial byte and the rest
    // start a new byte; e.g. at s = 3, b = 0xFF ORs 0xF8 into the last byte and pushes 0x07.
    int s = writeBitPos % 8;
    if (s == 0) {
        data.push_back(b);
    } else {
        data.back() |= uint8_t(b << s);
        data.push_back(uint8_t(b >> (8 - s)));
    }
    Advance(8);
}

void Buffer::WriteBits(uint32_t value, int count) {
    count = std::clamp(count, 0, 32);
    for (int i = 0; i < count; ++i) {
        if (writeBitPos % 8 == 0) data.push_back(0);
        if (value >> i & 1u) data.back() |= uint8_t(1u << (writeBitPos % 8));
        Advance(1);
    }
}

void Buffer::WriteShort(int16_t v) {
    uint16_t u = uint16_t(v);
    WriteByte(uint8_t(u));
    WriteByte(uint8_t(u >> 8));
}

void Buffer::WriteLong(int32_t v) {
    uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i) WriteByte(uint8_t(u >> (8 * i)));
}

bool Buffer::WriteString(const std::string& text) {
    // A length of 32768 or more reads back as an empty text without its bytes
    // being skipped, which would misalign every later field.
    if (text.size() > 32767) return false;
    WriteShort(int16_t(text.size()));
    for (unsigned char c : text) WriteByte(c);
    return true;
}

void Buffer::WriteBytes(const uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) WriteByte(bytes[i]);
}

void Buffer::WriteLine(const std::string& text) {
    for (unsigned char c : text) WriteByte(c);
    WriteByte('\r');
    WriteByte('\n');
}

uint8_t Buffer::ReadByte() {
    const int bytes = int(data.size());
    // Refuses when the byte holding the last needed bit is missing; an unaligned read also touches
    // data[i + 1], so a trailing partial byte is never returned.
    if ((readBitPos + 7) / 8 >= bytes) {
        // Nothing whole is left: move to the end so read-until-AtEnd loops stop.
        readBitPos = std::max(readBitPos, bitLength);
        return 0;
    }
    int i = readBitPos / 8, s = readBitPos % 8;
    uint8_t b = s == 0 ? data[size_t(i)] : uint8_t((data[size_t(i)] >> s) | (data[size_t(i) + 1] << (8 - s)));
    readBitPos += 8;
    return b;
}

int32_t Buffer::ReadBits(int count, bool signExtend) {
    count = std::clamp(count, 0, 32);
    uint32_t result = 0;
    bool lastBit = false;
    for (int i = 0; i < count; ++i) {
        if (readBitPos / 8 >= int(data.size())) break;
        lastBit = (data[size_t(readBitPos / 8)] >> (readBitPos % 8)) & 1;
        if (lastBit) result |= 1u << i;
        ++readBitPos;
    }
    // Sign extension copies the final bit read into bits count..31, so a 4-bit read of 1010 gives
    // -6.
    if (signExtend && lastBit && count < 32) result |= ~0u << count;
    return int32_t(result);
}

int16_t Buffer::ReadShort() {
    uint16_t lo = ReadByte();
    uint16_t hi = ReadByte();
    return int16_t(lo | hi << 8);
}

int32_t Buffer::ReadLong() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(ReadByte()) << (8 * i);
    return int32_t(v);
}

std::string Buffer::ReadString() {
    uint8_t lo = ReadByte();
    uint8_t hi = ReadByte();
    if (hi >= 0x80) return {};
    int n = lo + 256 * hi;
    std::string s(size_t(n), '\0');
    for (int i = 0; i < n; ++i) s[size_t(i)] = char(ReadByte());
    return s;
}

void Buffer::ReadBytes(uint8_t* dest, size_t n) {
    for (size_t i = 0; i < n; ++i) dest[i] = ReadByte();
}

void Buffer::SetData(const uint8_t* bytes, size_t n) {
    data.assign(bytes, bytes + n);
    // Sets bitLength from the byte count but leaves both cursors where they were.
    bitLength = int32_t(8 * n);
}

void Buffer::Clear() {
    data.clear();
    bitLength = readBitPos = writeBitPos = 0;
}

}  // namespace Zest
