/*
 * Exercises the platform file layer through its public functions: whole-file replacement by
 * SafeWriteFile and how it behaves on failure or when killed, later cleanup of its leftover
 * temporary siblings, whole-file reads and case-blind path resolution, existence, listing and
 * removal checks, the program's folders derived from the XDG variables, and which targets the
 * shell opener accepts. Every test works inside its own TestSupport::TempDir. Where a test needs a
 * resource limit or a sudden death, a forked child runs the write, so the limit or the kill never
 * touches the test runner itself.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <random>
#include "framework/platform/FileSystem.h"
#include "framework/platform/Paths.h"
#include "framework/platform/Shell.h"
#include "tests/support/TestSupport.h"

using namespace Zest;

TEST(SafeWrite, CreatesFoldersForEitherSeparatorAndReplacesWhole) {
    TestSupport::TempDir dir;
    std::string data = "first";
    // Backslashes count as separators, so this creates the folders a and b, and the file reads
    // back under a forward-slash path.
    ASSERT_TRUE(SafeWriteFile(dir.File("a\\b\\c.bin"), data.data(), data.size()));
    EXPECT_EQ(dir.Read("a/b/c.bin"), "first");
    // The second write replaces the whole file: the result is "xy", not "xy" laid over the tail of
    // "first".
    ASSERT_TRUE(SafeWriteFile(dir.File("a/b/c.bin"), "xy", 2));
    EXPECT_EQ(dir.Read("a/b/c.bin"), "xy");
    // A null buffer with size zero is accepted and still leaves a real, readable, empty file.
    ASSERT_TRUE(SafeWriteFile(dir.File("empty.bin"), nullptr, 0));
    EXPECT_TRUE(IsReadableFile(dir.File("empty.bin")));
    EXPECT_EQ(dir.Read("empty.bin"), "");
    // No temporary siblings are left behind.
    int entries = 0;
    // Only c.bin may be in a/b after two writes, so any temporary file used during a write must be
    // renamed or removed.
    for (auto& e : std::filesystem::directory_iterator(dir.File("a/b"))) (void)e, ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(SafeWrite, AFailedWriteReportsFalseAndKeepsTheOldBytes) {
    TestSupport::TempDir dir;
    ASSERT_TRUE(SafeWriteFile(dir.File("save.bin"), "old bytes", 9));
    // A write that runs out of room (the file size limit stands in for a full disk).
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
        // child, so SafeWriteFile must see and report the failure.
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &lim);
        std::string big(100000, 'z');
        // The exit code is inverted: the child exits with 0 only when SafeWriteFile returned
        // false, which is what the parent checks for.
        _exit(SafeWriteFile(dir.File("save.bin"), big.data(), big.size()) ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write was reported as success";
    EXPECT_EQ(dir.Read("save.bin"), "old bytes");

    // Devices and folders are never replaced.
    EXPECT_FALSE(SafeWriteFile("/dev/full", "x", 1));
    std::filesystem::create_directory(dir.File("folder"));
    // A path that names an existing folder is refused rather than replaced by a file.
    EXPECT_FALSE(SafeWriteFile(dir.File("folder"), "x", 1));
}

// Each round forks a child that keeps rewriting the file, kills it after a random delay of up to
// 20 ms, then checks that the file is wholly one of the two contents; the fixed seed makes the
// delays repeat from run to run.
TEST(SafeWrite, AProcessKilledMidWriteLeavesTheOldOrTheNewFile) {
    TestSupport::TempDir dir;
    const std::string a(20000, 'A'), b(30000, 'B');
    ASSERT_TRUE(SafeWriteFile(dir.File("f.bin"), a.data(), a.size()));
    std::mt19937 rng(12345);
    for (int round = 0; round < 40; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int i = 0;; ++i) {
                // i starts at 0, so the first write is b, which differs from the a already on
                // disk; the sizes 20000 and 30000 also differ, so a cut-off or mixed file cannot
                // pass as either.
                const std::string& s = i % 2 ? a : b;
                SafeWriteFile(dir.File("f.bin"), s.data(), s.size());
            }
        }
        usleep(useconds_t(rng() % 20000));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        std::string now = dir.Read("f.bin");
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": " << now.size() << " bytes";
    }
}

// Each case creates a file directly under its name. old marks files whose modification time is
// moved an hour back, and removed marks those the sweep must delete: hidden, a dot and six
// generator characters at the end, old enough, and at most the given depth down.
TEST(SafeWrite, LeftOverTemporarySiblingsAreRemovedLater) {
    TestSupport::TempDir dir;
    struct Case {
        const char* name;
        bool old;
        bool removed;
    } cases[] = {
        {".settings.reg.Ab12Z9", true, true},       // left by a killed write
        {"users/.player1.dat.q1w2e3", true, true},  // one folder down
        {".hivesave.bin.QQQQQQ", false, false},     // being written right now
        {".notes.Ab12", true, false},               // not six characters
        {".notes.Ab-12Z", true, false},             // not the generator's characters
        {"settings.reg.Ab12Z9", true, false},       // not hidden
        {"a/b/c/.deep.bin.ABCDEF", true, false},    // below the depth asked for
    };
    for (const Case& c : cases) {
        std::filesystem::create_directories(std::filesystem::path(dir.File(c.name)).parent_path());
        ASSERT_TRUE(SafeWriteFile(dir.File(c.name), "x", 1));
        if (c.old) {
            // The access time is left as it is (UTIME_OMIT); only the modification time goes back
            // 3600 seconds.
            timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - 3600, 0}};
            ASSERT_EQ(utimensat(AT_FDCWD, dir.File(c.name).c_str(), times, 0), 0);
        }
    }
    // At depth 2 exactly the first two cases match, so the count returned is 2; the file under
    // a/b/c is three folders down and is not reached.
    EXPECT_EQ(RemoveStaleTempSiblings(dir.File(""), 2), 2);
    for (const Case& c : cases) EXPECT_EQ(IsReadableFile(dir.File(c.name)), !c.removed) << c.name;
    // A folder that does not exist gives a count of 0 rather than an error.
    EXPECT_EQ(RemoveStaleTempSiblings(dir.File("missing"), 2), 0);
}

TEST(Files, ReadingWholeFilesAndFindingThemWithoutCase) {
    TestSupport::TempDir dir;
    std::vector<uint8_t> out;
    EXPECT_FALSE(ReadWholeFile(dir.File("missing"), out));
    // The folder itself is not read as a file.
    EXPECT_FALSE(ReadWholeFile(dir.Path(), out));
    dir.Write("Images/Foo.PNG", "png");
    // Resolution fixes both the separators and the case of each component before the read.
    ASSERT_TRUE(ReadWholeFile(ResolvePath(dir.File("images\\foo.png")), out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "png");
    // The result carries the on-disk case, not the case that was asked for.
    EXPECT_EQ(ResolvePath(dir.File("images/foo.png")), dir.File("Images/Foo.PNG"));
    // When nothing matches, the input comes back unchanged, so a caller can still use it to create
    // the file.
    EXPECT_EQ(ResolvePath(dir.File("images/none.png")), dir.File("images/none.png"));
    EXPECT_EQ(FileWriteTime(dir.File("nothing")), 0u);
    EXPECT_GT(FileWriteTime(dir.File("Images/Foo.PNG")), 116444736000000000ull);  // after 1970
}

TEST(Files, ExistenceRemovalAndListingSayWhatIsThere) {
    TestSupport::TempDir dir;
    dir.Write("plain.bin", "x");
    dir.Write("locked.bin", "x");
    // With mode 0, only root can still read the file, which is why its readable flag below is
    // geteuid() == 0.
    ASSERT_EQ(chmod(dir.File("locked.bin").c_str(), 0), 0);
    // The link points at "gone", which is never created, so the link dangles.
    ASSERT_EQ(symlink(dir.File("gone").c_str(), dir.File("dangling").c_str()), 0);
    ASSERT_TRUE(MakeDirs(dir.File("sub")));
    struct Case {
        const char* name;
        bool exists, readable;
    };
    // A file this process may not read, or a link that leads nowhere, is
    // still there: it must not be taken for a missing one and written over.
    const Case cases[] = {
        {"plain.bin", true, true}, {"locked.bin", true, geteuid() == 0},
        {"dangling", true, false}, {"sub", true, false},
        {"missing", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PathExists(dir.File(c.name)), c.exists) << c.name;
        EXPECT_EQ(IsReadableFile(dir.File(c.name)), c.readable) << c.name;
    }
    std::vector<std::string> names;
    ASSERT_TRUE(ListDirectory(dir.Path(), names));
    std::sort(names.begin(), names.end());
    // The listing holds plain names, including the dangling link and the folder, and no "." or
    // "..". It is sorted first because the listing order is not fixed.
    EXPECT_EQ(names, (std::vector<std::string>{"dangling", "locked.bin", "plain.bin", "sub"}));
    // A regular file or a missing path cannot be listed, and both give false.
    EXPECT_FALSE(ListDirectory(dir.File("plain.bin"), names));
    EXPECT_FALSE(ListDirectory(dir.File("missing"), names));

    EXPECT_TRUE(RemoveFile(dir.File("dangling")));
    EXPECT_FALSE(PathExists(dir.File("dangling")));
    // A second removal of the same link fails, because the first one removed the link itself.
    EXPECT_FALSE(RemoveFile(dir.File("dangling")));
    EXPECT_FALSE(RemoveFile(dir.File("sub")));  // folders are not files
    EXPECT_TRUE(PathExists(dir.File("sub")));
}

TEST(Paths, TheProgramNamesItsOwnFolders) {
    TestSupport::TempDir dir;
    struct Env {
        const char* name;
        std::string value;
    };
    // The four XDG variables are pointed into the temporary folder; their earlier values are saved
    // so they can be put back afterwards.
    const Env env[] = {{"XDG_DATA_HOME", dir.File("data")},
                       {"XDG_CONFIG_HOME", dir.File("config")},
                       {"XDG_CACHE_HOME", dir.File("cache")},
                       {"XDG_RUNTIME_DIR", dir.File("run")}};
    std::vector<std::pair<std::string, std::string>> saved;
    for (const Env& e : env) {
        const char* old = getenv(e.name);
        saved.emplace_back(e.name, old ? old : "");
        setenv(e.name, e.value.c_str(), 1);
    }
    // With no overrides, the data, config and cache folders each get the program's name appended,
    // while the runtime folder is used as it is.
    AppPaths p = ComputeAppPaths("somegame", {});
    EXPECT_EQ(p.userDir, dir.File("data/somegame"));
    EXPECT_EQ(p.configDir, dir.File("config/somegame"));
    EXPECT_EQ(p.cacheDir, dir.File("cache/somegame"));
    EXPECT_EQ(p.runtimeDir, dir.File("run"));
    // The first override becomes dataDir and the second becomes userDir, and cacheDir follows the
    // user override.
    AppPaths overridden = ComputeAppPaths("somegame", {"/data/here", dir.File("mine")});
    EXPECT_EQ(overridden.dataDir, "/data/here");
    EXPECT_EQ(overridden.userDir, dir.File("mine"));
    EXPECT_EQ(overridden.cacheDir, dir.File("mine"));
    // A variable that was unset and one that held an empty string are both restored as unset.
    for (auto& [name, value] : saved) {
        if (value.empty())
            unsetenv(name.c_str());
        else
            setenv(name.c_str(), value.c_str(), 1);
    }
}

// Only http or https addresses with something after the scheme, and existing absolute files
// without ".." components, are accepted; option-like strings, other schemes, relative paths,
// folders and a URL that holds shell syntax and a newline are all refused.
TEST(Shell, OnlyWebAddressesAndOwnFilesMayBeOpened) {
    TestSupport::TempDir dir;
    dir.Write("report.txt", "x");
    struct Case {
        std::string target;
        bool ok;
    } cases[] = {
        {"https://example.org/help", true},
        {"http://example.org", true},
        {"https://", false},
        {"ftp://example.org", false},
        {"-h", false},
        {"--version", false},
        {"file:///etc/passwd", false},
        {"relative/path.txt", false},
        {dir.File("report.txt"), true},
        {dir.File("missing.txt"), false},
        {dir.Path(), false},
        {dir.File("sub/../report.txt"), false},
        {"https://a.org/$(rm -rf ~)\n", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSafeOpenTarget(c.target), c.ok) << c.target;
}
