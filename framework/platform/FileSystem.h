#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Zest {

// "\" and "/" both separate path components in the game's file names.
std::string NormalizeSeparators(std::string path);

// Creates dir and every missing parent. True when it exists afterwards.
bool MakeDirs(const std::string& dir);

// The one way the program writes a file: a temporary sibling is written,
// every write and the close are checked, the data is flushed to disk, the
// sibling is renamed over path and the folder is flushed. Missing folders are
// created. On any failure the old file is left exactly as it was and false is
// returned.
bool SafeWriteFile(const std::string& path, const void* data, size_t length);

// Removes the temporary siblings SafeWriteFile leaves when the program is
// killed mid-write (".<name>.XXXXXX"), in dir and the folders below it down
// to depth levels. Only regular files last changed more than minAgeSeconds
// ago are taken, so a write in progress is never touched. Returns how many
// were removed.
int RemoveStaleTempSiblings(const std::string& dir, int depth, int64_t minAgeSeconds = 60);

// Reads a whole file. False when it cannot be opened or read completely.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out);

// A regular file (or a link to one) that this process may read.
bool IsReadableFile(const std::string& path);

// Anything at path: a file, a folder, or a link even when it leads nowhere.
// Unlike IsReadableFile, a file that cannot be read still exists.
bool PathExists(const std::string& path);

// Removes the file (or link) at path. True when it is gone because of this call.
bool RemoveFile(const std::string& path);

// The names in folder dir (without "." and ".."), in no particular order.
// False when dir is not a folder this process may read.
bool ListDirectory(const std::string& dir, std::vector<std::string>& names);

// Finds path, first exactly and then comparing each component without regard
// to letter case; "\" separators are accepted. Returns the path found, or the
// normalised input when nothing matches.
std::string ResolvePath(const std::string& path);

// Last write time in 100 ns units since 1601 (0 when the file is missing).
uint64_t FileWriteTime(const std::string& path);

std::string ExecutablePath();
std::string DirectoryOf(const std::string& path);

}  // namespace Zest
