#pragma once
#include <string>

namespace Zest {

// A read-only report of a user directory for players and support: the
// players, the current player's stored games, the high scores and the game
// counter, as one JSON object. Damaged files are named in "files" and never
// stop the report; nothing is ever written.
struct SaveReport {
    bool readable = false;  // the directory itself could be read
    std::string json;
};

SaveReport ReadUserDirReport(const std::string& userDir, int maxLevel = 100);

// JSON text for raw name bytes: valid UTF-8 is kept, other bytes are taken as
// Latin-1 so that every name prints and nothing is lost.
std::string JsonString(const std::string& bytes);

}  // namespace Zest
