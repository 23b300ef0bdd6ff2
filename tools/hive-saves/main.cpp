// hive-saves inspect [--userdir DIR] [--max-level N]
//
// Prints one JSON object describing the players, the current player's stored
// games, the high scores and the game counter. Reads only; exit 0 when the
// folder could be read, 1 when it could not, 2 on a usage error.
#include <cstdio>
#include <cstdlib>
#include <string>
#include "framework/platform/Paths.h"
#include "game/players/GameIdentity.h"
#include "tools/hive-saves/SaveReport.h"

namespace {

int Usage() {
    std::fputs("usage: hive-saves inspect [--userdir DIR] [--max-level N]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string(argv[1]) != "inspect") return Usage();
    std::string userDir;
    int maxLevel = 100;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        std::string value;
        // "--name value" or "--name=value".
        const auto take = [&](const std::string& name) {
            if (a == name && i + 1 < argc) {
                value = argv[++i];
                return true;
            }
            if (a.rfind(name + "=", 0) == 0) {
                value = a.substr(name.size() + 1);
                return true;
            }
            return false;
        };
        if (take("--userdir")) {
            userDir = value;
        } else if (take("--max-level")) {
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end || n < 1 || n > 100000) return Usage();
            maxLevel = int(n);
        } else {
            return Usage();
        }
    }
    if (userDir.empty()) userDir = Zest::ComputeAppPaths(Zest::kGameFolder, {}).userDir;
    const Zest::SaveReport report = Zest::ReadUserDirReport(userDir, maxLevel);
    std::fputs(report.json.c_str(), stdout);
    std::fputc('\n', stdout);
    return report.readable ? 0 : 1;
}
