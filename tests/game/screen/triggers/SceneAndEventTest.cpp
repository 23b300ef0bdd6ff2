/*
 * Tests that SceneManager runs and draws its objects by layer, keeping arrival order inside a
 * layer, that additions take effect at the next Update and removals at the next pass, and that
 * DeleteObject destroys the object; and that EventManager calls a listener only when both its
 * masks meet the event. LogObject and LogListener append their names to a shared log, and each
 * test checks the order of those entries with ElementsAre.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include "framework/graphics/Graphics.h"
#include "game/screen/EventManager.h"
#include "game/screen/SceneManager.h"

using namespace Zest;
using ::testing::ElementsAre;

namespace {

// A scene object that records each Update, UpdateF and Draw in the log under its name; the
// optional deleted flag tells the test that its destructor ran.
class LogObject : public SceneObject {
public:
    LogObject(std::string name, int layer, std::vector<std::string>* log, bool* deleted = nullptr)
        : name(std::move(name)), log(log), deleted(deleted) {
        // layer belongs to the base class, so it is set in the body; a base member cannot be named
        // in this initializer list.
        this->layer = layer;
    }
    ~LogObject() override {
        if (deleted) *deleted = true;
    }
    void Update() override { log->push_back(name); }
    void UpdateF(float) override { log->push_back(name + "f"); }
    void Draw(Graphics&) override { log->push_back("draw " + name); }
    std::string name;
    std::vector<std::string>* log;
    bool* deleted;
};

TEST(SceneManager, ObjectsRunInLayerOrderKeepingArrivalOrderWithinALayer) {
    std::vector<std::string> log;
    SceneManager scene;
    EXPECT_FALSE(scene.mouseVisible);
    EXPECT_EQ(scene.GetRect(), Rect(0, 0, 800, 600));
    LogObject a("a", 2, &log), b("b", 1, &log), c("c", 2, &log), d("d", 1, &log);
    for (LogObject* o : {&a, &b, &c, &d}) scene.AddObject(o);
    // Adding an object that is already pending must not give it a second entry.
    scene.AddObject(&a);  // once only
    scene.UpdateF(1.0f);  // pending objects wait for the update
    EXPECT_TRUE(log.empty());
    // Only the fixed Update promotes pending objects: layer 1 (b, d) runs before layer 2 (a, c),
    // each in the order added, and a runs once.
    scene.Update();
    EXPECT_THAT(log, ElementsAre("b", "d", "a", "c"));

    log.clear();
    // b moves to layer 2 and is placed after a and c.
    scene.SetLayer(&b, 2);  // after the others of its new layer
    // With layer 1 hidden, Draw skips d but the other layers still draw.
    scene.HideLayer(1);
    Graphics g;
    scene.Draw(g);
    EXPECT_THAT(log, ElementsAre("draw a", "draw c", "draw b"));
    // ToggleLayer shows layer 1 again, and ShowLayer on the already visible layer 2 changes
    // nothing.
    scene.ToggleLayer(1);
    scene.ShowLayer(2);
    log.clear();
    scene.Draw(g);
    EXPECT_THAT(log, ElementsAre("draw d", "draw a", "draw c", "draw b"));
    for (LogObject* o : {&a, &b, &c, &d}) scene.RemoveObject(o);
    scene.Update();
    // The removals are swept by this Update, so no live entry is left.
    EXPECT_TRUE(scene.scene.empty());
}

TEST(SceneManager, RemovalIsSweptByTheNextPassAndDeletionDeletes) {
    std::vector<std::string> log;
    SceneManager scene;
    bool deleted = false;
    auto* doomed = new LogObject("doomed", 0, &log, &deleted);
    LogObject kept("kept", 0, &log);
    scene.AddObject(doomed);
    scene.AddObject(&kept);
    scene.Update();
    // Deleting a live object is deferred and leaves the object intact until the next pass.
    scene.DeleteObject(doomed);
    EXPECT_FALSE(deleted);
    // UpdateF sweeps the deletion as well, so removals do not wait for the fixed Update the way
    // additions do.
    scene.UpdateF(1.0f);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(scene.scene.size(), 1u);
    scene.RemoveObject(&kept);
    // Removing the same object twice must still leave the scene empty after one sweep.
    scene.RemoveObject(&kept);
    scene.Update();
    EXPECT_TRUE(scene.scene.empty());
}

TEST(SceneManager, RemovingAPendingObjectKeepsItFromGoingLive) {
    std::vector<std::string> log;
    SceneManager scene;
    LogObject o("o", 0, &log);
    scene.AddObject(&o);
    // Removed while still pending, the object never goes live, and its registered flag is cleared.
    scene.RemoveObject(&o);
    scene.Update();
    EXPECT_TRUE(scene.scene.empty());
    EXPECT_FALSE(o.registered);
    scene.AddObject(&o);  // and it can come back once
    scene.Update();
    EXPECT_EQ(scene.scene.size(), 1u);

    bool deleted = false;
    scene.AddObject(new LogObject("p", 0, &log, &deleted));
    // A pending object is deleted at once, with no pass needed.
    scene.DeleteObject(scene.pending.front().object);
    EXPECT_TRUE(deleted);
    // o is a local, so it is taken out before the scene is destroyed.
    scene.RemoveObject(&o);
    scene.Update();
}

// A listener that logs its name for each event and runs the optional onEvent hook, so a test can
// act in the middle of a dispatch.
class LogListener : public EventListener {
public:
    LogListener(std::string name, int m1, int m2, std::vector<std::string>* log) : name(std::move(name)), log(log) {
        mask1 = m1;
        mask2 = m2;
    }
    void HandleEvent(Event*) override {
        log->push_back(name);
        if (onEvent) onEvent();
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> onEvent;
};

TEST(EventManager, BothMasksMustMeetTheEventAndRemovedEntriesAreDropped) {
    std::vector<std::string> log;
    EventManager events;
    LogListener both("both", 1, 4, &log), first("first", 1, 0, &log), other("other", 2, 4, &log);
    for (LogListener* l : {&both, &first, &other}) events.AddListener(l);
    events.AddListener(&both);
    // Event(1, 4) reaches only "both": first fails on its zero second mask, and other's mask 2
    // does not meet 1. The second AddListener of both gives no second entry.
    events.Dispatch(new Event(1, 4));
    EXPECT_THAT(log, ElementsAre("both"));

    log.clear();
    // Removing other from inside both's handler must keep other from being called later in the
    // same dispatch, even though its masks (2, 4) meet Event(3, 4).
    both.onEvent = [&] { events.RemoveListener(&other); };
    events.Dispatch(new Event(3, 4));
    EXPECT_THAT(log, ElementsAre("both"));
    // Only both and first remain; other's entry was dropped after the dispatch.
    EXPECT_EQ(events.entries.size(), 2u);
    EXPECT_FALSE(other.registered);
    // A second removal of a listener that is already gone must be harmless.
    events.RemoveListener(&other);
}

}  // namespace
