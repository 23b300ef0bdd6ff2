#pragma once
#include <string>

namespace Zest {

// A player's name as the image fonts can draw it. The fonts hold printable
// ASCII only, and names read from older player lists may hold other bytes
// (Latin-1 or UTF-8 letters): each such letter becomes one '?', so it shows
// as a mark of normal width instead of a gap.
std::string DrawableName(const std::string& name);

}  // namespace Zest
