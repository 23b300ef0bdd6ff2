#pragma once
#include <deque>
#include <string>
#include <vector>
#include "framework/platform/Messages.h"
#include "framework/platform/PadInput.h"

namespace Zest {

class GameApp;

// One command of a script, with the line it came from.
struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

// Reads a script: one command a line, '#' starts a comment. Nothing runs
// unless the whole script reads: on the first bad line, false with
// "script:LINE: what is wrong" in error.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);
// Splits a line into words; a word that starts with a double quote runs to
// the next one, spaces and all (quotes inside a word are kept as they are).
// False for a quote left open.
bool SplitScriptWords(const std::string& line, std::vector<std::string>& out);

// The virtual-key code of a key name ("Enter", "F5", "A", "7", "Minus"), or
// -1 for a name the script language does not know.
int ScriptKeyCode(const std::string& name);

// The name ScriptKeyCode reads back as code: a named key, a letter or digit,
// F1...F12, or "VK" and the number for a key without a name.
std::string ScriptKeyName(int code);
// What "down" and "up" take: any key ScriptKeyCode knows, or a controller
// button as "Pad" and its name ("PadA", "PadStart"); -1 when unknown.
int ScriptSingleKeyCode(const std::string& name);
std::string ScriptSingleKeyName(int code);
// The click code of a mouse button name (left right middle double
// rdouble), or 0; and back ("" for a code without a name).
int ScriptButtonCode(const std::string& name);
std::string ScriptButtonName(int code);

// The pad key of a controller button name (A B X Y Start Back Up Down Left
// Right), or 0 for a name the script language does not know.
uint32_t ScriptPadKey(const std::string& name);

// The input records a key or chord ("Shift+A") gives when pressed, as the
// desktop would send them: modifiers down, the key down, its character,
// the key up, modifiers up. down/up choose the halves.
std::vector<MessageRecord> KeyRecords(const std::string& chord, bool down, bool up);
// The records a player's typing of text gives.
std::vector<MessageRecord> TypeRecords(const std::string& text);

// Feeds a parsed script to the application between update steps, as a
// player's input would arrive, and checks the state it asks about.
class ScriptRunner {
public:
    ScriptRunner(GameApp& app, std::vector<ScriptCommand> commands, bool quitAtEnd);

    // Called after each top-level update step.
    void AfterUpdate();
    bool Finished() const { return finished; }

private:
    // Runs one command; false when it leaves the script waiting.
    bool Run(const ScriptCommand& c);
    void Fail(int line, const std::string& field, const std::string& want, const std::string& got);
    bool Matches(const std::string& field, const std::string& want, std::string& got);
    void Send(const MessageRecord& m);

    GameApp& app;
    std::vector<ScriptCommand> commands;
    size_t next = 0;
    bool quitAtEnd;
    bool finished = false;
    int waitSteps = 0;
    // wait-for in progress.
    const ScriptCommand* waitingFor = nullptr;
    long waitLeft = 0;
    // Input spread over the coming updates (a drag), one list per update.
    std::deque<std::vector<MessageRecord>> pendingInput;
    // The controller's left stick, moved by "axis" as a real one moves.
    PadStick stick;
};

}  // namespace Zest
