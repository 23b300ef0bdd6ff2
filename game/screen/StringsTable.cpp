/*
 * Keeps the numbered texts in a fixed array of kStringCount strings behind one mutex. LoadStrings
 * clears the array and refills it line by line, GetString returns a copy of one entry, and
 * FreeStrings empties the array again.
 */
#include "game/screen/StringsTable.h"
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace Zest {

namespace {
std::mutex gMutex;
std::array<std::string, kStringCount> gStrings;
}  // namespace

bool LoadStrings(const std::string& path) {
    std::lock_guard<std::mutex> lock(gMutex);
    // The table always exists: the level summary reads it unconditionally.
    gStrings.fill(std::string());
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "Could not open "
                  << "stringsData.txt"
                  << "\n";
        return false;
    }
    std::string line;
    // Stops after kStringCount lines or at end of file: extra lines are ignored, and entries past
    // a short file stay empty.
    for (int i = 0; i < kStringCount && std::getline(in, line); ++i) {
        // A '\r' is dropped only from lines that ended in a newline, so a last line without one
        // keeps its trailing '\r'.
        const bool endedByNewline = !in.eof();
        if (endedByNewline && !line.empty() && line.back() == '\r') line.pop_back();
        std::cout << "Read: " << line << "\n";
        gStrings[size_t(i)] = line;
    }
    for (int i = 0; i < kStringCount; ++i) std::cout << "T[" << i << "]=" << gStrings[size_t(i)] << "\n";
    return true;
}

std::string GetString(int n) {
    std::lock_guard<std::mutex> lock(gMutex);
    // Numbers outside the table, such as -1 or 34, give an empty string.
    if (n < 0 || n >= kStringCount) return {};
    return gStrings[size_t(n)];
}

void FreeStrings() {
    std::lock_guard<std::mutex> lock(gMutex);
    gStrings.fill(std::string());
}

}  // namespace Zest
