#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include "framework/platform/MemoryUse.h"

using namespace Zest;

namespace {
constexpr size_t kBlock = 16u << 20;
}

TEST(MemoryUse, HeapAndResidentSetFollowABlockTouchedAndFreed) {
    const MemoryUse before = ReadMemoryUse();
    EXPECT_GT(before.residentBytes, 0u);
    EXPECT_GT(before.heapBytes, 0u);
    auto block = std::make_unique<char[]>(kBlock);
    std::memset(block.get(), 1, kBlock);
    const MemoryUse held = ReadMemoryUse();
    EXPECT_EQ(block[kBlock - 1], 1);
    EXPECT_GE(held.heapBytes, before.heapBytes + kBlock);
    EXPECT_GE(held.residentBytes, before.residentBytes + kBlock / 2);
    block.reset();
    // A freed block leaves the live heap at once (under the sanitizer too,
    // though its quarantine keeps the pages).
    const MemoryUse after = ReadMemoryUse();
    EXPECT_LT(after.heapBytes, held.heapBytes - kBlock / 2);
}
