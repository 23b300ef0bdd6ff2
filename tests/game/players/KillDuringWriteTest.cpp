/*
 * Checks that killing a process while it writes user1.sav and highscores.dat never leaves either
 * file partly written. Each of 60 rounds forks a child that rewrites both files in a loop with
 * versions from some k upward. The parent waits for the child's first report on a pipe, kills it
 * after a random delay, and compares each file with the bytes of exactly one version. The versions
 * must never go back between rounds, and dot-named leftovers are counted as kills that fell
 * mid-write.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <random>
#include <string>
#include "framework/core/Buffer.h"
#include "game/players/HighScoreTable.h"
#include "game/players/ProfileManager.h"
#include "tests/game/players/PlayersTestUtil.h"

namespace Zest {
namespace {

// Version k of the stored game in mode 1.
SavedGame RecordFor(int k) {
    // Every field is derived from k, so the record's bytes identify the version; the game id is k
    // itself.
    SavedGame g;
    g.slot = 1;
    g.gameId = k;
    g.level = 1 + k % 100;
    g.score = k;
    g.lives = 1 + k % 5;
    g.cols = 20;
    g.rows = 12;
    for (int i = 0; i < SavedGame::kCells; ++i) g.kinds[i] = (k + i) % 10;
    return g;
}

// Three records, one per mode: mode 1 holds version k, and the others are default records with
// only their slot set.
std::string SavFor(int k) {
    std::string out;
    for (int mode = 0; mode < 3; ++mode) {
        SavedGame g;
        g.slot = mode;
        if (mode == 1) g = RecordFor(k);
        const auto b = g.ToBytes();
        out.append(b.begin(), b.end());
    }
    return out;
}

void SetScoresFor(HighScoreTable& t, int k) {
    t.scores[1][0] = 100000 + k;
    t.names[1][0] = "v" + std::to_string(k);
    t.gameIds[1][0] = k;
}

// Builds the exact file bytes of scores version k from a table that is not loaded from the real
// file and never writes.
std::string ScoresFor(int k) {
    HighScoreTable t("no-such-file.dat");
    t.writeEnabled = false;
    SetScoresFor(t, k);
    Buffer b;
    t.WriteScores(b);
    return std::string(b.Bytes().begin(), b.Bytes().end());
}

// Rewrites both files in a loop, reporting on the pipe after the first round.
[[noreturn]] void WriterChild(int from, int reportFd) {
    // Exit code 2 means the player could not be selected, and 3 means a save failed; the parent
    // prints the code if the child exits instead of being killed.
    ProfileManager pm;
    if (!pm.SelectPlayer(1)) _exit(2);
    HighScoreTable table;
    bool reported = false;
    for (int k = from; k < from + 100000; ++k) {
        *pm.GetSavedGame(1) = RecordFor(k);
        SetScoresFor(table, k);
        if (!pm.SaveCurrentPlayer() || !table.SaveScores()) _exit(3);
        // The single byte tells the parent one round of both saves has completed, so the kill
        // timer starts only once writing is under way.
        if (!reported) {
            const char c = 1;
            reported = write(reportFd, &c, 1) == 1;
        }
    }
    _exit(0);
}

TEST(KillDuringWrite, FilesAreAlwaysOneCompleteWrite) {
    TU::NullEnvironment env;
    {
        ProfileManager pm;
        ASSERT_EQ(pm.CreatePlayer("bob"), 1);
        *pm.GetSavedGame(1) = RecordFor(0);
        HighScoreTable table;
        SetScoresFor(table, 0);
    }
    // A fixed seed makes the kill delays of 0 to 3999 microseconds the same on each run.
    std::mt19937 rng(12345);
    int lastSav = 0, lastScores = 0, midWriteKills = 0;
    for (int round = 0; round < 60; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Each round starts above every version seen so far, so newer files carry larger ids and
        // the EXPECT_GE checks below can detect a step back.
        const int from = std::max(lastSav, lastScores) + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            // WriterChild never returns: the child ends with _exit and never runs the parent's
            // code below.
            WriterChild(from, fds[1]);
        }
        close(fds[1]);
        char c = 0;
        // Blocks until the child's first report.
        ASSERT_EQ(read(fds[0], &c, 1), 1) << "the writer did not start";
        close(fds[0]);
        usleep(useconds_t(rng() % 4000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // WIFSIGNALED holds only if the kill ended the child; a normal exit means it failed before
        // the kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer failed with " << WEXITSTATUS(status);

        for (const auto& entry : std::filesystem::directory_iterator(env.dir.Path())) {
            // Names starting with "." are leftover temporaries. They are removed so the next
            // round's count starts from a clean directory.
            if (entry.path().filename().string().rfind(".", 0) == 0) {
                ++midWriteKills;
                std::filesystem::remove(entry.path());
            }
        }

        const std::string sav = env.dir.Read("user1.sav");
        // Three records of 1508 bytes each make 4524.
        ASSERT_EQ(sav.size(), 4524u) << "round " << round;
        const int k = TU::At32(sav, 1508);  // the game id names the version
        // The version may equal the last one when the kill fell before this round's first save of
        // the file.
        EXPECT_GE(k, lastSav);
        EXPECT_EQ(sav, SavFor(k)) << "round " << round;
        lastSav = k;

        const std::string scores = env.dir.Read("highscores.dat");
        Buffer b;
        b.SetData(reinterpret_cast<const uint8_t*>(scores.data()), scores.size());
        HighScoreTable parsed("no-such-file.dat");
        parsed.writeEnabled = false;
        // The game id at mode 1, place 0 gives the version of the scores file, just as the
        // record's game id does for the save.
        parsed.ReadScores(b);
        const int ks = parsed.gameIds[1][0];
        EXPECT_GE(ks, lastScores);
        EXPECT_EQ(scores, ScoresFor(ks)) << "round " << round;
        lastScores = ks;
    }
    // Some kills left a half-written temporary behind: they fell mid-write.
    EXPECT_GT(midWriteKills, 0);
}

}  // namespace
}  // namespace Zest
