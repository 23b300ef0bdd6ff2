/*
 * Tests the script parser and the key helpers used to replay scripted input. ParseScript turns the
 * text into ScriptCommand entries, each with a name, its arguments and its source line. On the
 * first bad line it returns false and sets the error to "script:N: " plus the reason. The key
 * tests check the name-to-code lookups both ways. They also check the MessageRecord sequences that
 * KeyRecords and TypeRecords build, which Describe flattens to short strings so a whole sequence
 * can be compared at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "game/app/ScriptRunner.h"

namespace Zest::test {
namespace {

using ::testing::ElementsAre;

// Flattens each record to "down", "up" or "char" plus its wParam, e.g. a key-down of 65 becomes
// "down 65". Any message that is neither a key-down nor a key-up is labelled "char", so an
// unexpected message kind would still show up as a char here.
std::vector<std::string> Describe(const std::vector<MessageRecord>& records) {
    std::vector<std::string> out;
    for (const MessageRecord& m : records) {
        const char* kind = m.message == MSG_KEYDOWN ? "down" : m.message == MSG_KEYUP ? "up" : "char";
        out.push_back(std::string(kind) + " " + std::to_string(m.wParam));
    }
    return out;
}

// The text holds 27 lines: one full-line comment, one blank line and 25 commands, so exactly 25
// commands must come back in order.
TEST(ScriptParser, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    const std::string text =
        "# a comment\n"
        "wait 10\n"
        "\n"
        "wait-for screen menu   # waits\n"
        "wait-for screen game 200\n"
        "move 1 2\nclick 3 4\nrclick 5 6\ndclick 7 8\ndrag 1 2 3 4\ndrag 1 2 3 4 6\n"
        "key Enter\nkey Shift+A\nkey-down F12\nkey-up Minus\ntype Hello there\n"
        "focus lost\nfocus gained\nautoplay 3\nexpect player \"Ann Lee\"\nstate out.json\nshot a.png\nexpect players [\"Ann\",\"Bo\"]\n"
        "pad Start\naxis lefty -32768\naxis leftx 32767\nquit\n";
    std::vector<ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseScript(text, commands, error)) << error;
    ASSERT_EQ(commands.size(), 25u);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].name, "wait-for");
    // The trailing "# waits" is dropped along with the spaces before it, leaving only two
    // arguments.
    EXPECT_THAT(commands[1].args, ElementsAre("screen", "menu"));
    // The type command keeps the rest of its line, inner space included, as a single argument.
    EXPECT_THAT(commands[13].args, ElementsAre("Hello there"));
    // A quoted argument keeps its inner space and loses its quote marks.
    EXPECT_THAT(commands[17].args, ElementsAre("player", "Ann Lee"));
    // A token that does not start with a quote keeps the quote marks inside it and stays one
    // argument.
    EXPECT_THAT(commands[20].args, ElementsAre("players", "[\"Ann\",\"Bo\"]"));
    // -32768 is the lowest value the axis command accepts.
    EXPECT_THAT(commands[22].args, ElementsAre("lefty", "-32768"));
    EXPECT_EQ(commands.back().name, "quit");
}

TEST(ScriptParser, ABadLineIsReportedWithItsNumberBeforeAnythingRuns) {
    // Several cases sit one step past a limit: wait rejects a negative count and trailing letters,
    // axis rejects 32768 and -32769, and char accepts 1 to 255, so 0 and 256 fail.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "script:2: unknown command 'jump'"},
        {"wait", "script:2: wait needs one count"},
        {"wait -1", "script:2: wait needs one count"},
        {"wait 3x", "script:2: wait needs one count"},
        {"wait-for screen", "script:2: wait-for needs FIELD VALUE [STEPS]"},
        {"click 10", "script:2: click needs X Y"},
        {"click a b", "script:2: click needs X Y"},
        {"drag 1 2 3", "script:2: drag needs X1 Y1 X2 Y2 [STEPS]"},
        {"key Hyper", "script:2: key needs a known key name"},
        {"key Shift+", "script:2: key needs a known key name"},
        {"focus away", "script:2: focus needs lost or gained"},
        {"quit now", "script:2: quit takes nothing"},
        {"log-saves now", "script:2: log-saves takes nothing"},
        {"memory", "script:2: memory needs a file name"},
        {"pad C", "script:2: pad needs a button: A B X Y Start Back Up Down Left Right"},
        {"pad", "script:2: pad needs a button: A B X Y Start Back Up Down Left Right"},
        {"pad a", "script:2: pad needs a button: A B X Y Start Back Up Down Left Right"},
        {"axis rightx 5", "script:2: axis needs leftx or lefty and a value from -32768 to 32767"},
        {"axis leftx 32768", "script:2: axis needs leftx or lefty and a value from -32768 to 32767"},
        {"axis lefty -32769", "script:2: axis needs leftx or lefty and a value from -32768 to 32767"},
        {"axis leftx", "script:2: axis needs leftx or lefty and a value from -32768 to 32767"},
        {"expect player \"Ann", "script:2: unterminated quote"},
        {"press 1", "script:2: press needs X Y [left|right|middle|double|rdouble]"},
        {"release 1 2 side", "script:2: release needs X Y [left|right|middle|double|rdouble]"},
        {"wheel up", "script:2: wheel needs a count of notches"},
        {"down Hyper", "script:2: down needs a known key or pad button"},
        {"up VK256", "script:2: up needs a known key or pad button"},
        {"down PadC", "script:2: down needs a known key or pad button"},
        {"char 0", "script:2: char needs a code from 1 to 255"},
        {"char 256", "script:2: char needs a code from 1 to 255"},
        {"leave now", "script:2: leave takes nothing"},
    };
    // Fresh outputs for each case keep one failure from leaking into the next.
    for (const auto& [line, message] : cases) {
        std::vector<ScriptCommand> commands;
        std::string error;
        EXPECT_FALSE(ParseScript(std::string("wait 1\n") + line + "\n", commands, error)) << line;
        EXPECT_EQ(error, message);
    }
}

// "a" and "Z" both give their capital-letter codes, so single letters are read regardless of case.
// "VK" plus a number gives that code directly, but VK0, VK-3, F13 and the empty name give -1.
TEST(ScriptKeys, NamesChordsAndTypingGiveThePlayersKeystrokes) {
    const std::pair<const char*, int> names[] = {{"Enter", 13},  {"Escape", 27}, {"Space", 32}, {"PageUp", 33},
                                                 {"F1", 112},    {"F12", 123},   {"a", 'A'},    {"Z", 'Z'},
                                                 {"7", '7'},     {"Minus", 189}, {"F13", -1},   {"", -1},
                                                 {"VK186", 186}, {"VK0", -1},    {"VK-3", -1}};
    for (const auto& [name, code] : names) EXPECT_EQ(ScriptKeyCode(name), code) << name;
    // Every key code has a name that reads back as it.
    for (int code = 1; code <= 255; ++code) EXPECT_EQ(ScriptSingleKeyCode(ScriptSingleKeyName(code)), code) << code;
    // With both press and release asked for, the modifier goes down first and comes up last, and a
    // char record sits between the key's down and up.
    EXPECT_THAT(Describe(KeyRecords("Shift+A", true, true)),
                ElementsAre("down 16", "down 65", "char 65", "up 65", "up 16"));
    // Press only: the modifier and key go down and no char is produced.
    EXPECT_THAT(Describe(KeyRecords("Ctrl+S", true, false)), ElementsAre("down 17", "down 83"));
    // Release only: a single key-up with no char.
    EXPECT_THAT(Describe(KeyRecords("Escape", false, true)), ElementsAre("up 27"));
    // An upper-case letter is wrapped in a shift press. The lower-case 'b' is pressed as key 66
    // but its char carries 98, the typed character. '-' goes through key 189, the code "Minus"
    // names above, with char 45.
    EXPECT_THAT(Describe(TypeRecords("Ab-")), ElementsAre("down 16", "down 65", "char 65", "up 65", "up 16", "down 66",
                                                          "char 98", "up 66", "down 189", "char 45", "up 189"));
}

}  // namespace
}  // namespace Zest::test
