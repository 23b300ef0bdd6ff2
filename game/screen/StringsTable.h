#pragma once
#include <string>

namespace Zest {

// The numbered texts of "stringsData.txt": entry i is line i + 1.
inline constexpr int kStringCount = 34;

// Reads the table; a missing file is reported on stderr and still leaves 34
// empty entries, so lookups never fail. False when the file could not be read.
bool LoadStrings(const std::string& path = "stringsData.txt");
// Entry n; empty for numbers outside 0..33.
std::string GetString(int n);
void FreeStrings();

}  // namespace Zest
