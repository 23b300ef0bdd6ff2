// hive-bot: plays Meadow Mash boards headless through the mouse operations,
// checks the board's invariants on every update and reports what happened.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include "framework/platform/FileSystem.h"
#include "tools/hive-bot/HiveBot.h"

using namespace Zest;

namespace {

// Prints the accepted options to standard error; main returns 2 after calling it.
void Usage() {
    std::fprintf(stderr,
                 "usage: hive-bot [--mode classic|relaxed] [--levels N] [--start-level N] [--max-levels N]\n"
                 "                [--seed N] [--datadir DIR] [--level-file PATH] [--policy random|first|hint]\n"
                 "                [--invalid-rate P] [--slow] [--draw-every N] [--json] [--dump-level N]\n");
}

// Processor time of this process: the speed on one core, whatever else runs.
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Accepts only a whole base-10 number within [min,max]. Text such as "12x", an empty string, or a
// value strtol flags as overflowing is refused, and out is then left untouched.
bool ParseInt(const char* s, long min, long max, long& out) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s, &end, 10);
    if (errno || !end || *end || end == s || v < min || v > max) return false;
    out = v;
    return true;
}

// Joins with exactly one slash, so "data" and "data/" both give "data/" followed by rel. An empty
// directory gives rel alone.
std::string Join(const std::string& dir, const char* rel) {
    if (dir.empty()) return rel;
    return dir.back() == '/' ? dir + rel : dir + "/" + rel;
}

// Prints the loaded level as one line of JSON, with exactly 10 weights and 100 kind table entries.
void DumpLevel(LevelDef& l) {
    std::printf(
        "{\"numCols\": %d, \"numRows\": %d, \"goal\": %d, \"time\": %d, \"hintTime\": %d, "
        "\"hasSpecial\": %s, \"weights\": [",
        l.numCols, l.numRows, l.goal, l.time, l.hintTime, l.hasSpecial ? "true" : "false");
    for (int i = 0; i < 10; ++i) std::printf("%s%d", i ? ", " : "", l.weights[i]);
    std::printf("], \"kindTable\": [");
    for (int i = 0; i < 100; ++i) std::printf("%s%d", i ? ", " : "", l.kindTable[i]);
    std::printf("]}\n");
}

}  // namespace

int main(int argc, char** argv) {
    BotOptions o;
    std::string dataDir, levelFile;
    bool json = false;
    long dumpLevel = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as this option's value and steps past it. With none left it
        // fails, and the option falls through to the bad-option branch.
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        long n = 0;
        if (a == "--json") {
            json = true;
        } else if (a == "--slow") {
            o.slow = true;
        } else if (a == "--mode" && value(v) && (!std::strcmp(v, "classic") || !std::strcmp(v, "relaxed"))) {
            // strcmp is non-zero for "relaxed", so "relaxed" maps to 2 and "classic" to 1.
            o.mode = std::strcmp(v, "classic") ? 2 : 1;
        } else if (a == "--levels" && value(v) && ParseInt(v, 1, 100000000, n)) {
            o.levels = int(n);
        } else if (a == "--start-level" && value(v) && ParseInt(v, 1, 1000000, n)) {
            o.startLevel = int(n);
        } else if (a == "--max-levels" && value(v) && ParseInt(v, 1, 1000000, n)) {
            o.maxLevels = int(n);
        } else if (a == "--seed" && value(v) && ParseInt(v, 0, 4294967295L, n)) {
            o.seed = uint32_t(n);
        } else if (a == "--datadir" && value(v)) {
            dataDir = v;
        } else if (a == "--level-file" && value(v)) {
            levelFile = v;
        } else if (a == "--policy" && value(v) &&
                   (!std::strcmp(v, "random") || !std::strcmp(v, "first") || !std::strcmp(v, "hint"))) {
            o.policy = !std::strcmp(v, "random")  ? BotOptions::Random
                       : !std::strcmp(v, "first") ? BotOptions::First
                                                  : BotOptions::Hint;
        } else if (a == "--invalid-rate" && value(v)) {
            char* end = nullptr;
            const double p = std::strtod(v, &end);
            // The whole text must parse as a number from 0 to 1. The negated test also refuses
            // NaN, which fails both comparisons.
            if (!end || *end || end == v || !(p >= 0 && p <= 1)) {
                Usage();
                return 2;
            }
            o.invalidRate = p;
        } else if (a == "--draw-every" && value(v) && ParseInt(v, 1, 1000000, n)) {
            o.drawEvery = int(n);
        } else if (a == "--dump-level" && value(v) && ParseInt(v, 0, 1000000, n)) {
            dumpLevel = n;
        } else {
            // Unknown options, missing values and out-of-range values all end here with exit
            // status 2.
            std::fprintf(stderr, "hive-bot: bad option '%s'\n", a.c_str());
            Usage();
            return 2;
        }
    }
    // Unless --level-file is given, the level file and the motion file are their default relative
    // paths joined onto --datadir and passed through ResolvePath.
    o.levelFile = levelFile.empty() ? ResolvePath(Join(dataDir, kClassicIniPath)) : levelFile;
    o.motionFile = ResolvePath(Join(dataDir, kMotionIniPath));

    // --dump-level only loads and prints that level and plays no game; main passes its number to
    // LoadLevel without clamping it.
    if (dumpLevel >= 0) {
        LevelDef l;
        l.path = o.levelFile;
        l.maxLevels = o.maxLevels;
        l.LoadLevel(int(dumpLevel));
        DumpLevel(l);
        return 0;
    }

    // Both the wall time and the CPU time cover the bot's construction and the whole run.
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    HiveBot bot(o);
    const std::string violation = bot.Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuStart;
    const BotStats& s = bot.Stats();
    // A broken invariant exits with status 3 and prints no statistics.
    if (!violation.empty()) {
        std::fprintf(stderr, "hive-bot: invariant broken: %s\n", violation.c_str());
        return 3;
    }
    // ticks_per_second divides by CPU time rather than wall time, and is 0 when no CPU time was
    // measured.
    if (json) {
        std::printf(
            "{\"mode\": \"%s\", \"seed\": %u, \"levels_completed\": %d, \"levels_failed\": %d, "
            "\"game_overs\": %d, \"games_won\": %d, \"turns\": %lld, \"invalid_turns\": %lld, "
            "\"cascades\": %lld, \"max_cascade\": %d, \"swarm_bonuses\": %lld, \"cascade_bonuses\": %lld, "
            "\"refills\": %lld, \"time_ups\": %lld, \"score\": %d, \"ticks\": %lld, "
            "\"max_fill_attempts\": %d, \"peak_tiles\": %zu, \"wall_seconds\": %.3f, "
            "\"cpu_seconds\": %.3f, \"ticks_per_second\": %.0f, \"trace_hash\": \"%016llx\"}\n",
            o.mode == 1 ? "classic" : "relaxed", o.seed, s.levelsCompleted, s.levelsFailed, s.gameOvers, s.gamesWon,
            (long long)s.turns, (long long)s.invalidTurns, (long long)s.cascades, s.maxCascade,
            (long long)s.swarmBonuses, (long long)s.cascadeBonuses, (long long)s.refills, (long long)s.timeUps, s.score,
            (long long)s.ticks, s.maxFillAttempts, s.peakTiles, wall, cpu, cpu > 0 ? double(s.ticks) / cpu : 0.0,
            (unsigned long long)s.traceHash);
    } else {
        std::printf(
            "levels completed %d, failed %d, game overs %d; %lld turns (%lld invalid), %lld cascades; "
            "score %d; %lld updates in %.2f s\n",
            s.levelsCompleted, s.levelsFailed, s.gameOvers, (long long)s.turns, (long long)s.invalidTurns,
            (long long)s.cascades, s.score, (long long)s.ticks, wall);
    }
    return 0;
}
