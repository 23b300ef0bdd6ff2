/*
 * Tests the recording of player input as a text script that can be replayed. RecordLine turns a
 * message record into one line, or into an empty string when the record is not player input.
 * ParseScript and ScriptRunner turn those lines back into records in the application's message
 * queue. The first line carries the seed and folders needed to replay. A Recorder opened on a file
 * writes each accepted input with the steps waited between inputs and ends with kRecordingEndLine.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "framework/platform/FileSystem.h"
#include "game/app/GameApp.h"
#include "game/app/Recorder.h"
#include "game/app/ScriptRunner.h"
#include "tests/support/TestSupport.h"

namespace Zest::test {
namespace {

// Only the message, wParam and point are set. A negative wParam keeps its bit pattern as unsigned,
// which is how the right-button rows pass -1 and -2.
MessageRecord Msg(uint32_t message, int32_t wParam = 0, int x = 0, int y = 0) {
    MessageRecord m;
    m.message = message;
    m.wParam = uint32_t(wParam);
    m.ptX = x;
    m.ptY = y;
    return m;
}

// Each record a player gives, the line it is written as; the script reads
// each line back into the same record.
const std::pair<MessageRecord, const char*> kPlayerRecords[] = {
    {Msg(MSG_MOUSEMOVE, 0, 12, -3), "move 12 -3"},
    {Msg(MSG_BUTTONDOWN, 1, 400, 300), "press 400 300"},
    {Msg(MSG_BUTTONUP, 1, 401, 300), "release 401 300"},
    {Msg(MSG_BUTTONDOWN, -1, 5, 6), "press 5 6 right"},
    {Msg(MSG_BUTTONUP, -2, 5, 6), "release 5 6 rdouble"},
    {Msg(MSG_BUTTONDOWN, 2, 7, 8), "press 7 8 double"},
    {Msg(MSG_BUTTONDOWN, 3, 9, 9), "press 9 9 middle"},
    {Msg(MSG_MOUSEWHEEL, -2), "wheel -2"},
    {Msg(MSG_MOUSELEAVE), "leave"},
    {Msg(MSG_KEYDOWN, 16), "down Shift"},
    {Msg(MSG_KEYDOWN, 'A'), "down A"},
    {Msg(MSG_CHAR, 'A'), "char 65"},
    {Msg(MSG_KEYUP, 'A'), "up A"},
    {Msg(MSG_KEYUP, 16), "up Shift"},
    {Msg(MSG_KEYDOWN, 118), "down F7"},
    {Msg(MSG_KEYDOWN, 186), "down VK186"},
    {Msg(MSG_KEYUP, 189), "up Minus"},
    {Msg(MSG_CHAR, 233), "char 233"},
    {Msg(MSG_KEYDOWN, VK_PAD_START), "down PadStart"},
    {Msg(MSG_KEYUP, VK_PAD_LEFT), "up PadLeft"},
    {Msg(MSG_ACTIVATE, 0), "focus lost"},
    {Msg(MSG_ACTIVATE, 1), "focus gained"},
    {Msg(MSG_MINIMIZE), "minimize"},
    {Msg(MSG_RESTORE), "restore"},
    {Msg(MSG_CLOSE), "quit"},
};

TEST(Recorder, EachPlayersRecordIsALineThatGivesItBack) {
    TestSupport::NullEnvironment env;
    GameApp app;
    std::string text;
    // Each record must give its line, and all the lines together form one script.
    for (const auto& [m, line] : kPlayerRecords) {
        EXPECT_EQ(RecordLine(m), line);
        text += std::string(line) + "\n";
    }
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseScript(text, commands, error)) << error;
    ScriptRunner runner(app, std::move(commands), false);
    // A single AfterUpdate queues every record of this script, one per line, in the order written.
    runner.AfterUpdate();
    ASSERT_EQ(app.messageQueue.size(), std::size(kPlayerRecords));
    auto sent = app.messageQueue.begin();
    for (const auto& [m, line] : kPlayerRecords) {
        EXPECT_EQ(sent->message, m.message) << line;
        EXPECT_EQ(sent->wParam, m.wParam) << line;
        EXPECT_EQ(sent->ptX, m.ptX) << line;
        EXPECT_EQ(sent->ptY, m.ptY) << line;
        ++sent;
    }
}

TEST(Recorder, RecordsThatAreNoPlayersInputAreLeftOut) {
    // Timer, expose, move, quit and empty records give no line. So do key codes 0 and 300,
    // character 0 and button number 5.
    for (const MessageRecord& m :
         {Msg(MSG_TIMER, 100), Msg(MSG_EXPOSE), Msg(MSG_MOVE, 0, 10, 10), Msg(MSG_QUIT), Msg(MSG_NONE),
          Msg(MSG_KEYDOWN, 0), Msg(MSG_KEYUP, 300), Msg(MSG_CHAR, 0), Msg(MSG_BUTTONDOWN, 5, 1, 1)})
        EXPECT_EQ(RecordLine(m), "") << m.message << " " << m.wParam;
}

TEST(Recorder, TheFirstLineSaysHowToStartTheReplay) {
    const struct {
        RecordingHeader header;
        const char* line;
    } cases[] = {
        {{7, "", ""}, "# meadowmash --seed 7"},
        {{4294967295u, "/opt/data", ""}, "# meadowmash --seed 4294967295 --datadir /opt/data"},
        {{12, "/my data", "rec.txt.userdir"},
         "# meadowmash --seed 12 --datadir \"/my data\" --userdir-copy rec.txt.userdir"},
        // A quoted word ends at its second quote: the rest of a name with a
        // quote follows it unquoted.
        {{3, "/my data\"s", "\"rec\".userdir"},
         "# meadowmash --seed 3 --datadir \"/my data\"\"s --userdir-copy \"\"\"rec\".userdir"},
        {{3, "a\rb", ""}, "# meadowmash --seed 3 --datadir \"a\rb\""},
    };
    // Each header is written as its line, and parsing the line gives back the same seed and both
    // folders.
    for (const auto& c : cases) {
        EXPECT_EQ(FormatRecordingHeader(c.header), c.line);
        RecordingHeader read;
        std::string error;
        ASSERT_TRUE(ParseRecordingHeader(c.line, read, error)) << c.line << ": " << error;
        EXPECT_EQ(read.seed, c.header.seed);
        EXPECT_EQ(read.dataDir, c.header.dataDir);
        EXPECT_EQ(read.userDirCopy, c.header.userDirCopy);
    }
    // Each bad line is paired with the text its error message must contain.
    const std::pair<const char*, const char*> bad[] = {
        {"wait 10", "not a recording"},
        {"# meadowmash", "not a recording"},
        {"# meadowmash ", "no --seed"},
        {"# meadowmash --datadir /d", "no --seed"},
        {"# meadowmash --seed", "without a value"},
        {"# meadowmash --seed -1", "not a number"},
        {"# meadowmash --seed 4294967296", "not a number"},
        {"# meadowmash --seed 3x", "not a number"},
        {"# meadowmash --seed 3 --frames 10", "unknown option --frames"},
        {"# meadowmash --seed 3 --datadir \"/a b", "not a recording"},
    };
    for (const auto& [line, why] : bad) {
        RecordingHeader read;
        std::string error;
        EXPECT_FALSE(ParseRecordingHeader(line, read, error)) << line;
        EXPECT_NE(error.find(why), std::string::npos) << line << ": " << error;
    }
}

TEST(Recorder, WritesTheStepsBetweenInputAndEndsWhereTheRunEnded) {
    TestSupport::TempDir dir;
    Recorder recorder;
    RecordingHeader header;
    header.seed = 9;
    std::string error;
    ASSERT_TRUE(recorder.Open(dir.File("rec.txt"), header, "about it", error)) << error;
    // Before the first step input cannot be replayed: it is kept from the game.
    EXPECT_FALSE(recorder.Observe(Msg(MSG_MOUSEMOVE, 0, 1, 1), 0));
    EXPECT_FALSE(recorder.Observe(Msg(MSG_KEYUP, 13), 0));
    // Focus and timer records are accepted at step 0, but they write no line.
    EXPECT_TRUE(recorder.Observe(Msg(MSG_ACTIVATE, 1), 0));
    EXPECT_TRUE(recorder.Observe(Msg(MSG_TIMER, 100), 0));
    // Steps count from 1. The move at step 1 gets no wait, and the press at step 4 is preceded by
    // wait 3, the steps since the move; the timer at step 3 adds nothing.
    EXPECT_TRUE(recorder.Observe(Msg(MSG_MOUSEMOVE, 0, 2, 3), 1));
    EXPECT_TRUE(recorder.Observe(Msg(MSG_TIMER, 100), 3));
    EXPECT_TRUE(recorder.Observe(Msg(MSG_BUTTONDOWN, 1, 2, 3), 4));
    EXPECT_TRUE(recorder.Observe(Msg(MSG_BUTTONUP, 1, 2, 3), 4));
    // Each line is on disk as soon as it is written.
    EXPECT_EQ(dir.Read("rec.txt"), "# meadowmash --seed 9\n# about it\nmove 2 3\nwait 3\npress 2 3\nrelease 2 3\n");
    // A recording counts as complete only once Finish has added the end line.
    EXPECT_FALSE(RecordingIsComplete(dir.Read("rec.txt")));
    recorder.Finish(10);
    const std::string text = dir.Read("rec.txt");
    // Finish(10) after the last input at step 4 writes wait 6 before the end line.
    EXPECT_EQ(text.substr(text.find("release")), "release 2 3\nwait 6\n" + std::string(kRecordingEndLine) + "\n");
    EXPECT_TRUE(RecordingIsComplete(text));
}

TEST(Recorder, ARunEndedWithItsLastInputEndsTheReplayByClosing) {
    TestSupport::TempDir dir;
    const struct {
        MessageRecord last;
        const char* tail;
    } cases[] = {
        {Msg(MSG_KEYDOWN, 'Q'), "down Q\nquit\n"},
        {Msg(MSG_CLOSE), "quit\n"},
    };
    for (const auto& c : cases) {
        Recorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(dir.File("rec.txt"), RecordingHeader{}, "", error)) << error;
        // Input at step 5 is preceded by wait 4, counted from step 1. A key as the last input is
        // followed by quit, while a close record is already written as quit.
        recorder.Observe(c.last, 5);
        recorder.Finish(5);
        EXPECT_EQ(dir.Read("rec.txt"),
                  "# meadowmash --seed 0\nwait 4\n" + std::string(c.tail) + kRecordingEndLine + "\n");
    }
}

TEST(Recorder, AFolderNameTheFirstLineCannotHoldIsRefusedBeforeAnythingIsWritten) {
    TestSupport::TempDir dir;
    const RecordingHeader cases[] = {
        {1, "/my \"best\" data", ""},
        {1, "", "a\"b --seed 2"},
        {1, "/data\n--seed 2", ""},
    };
    for (const RecordingHeader& header : cases) {
        Recorder recorder;
        std::string error;
        // Open refuses each of these names with the same error and creates no file.
        EXPECT_FALSE(recorder.Open(dir.File("rec.txt"), header, "", error)) << header.dataDir << header.userDirCopy;
        EXPECT_NE(error.find("does not fit the recording's first line"), std::string::npos) << error;
        EXPECT_FALSE(IsReadableFile(dir.File("rec.txt")));
    }
}

TEST(Recorder, AFileThatCannotBeWrittenIsSaid) {
    TestSupport::TempDir dir;
    Recorder recorder;
    std::string error;
    // The folder does not exist, so Open fails and says the recording cannot be written.
    EXPECT_FALSE(recorder.Open(dir.File("no/such/folder/rec.txt"), RecordingHeader{}, "", error));
    EXPECT_NE(error.find("cannot write the recording"), std::string::npos) << error;
}

}  // namespace
}  // namespace Zest::test
