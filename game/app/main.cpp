// Meadow Mash: process entry.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "framework/app/CrashHandler.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Paths.h"
#include "framework/platform/Process.h"
#include "framework/platform/Signals.h"
#include "framework/platform/null/NullPlatform.h"
#include "framework/platform/sdl/SdlPlatform.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameApp.h"
#include "game/app/Recorder.h"
#include "game/app/ScriptRunner.h"
#include "game/app/TestScreen.h"
#include "game/players/GameIdentity.h"
#include "MeadowMashVersion.h"

namespace {

const char* kUsage =
    "Usage: meadowmash [options] [name=value ...]\n"
    "\n"
    "Meadow Mash, a match-three puzzle game.\n"
    "\n"
    "Options:\n"
    "  --help            show this help and exit\n"
    "  --version         show the version and exit\n"
    "  --datadir DIR     read the game data from DIR\n"
    "  --userdir DIR     keep player files, scores, settings and logs in DIR\n"
    "  --headless        run without window or sound, on a virtual clock\n"
    "  --frames N        quit after N update steps\n"
    "  --seed N          fixed random seeds, for reproducible runs\n"
    "  --scale N         windowed size N times 800 x 600 (1 to 8)\n"
    "  --test-screen     show a still test picture and one button instead of the game\n"
    "  --script FILE     after start-up, play the commands in FILE as input (see README)\n"
    "  --state-json FILE write the state of the run to FILE at exit\n"
    "  --record FILE     write the player's input to FILE, to be replayed (see README)\n"
    "  --replay FILE     play a recording again from where it started\n";

struct Options {
    Zest::PathOverrides paths;
    bool headless = false;
    long frames = 0;
    bool seeded = false;
    uint32_t seed = 0;
    int32_t scale = 0;  // 0: the remembered or automatic size
    bool testScreen = false;
    std::string script, stateJson;
    std::string record, replay;
    std::string params;  // name=value parameters, as one command-line text
};

// Digits only: strtol alone would also take leading blanks and a sign.
bool ParseNumber(const char* s, long min, long max, long& out) {
    if (*s < '0' || *s > '9') return false;
    char* end = nullptr;
    errno = 0;
    long v = strtol(s, &end, 10);
    if (errno || end == s || *end || v < min || v > max) return false;
    out = v;
    return true;
}

// Returns -1 to go on, or the exit code.
int ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                fprintf(stderr, "meadowmash: %s needs %s; try --help\n", a.c_str(), what);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            fputs(kUsage, stdout);
            return 0;
        } else if (a == "--version") {
            printf("Meadow Mash %s (build %s, %s)\n", MEADOWMASH_VERSION, MEADOWMASH_BUILD_NUMBER,
                   MEADOWMASH_BUILD_DATE);
            return 0;
        } else if (a == "--datadir" || a == "--userdir") {
            const char* v = value("a folder");
            if (!v) return 2;
            (a == "--datadir" ? o.paths.dataDir : o.paths.userDir) = v;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames" || a == "--seed") {
            const char* v = value("a number");
            long n = 0;
            if (!v || !ParseNumber(v, 0, a == "--seed" ? 4294967295L : 2147483647L, n)) {
                if (v) fprintf(stderr, "meadowmash: %s needs a number; try --help\n", a.c_str());
                return 2;
            }
            if (a == "--frames") {
                o.frames = n;
            } else {
                o.seeded = true;
                o.seed = uint32_t(n);
            }
        } else if (a == "--scale") {
            const char* v = value("a number from 1 to 8");
            long n = 0;
            if (!v || !ParseNumber(v, 1, 8, n)) {
                if (v) fprintf(stderr, "meadowmash: --scale needs a number from 1 to 8; try --help\n");
                return 2;
            }
            o.scale = int32_t(n);
        } else if (a == "--script" || a == "--state-json" || a == "--record" || a == "--replay") {
            const char* v = value("a file name");
            if (!v) return 2;
            (a == "--script"       ? o.script
             : a == "--state-json" ? o.stateJson
             : a == "--record"     ? o.record
                                   : o.replay) = v;
        } else if (a == "--test-screen") {
            o.testScreen = true;
        } else if (a.rfind("-", 0) == 0) {
            fprintf(stderr, "meadowmash: unknown option '%s'; try --help\n", a.c_str());
            return 2;
        } else {
            // name=value parameters are accepted and have no effect.
            if (!o.params.empty()) o.params += ' ';
            o.params += a.find(' ') != std::string::npos ? "\"" + a + "\"" : a;
        }
    }
    if (!o.replay.empty() && (!o.script.empty() || !o.record.empty() || o.seeded)) {
        fprintf(stderr,
                "meadowmash: --replay takes its seed and input from the recording: no --seed, --script or "
                "--record with it\n");
        return 2;
    }
    return -1;
}

// A recording's seed when the player gave none.
uint32_t ClockSeed() {
    uint64_t t = uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    return uint32_t(t ^ (t >> 32));
}

// What a replay reads from its recording.
struct Replay {
    Zest::RecordingHeader header;
    bool complete = false;
    // The user folder made for it, removed at the end.
    std::string temporaryUserDir;
};

// Reads the recording: its first line into the options, the rest as the
// script. Returns -1 to go on, or the exit code.
int ReadRecording(Options& o, Replay& replay, std::vector<Zest::ScriptCommand>& commands) {
    std::vector<uint8_t> bytes;
    if (!Zest::ReadWholeFile(o.replay, bytes)) {
        fprintf(stderr, "meadowmash: cannot read the recording %s\n", o.replay.c_str());
        return 2;
    }
    std::string text(bytes.begin(), bytes.end()), error;
    if (!Zest::ParseRecordingHeader(text.substr(0, text.find('\n')), replay.header, error) ||
        !Zest::ParseScript(text, commands, error)) {
        fprintf(stderr, "meadowmash: %s: %s\n", o.replay.c_str(), error.c_str());
        return 2;
    }
    replay.complete = Zest::RecordingIsComplete(text);
    if (!replay.complete)
        fprintf(stderr,
                "meadowmash: the recording was cut short (the game crashed or was killed); the replay goes "
                "on after its last input\n");
    o.seeded = true;
    o.seed = replay.header.seed;
    // A data folder given here wins: the recording's may be another machine's.
    if (o.paths.dataDir.empty()) o.paths.dataDir = replay.header.dataDir;
    return -1;
}

// The user folder a replay starts from: the one given, which must be new or
// empty, or a temporary one; filled with a copy of the recording's saved
// folder, which itself is never written. Returns -1 to go on, or the exit code.
int PrepareReplayUserDir(Options& o, Replay& replay) {
    if (o.paths.userDir.empty()) {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/meadowmash-replay-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back(0);
        if (!mkdtemp(name.data())) {
            fprintf(stderr, "meadowmash: cannot make a user folder for the replay in %s\n", pattern.c_str());
            return 2;
        }
        o.paths.userDir = replay.temporaryUserDir = name.data();
    } else if (Zest::FolderHasEntries(o.paths.userDir)) {
        fprintf(stderr, "meadowmash: --replay starts from a new user folder, and %s is not empty\n",
                o.paths.userDir.c_str());
        return 2;
    }
    if (replay.header.userDirCopy.empty()) return -1;
    std::string copy = replay.header.userDirCopy;
    if (copy[0] != '/') copy = Zest::DirectoryOf(o.replay) + "/" + copy;
    std::string error = "the recording started from the user folder " + copy + ", which is missing";
    if (Zest::FolderHasEntries(copy) && Zest::CopyFolderContents(copy, o.paths.userDir, {}, error)) return -1;
    fprintf(stderr, "meadowmash: %s\n", error.c_str());
    if (!replay.temporaryUserDir.empty()) Zest::RemoveFolder(replay.temporaryUserDir);
    return 2;
}

// Opens the recording, first saving a copy of a user folder that is not
// empty beside it (the settings file too, when it lives elsewhere). Returns
// -1 to go on, or the exit code.
int StartRecording(const Options& o, const Zest::AppPaths& paths, Zest::Recorder& recorder) {
    Zest::RecordingHeader header;
    header.seed = o.seed;
    header.dataDir = o.paths.dataDir;
    const std::string copy = o.record + ".userdir";
    const std::string settings = paths.configDir + "/settings.reg";
    const bool settingsApart = paths.configDir != paths.userDir && Zest::IsReadableFile(settings);
    std::string error;
    if (!Zest::RemoveFolder(copy)) {
        fprintf(stderr, "meadowmash: cannot replace %s\n", copy.c_str());
        return 2;
    }
    if (Zest::FolderHasEntries(paths.userDir) || settingsApart) {
        bool copied = Zest::FolderHasEntries(paths.userDir)
                          ? Zest::CopyFolderContents(paths.userDir, copy, {o.record, copy}, error)
                          : Zest::MakeDirs(copy);
        std::vector<uint8_t> bytes;
        if (copied && settingsApart)
            copied = Zest::ReadWholeFile(settings, bytes) &&
                     Zest::SafeWriteFile(copy + "/settings.reg", bytes.data(), bytes.size());
        if (!copied) {
            fprintf(stderr, "meadowmash: cannot save a copy of the user folder: %s\n",
                    error.empty() ? copy.c_str() : error.c_str());
            return 2;
        }
        header.userDirCopy = copy.substr(copy.find_last_of('/') + 1);
    }
    std::string about = std::string("Meadow Mash ") + MEADOWMASH_VERSION + " (build " + MEADOWMASH_BUILD_NUMBER + ", " +
                        MEADOWMASH_BUILD_DATE + "): a player's input; meadowmash --replay FILE plays it again";
    if (!recorder.Open(o.record, header, about, error)) {
        fprintf(stderr, "meadowmash: %s\n", error.c_str());
        Zest::RemoveFolder(copy);
        return 2;
    }
    if (!header.userDirCopy.empty()) recorder.userDirCopy = copy;
    Zest::SetCrashAttachment(o.record + (header.userDirCopy.empty() ? "" : " and the folder " + copy));
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    // A crashed copy of the game starts us again to show its report.
    if (std::string report = Zest::TakeCrashHelperRequest(); !report.empty()) {
        Zest::InstallPlatform(Zest::CreateSdlPlatform());
        int code = Zest::RunCrashHelper(report);
        Zest::InstallPlatform(nullptr);
        return code;
    }
    Options options;
    if (int code = ParseArgs(argc, argv, options); code >= 0) return code;

    // A script is read whole before anything starts: a bad line ends the run
    // here, with its line number.
    std::vector<Zest::ScriptCommand> commands;
    Replay replay;
    if (!options.replay.empty()) {
        if (int code = ReadRecording(options, replay, commands); code >= 0) return code;
    } else if (!options.script.empty()) {
        std::vector<uint8_t> bytes;
        if (!Zest::ReadWholeFile(options.script, bytes)) {
            fprintf(stderr, "meadowmash: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
        std::string error;
        if (!Zest::ParseScript(std::string(bytes.begin(), bytes.end()), commands, error)) {
            fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    // Relative paths given on the command line are the caller's, not the data
    // folder the game works in.
    std::string startDir = Zest::CurrentDirectory();
    auto callerPath = [&](std::string path) { return path.empty() || path[0] == '/' ? path : startDir + "/" + path; };
    for (auto& c : commands)
        if (c.name == "state" || c.name == "shot" || c.name == "memory") c.args[0] = callerPath(c.args[0]);
    options.stateJson = callerPath(options.stateJson);
    options.paths.dataDir = callerPath(options.paths.dataDir);
    options.paths.userDir = callerPath(options.paths.userDir);
    options.record = callerPath(options.record);
    options.replay = callerPath(options.replay);
    if (!options.replay.empty())
        if (int code = PrepareReplayUserDir(options, replay); code >= 0) return code;

    Zest::AppPaths paths = Zest::ComputeAppPaths(Zest::kGameFolder, options.paths);
    Zest::SetAppPaths(paths);
    // A recording is always seeded, so that its replay runs the same.
    auto recorder = std::make_unique<Zest::Recorder>();
    if (!options.record.empty()) {
        if (!options.seeded) options.seed = ClockSeed();
        options.seeded = true;
        if (int code = StartRecording(options, paths, *recorder); code >= 0) return code;
    }
    Zest::CrashOptions crash;
    crash.reportPath = Zest::UserFilePath("crash.txt");
    Zest::MakeDirs(paths.userDir);
    Zest::InstallCrashHandler(crash);
    Zest::InstallQuitSignalHandlers();

    const char* forced = getenv("ZEST_PLATFORM");
    if (options.headless || (forced && strcmp(forced, "null") == 0)) {
        auto& p = Zest::InstallNullPlatform();
        p.nullDebugOut->echo = true;
    } else {
        Zest::InstallPlatform(Zest::CreateSdlPlatform());
    }

    int code = 0;
    {
        auto app = std::make_unique<Zest::GameApp>();
        app->quitAfterUpdates = int32_t(options.frames);
        app->fixedSeed = options.seeded;
        app->fixedSeedValue = options.seed;
        app->window.windowScale = options.scale;
        app->ParseCommandLineText(options.params);
        app->commandLineDone = true;
        app->testScreenOnly = options.testScreen;
        app->headlessRun = options.headless || (forced && strcmp(forced, "null") == 0);
        if (!options.script.empty())
            app->script = std::make_unique<Zest::ScriptRunner>(*app, std::move(commands), app->headlessRun);
        if (!options.record.empty() || !options.replay.empty()) {
            // The loop steps as on a 60 Hz display whatever the real one does,
            // and each update step is one frame's time on the game's clock: a
            // recording made in a window replays headless step for step.
            app->stepClock = true;
            app->pacer.fixedRefreshRate = 60;
        }
        if (!options.record.empty()) app->recorder = std::move(recorder);
        if (!options.replay.empty())
            app->script = std::make_unique<Zest::ScriptRunner>(*app, std::move(commands),
                                                               app->headlessRun && replay.complete);
        app->Init();
        // The manager never owns its widgets: the screen leaves the tree
        // before it is destroyed, and is destroyed before the application.
        std::unique_ptr<Zest::TestScreen> testScreen;
        if (options.testScreen) {
            testScreen = std::make_unique<Zest::TestScreen>();
            app->widgetManager->AddWidget(testScreen.get());
        }
        app->Start();
        if (testScreen) app->widgetManager->RemoveWidget(testScreen.get());
        if (app->recorder) app->recorder->Finish(app->pacer.updateCount);
        if (!options.stateJson.empty() && !app->WriteStateJson(options.stateJson))
            fprintf(stderr, "meadowmash: cannot write %s\n", options.stateJson.c_str());
        code = app->exitCode;
    }
    Zest::InstallPlatform(nullptr);
    Zest::RemoveCrashHandler();
    if (!replay.temporaryUserDir.empty()) Zest::RemoveFolder(replay.temporaryUserDir);
    return code;
}
