#pragma once
#include <cstdint>
#include <string>

namespace Zest {

// The running process: its working directory and its threads.

// True when the working directory is now dir.
bool ChangeDirectory(const std::string& dir);
// The working directory, or "" when it cannot be read.
std::string CurrentDirectory();
// The system's id of the calling thread (what debuggers and crash reports show).
uint64_t CurrentThreadId();

}  // namespace Zest
