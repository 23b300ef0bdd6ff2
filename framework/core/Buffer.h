#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Zest {

// Growable byte array with independent bit-granular write and read cursors.
// Bits run least significant first within a byte; multi-byte values are
// little-endian. Reads past the end give zeros and never fail; callers detect
// truncation with AtEnd or by checking what they read.
class Buffer {
public:
    Buffer() = default;
    virtual ~Buffer() = default;

    void WriteByte(uint8_t b);
    void WriteBits(uint32_t value, int count);
    void WriteBoolean(bool flag) { WriteByte(flag ? 1 : 0); }
    void WriteShort(int16_t v);
    void WriteLong(int32_t v);
    // 16-bit length, then the bytes. Texts of 32768 bytes or more cannot be
    // read back, so they are refused: nothing is written and false returned.
    bool WriteString(const std::string& text);
    void WriteBytes(const uint8_t* bytes, size_t n);
    void WriteLine(const std::string& text);

    uint8_t ReadByte();
    int32_t ReadBits(int count, bool signExtend = false);
    bool ReadBoolean() { return ReadByte() != 0; }
    int16_t ReadShort();
    int32_t ReadLong();
    std::string ReadString();
    void ReadBytes(uint8_t* dest, size_t n);

    void SetData(const uint8_t* bytes, size_t n);
    const uint8_t* GetData() const { return data.empty() ? nullptr : data.data(); }
    int GetDataLength() const { return (bitLength + 7) / 8; }
    bool AtEnd() const { return readBitPos >= bitLength; }
    void SeekFront() { readBitPos = 0; }
    void Clear();

    int BitLength() const { return bitLength; }
    int ReadBitPos() const { return readBitPos; }
    int WriteBitPos() const { return writeBitPos; }
    const std::vector<uint8_t>& Bytes() const { return data; }

private:
    void Advance(int bits);

    std::vector<uint8_t> data;
    int32_t bitLength = 0;
    int32_t readBitPos = 0;
    int32_t writeBitPos = 0;
};

}  // namespace Zest
