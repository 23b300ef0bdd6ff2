/*
 * Helpers for building and reading the little-endian bytes of the players tests' files: Hex turns
 * hex text into bytes, Le32 and Le16 encode integers, At32 decodes one, and GoldenPath finds a
 * reference file in the source tree.
 */
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include "tests/support/TestSupport.h"

namespace Zest::PlayersTest {

using TestSupport::NullEnvironment;
using TestSupport::ReadFileOrEmpty;
using TestSupport::TempDir;

// "02 00 ff" -> the bytes.
inline std::string Hex(const std::string& text) {
    // Characters other than hex digits, such as spaces and '|', are skipped, and each pair of
    // digits makes one byte. "02 00 | 01" gives 0x02, 0x00, 0x01, and an odd last digit is
    // dropped.
    std::string out;
    unsigned v = 0;
    int digits = 0;
    for (char c : text) {
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) continue;
        v = v * 16 + unsigned(d);
        if (++digits == 2) {
            out += char(v);
            v = 0;
            digits = 0;
        }
    }
    return out;
}

inline std::string Le32(int32_t v) {
    // Converting to unsigned first keeps the shifts well defined for negatives: -1 gives FF FF FF
    // FF.
    const uint32_t u = uint32_t(v);
    return {char(u), char(u >> 8), char(u >> 16), char(u >> 24)};
}

inline std::string Le16(int16_t v) {
    const uint16_t u = uint16_t(v);
    return {char(u), char(u >> 8)};
}

inline int32_t At32(const std::string& bytes, size_t at) {
    // Each byte goes through uint8_t before widening, so a byte of 0x80 or more does not
    // sign-extend. There is no bounds check, so bytes must hold at least at + 4 bytes.
    const auto b = [&](size_t i) { return uint32_t(uint8_t(bytes[at + i])); };
    return int32_t(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
}

inline std::string GoldenPath(const std::string& name) {
    // ZEST_SOURCE_DIR must be defined when the tests are built.
    return std::string(ZEST_SOURCE_DIR) + "/tests/game/players/golden/" + name;
}

}  // namespace Zest::PlayersTest

// Inside a test body "Test" names the gtest class.
namespace TU = Zest::PlayersTest;
