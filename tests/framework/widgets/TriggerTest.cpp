/*
 * Exercises TriggerManager scheduling. It covers how a delay maps to the update a trigger begins
 * on, the Begin/Tick/End order, the order of the primary and secondary lists, cancelling by id,
 * triggers added or cancelled during the walk, a manager deleted from inside a hook, and the byte
 * layout of Save and Load. LogTrigger appends each hook call as "name:hook@clock" to a shared log,
 * and the fixture's Run raises the clock before every Update, so "@n" names the n-th update. Tests
 * compare the log with the exact expected sequence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include "framework/core/Buffer.h"
#include "framework/widgets/Trigger.h"
#include "framework/widgets/TriggerManager.h"

using namespace Zest;
using ::testing::ElementsAre;

namespace {

// Logs its hooks as "<name>:<hook>@<update>" and runs optional actions.
class LogTrigger : public Trigger {
public:
    // Delay, duration and id go straight to the base Trigger; name, log and clock are used only
    // for logging.
    LogTrigger(std::string name, std::vector<std::string>* log, const int* clock, int delay = 0, int duration = -1,
               int id = NoId)
        : Trigger(delay, duration, id), name(std::move(name)), log(log), clock(clock) {}
    // Lets a test see when the manager frees the trigger, by pointing deleted at a local flag.
    ~LogTrigger() override {
        if (deleted) *deleted = true;
    }
    // For example, name "T", hook "Begin" and clock 1 give "T:Begin@1".
    void Add(const char* hook) { log->push_back(name + ":" + hook + "@" + std::to_string(*clock)); }
    void Begin() override {
        Add("Begin");
        if (onBegin) onBegin(this);
    }
    void Tick() override {
        Add("Tick");
        if (onTick) onTick(this);
    }
    void TickF(float) override { Add("TickF"); }
    void End() override {
        Add("End");
        if (onEnd) onEnd(this);
    }
    // Save writes this value first, and the Save test expects it as the byte 1.
    int TypeId() const override { return 1; }
    std::string name;
    std::vector<std::string>* log;
    const int* clock;
    bool* deleted = nullptr;
    // Optional callbacks run after the hook has been logged, so a hook can change the trigger or
    // the manager mid-walk.
    std::function<void(LogTrigger*)> onBegin, onTick, onEnd;
};

class TriggerTest : public ::testing::Test {
protected:
    std::unique_ptr<LogTrigger> Make(const std::string& name, int delay = 0, int duration = -1,
                                     int id = Trigger::NoId) {
        return std::make_unique<LogTrigger>(name, &log, &clock, delay, duration, id);
    }
    // The clock is raised before Update, so the first update logs as @1, not @0.
    void Run(int n) {
        for (int i = 0; i < n; ++i) {
            ++clock;
            tm.Update();
        }
    }
    // Filters the log by the ":hook@" part, e.g. Only("Begin") keeps "T:Begin@1" but not
    // "T:Tick@1".
    std::vector<std::string> Only(const std::string& hook) const {
        std::vector<std::string> out;
        for (const auto& s : log)
            if (s.find(":" + hook + "@") != std::string::npos) out.push_back(s);
        return out;
    }
    std::vector<std::string> log;
    int clock = 0;
    TriggerManager tm;
};

TEST_F(TriggerTest, ADelayedTriggerBeginsOnTheUpdateItsDelayNames) {
    // Delays 0 and 1 both begin on update 1, while 2 begins on 2 and 50 on 50. With duration 1,
    // Begin, one Tick and End all fall in that same update. The log and clock are reset on each
    // pass, but tm is shared across passes.
    for (auto [delay, beginsOn] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 2}, {50, 50}}) {
        log.clear();
        clock = 0;
        tm.Add(Make("T", delay, 1));
        Run(60);
        EXPECT_THAT(log, ElementsAre("T:Begin@" + std::to_string(beginsOn), "T:Tick@" + std::to_string(beginsOn),
                                     "T:End@" + std::to_string(beginsOn)))
            << "delay " << delay;
    }
}

// Even when Begin sets the duration to 0, the trigger still gets one Tick before End, all in
// update 1. It is then deleted and the primary list is empty.
TEST_F(TriggerTest, ABeginThatSetsDurationZeroEndsInTheSameUpdate) {
    auto t = Make("T");
    bool deleted = false;
    t->deleted = &deleted;
    t->onBegin = [](LogTrigger* self) { self->duration = 0; };
    tm.Add(std::move(t));
    Run(1);
    EXPECT_THAT(log, ElementsAre("T:Begin@1", "T:Tick@1", "T:End@1"));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(tm.PrimaryCount(), 0);
}

// S is added first but to the secondary list, and still runs after P. Later, with delay 3, has not
// begun after one update, so it gets no TickF. The UpdateF before any Update reaches nothing
// because nothing has begun.
TEST_F(TriggerTest, TheSecondaryListRunsAfterThePrimaryAndFractionsReachOnlyRunningTriggers) {
    tm.Add(Make("S"), true);
    tm.Add(Make("P"));
    tm.Add(Make("Later", 3));
    tm.UpdateF(1.0f);  // nothing has begun yet
    Run(1);
    tm.UpdateF(1.0f);
    EXPECT_THAT(log, ElementsAre("P:Begin@1", "P:Tick@1", "S:Begin@1", "S:Tick@1", "P:TickF@1", "S:TickF@1"));
}

// Cancel(21) matches the two primary triggers with id 21 and returns 2. Only Noisy, with
// endOnCancel set, gets End, and it gets it at once. CancelSecondary returns the count of
// secondary triggers it cancelled. The later UpdateF and Update add nothing to the log.
TEST_F(TriggerTest, CancelledTriggersGoOnTheNextUpdateWithoutEnd) {
    tm.Add(Make("Level", 0, -1, 21));
    tm.Add(Make("Score", 0, -1, 20), true);
    auto noisy = Make("Noisy", 0, -1, 21);
    noisy->endOnCancel = true;
    tm.Add(std::move(noisy));
    Run(1);
    log.clear();
    EXPECT_EQ(tm.Cancel(21), 2);
    EXPECT_THAT(log, ElementsAre("Noisy:End@1"));
    EXPECT_EQ(tm.CancelSecondary(), 1);
    EXPECT_TRUE(tm.HasSecondary());  // until the next update removes it
    tm.UpdateF(1.0f);
    Run(1);
    EXPECT_THAT(log, ElementsAre("Noisy:End@1"));
    EXPECT_FALSE(tm.HasSecondary());
    EXPECT_EQ(tm.PrimaryCount(), 0);

    tm.Add(Make("A", 0, -1, 1));
    tm.Add(Make("B", 0, -1, 2), true);
    // A and B have ids 1 and 2, yet Cancel(0) returns 2 and reaches both lists; the null Add that
    // follows must not crash.
    EXPECT_EQ(tm.Cancel(0), 2);
    tm.Add(nullptr);
}

// A's Tick appends Added and cancels Victim. Added begins, ticks and ends in that same update
// after A. Victim, added after A, is cancelled before the walk reaches it, so it never logs a
// hook. Nothing is logged on update 2.
TEST_F(TriggerTest, HooksMayAddAndCancelTriggersDuringTheWalk) {
    auto a = Make("A", 0, 1);
    auto victim = Make("Victim", 0, -1, 9);
    a->onTick = [&](LogTrigger*) {
        tm.Add(Make("Added", 0, 1));
        tm.Cancel(9);
    };
    tm.Add(std::move(a));
    tm.Add(std::move(victim));
    Run(2);
    EXPECT_THAT(log, ElementsAre("A:Begin@1", "A:Tick@1", "A:End@1", "Added:Begin@1", "Added:Tick@1", "Added:End@1"));
}

// The manager lives on the heap so T's End can delete it in the middle of Update. Next and T had
// begun by then. Never, on the secondary list, never begins, and T is still freed by the manager's
// destruction.
TEST_F(TriggerTest, AHookMayDestroyTheManagerThatRunsIt) {
    auto* owner = new TriggerManager();
    auto t = Make("T", 0, 1);
    t->onEnd = [&](LogTrigger*) { delete owner; };
    bool deleted = false;
    t->deleted = &deleted;
    owner->Add(Make("Next", 0, 1));
    owner->Add(std::move(t));
    owner->Add(Make("Never"), true);
    ++clock;
    owner->Update();
    EXPECT_TRUE(deleted);
    EXPECT_THAT(Only("Begin"), ElementsAre("Next:Begin@1", "T:Begin@1"));
}

// The 21 bytes are a short type id, a short state, four ints (delay, count, duration, id) and a
// one-byte flag, low byte first. So state -2 becomes FE FF, delay 5 sits at offset 4, count 7 at
// 8, duration -1 at 12 (starting with FF), id 21 at 16, and the endOnCancel flag at 20.
TEST_F(TriggerTest, SaveWritesTypeStateFourIntsAndAFlag) {
    LogTrigger t("T", &log, &clock, 5, -1, 21);
    t.state = -2;  // sign-extended on the way back
    t.count = 7;
    t.endOnCancel = true;
    Buffer b;
    t.Save(b);
    ASSERT_EQ(b.GetDataLength(), 2 + 2 + 16 + 1);
    const uint8_t* d = b.GetData();
    EXPECT_EQ(d[0], 1);
    EXPECT_EQ(d[2], 0xFE);
    EXPECT_EQ(d[3], 0xFF);
    EXPECT_EQ(d[4], 5);
    EXPECT_EQ(d[8], 7);
    EXPECT_EQ(d[12], 0xFF);
    EXPECT_EQ(d[16], 21);
    EXPECT_EQ(d[20], 1);

    LogTrigger back("B", &log, &clock);
    // Load starts after the type id, so the caller reads that short first.
    EXPECT_EQ(b.ReadShort(), 1);
    back.Load(b);
    EXPECT_EQ(back.state, -2);
    EXPECT_EQ(back.delay, 5);
    EXPECT_EQ(back.count, 7);
    EXPECT_EQ(back.duration, -1);
    EXPECT_EQ(back.id, 21);
    EXPECT_TRUE(back.endOnCancel);
}

}  // namespace
