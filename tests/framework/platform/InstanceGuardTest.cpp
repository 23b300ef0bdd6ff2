/*
 * Checks that InstanceGuard lets one holder per folder acquire it, that a refused second Acquire
 * leaves the first holder exactly one activation to poll, and that the lock is released when the
 * process holding it is killed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include "framework/platform/InstanceGuard.h"
#include "tests/support/TestSupport.h"

using namespace Zest;

TEST(InstanceGuard, ASecondCopyWakesTheFirstAndGivesWay) {
    TestSupport::TempDir dir;
    InstanceGuard first;
    ASSERT_TRUE(first.Acquire(dir.Path(), "Meadow Mash"));
    EXPECT_FALSE(first.PollActivation());
    {
        InstanceGuard second;
        EXPECT_FALSE(second.Acquire(dir.Path(), "Meadow Mash"));
    }
    // The refused copy left exactly one activation: the first poll sees it and the second finds
    // none.
    EXPECT_TRUE(first.PollActivation());
    EXPECT_FALSE(first.PollActivation());

    TestSupport::TempDir other;
    InstanceGuard elsewhere;
    EXPECT_TRUE(elsewhere.Acquire(other.Path(), "Meadow Mash"));  // other folders do not collide
}

TEST(InstanceGuard, TheLockDiesWithItsHolder) {
    TestSupport::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child takes the lock, reports the result through the pipe, and pauses until killed; the
    // parent reads the report first, so it never tests before the lock is held.
    if (pid == 0) {
        InstanceGuard g;
        bool ok = g.Acquire(dir.Path(), "Game");
        (void)!write(ready[1], ok ? "1" : "0", 1);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, '1');
    InstanceGuard blocked;
    EXPECT_FALSE(blocked.Acquire(dir.Path(), "Game"));
    // SIGKILL skips any cleanup in the child, yet the next Acquire must still succeed.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    InstanceGuard next;
    EXPECT_TRUE(next.Acquire(dir.Path(), "Game"));
    close(ready[0]);
    close(ready[1]);
}
