/*
 * Turns a text script into input for the game and checks the game's state between update steps.
 * ParseScript splits each line with SplitScriptWords and validates every command and its arguments
 * up front, so Run can read arguments with plain strtol and no further checks. Helpers map key,
 * pad and button names to codes and back. KeyRecords and TypeRecords expand chords and text into
 * the key-down, character and key-up records a desktop would send. ScriptRunner keeps a cursor
 * into the parsed commands; on each AfterUpdate it delivers queued drag input, then counts down a
 * wait, then polls a pending wait-for, and only then runs commands until one asks to wait.
 */
#include "game/app/ScriptRunner.h"
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include "framework/platform/FileSystem.h"
#include "framework/platform/Keys.h"
#include "framework/platform/MemoryUse.h"
#include "game/app/GameApp.h"
#include "game/players/PlayerFiles.h"
#include "game/screen/GameScreenView.h"

namespace Zest {

namespace {

// Number of updates a wait-for polls before it fails, used when the script gives no STEPS.
constexpr long kDefaultWaitFor = 6000;

// Accepts only an optional leading minus followed by at least one digit, at most 10 characters in
// all; "-", "+5", " 7" and "1.5" are rejected, and out is left untouched on any rejection.
bool ToInt(const std::string& s, long& out) {
    if (s.empty()) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (!isdigit(static_cast<unsigned char>(s[k]))) return false;
    if (s.size() > 10) return false;
    out = strtol(s.c_str(), nullptr, 10);
    return true;
}

// True only when every '+'-separated part is a name ScriptKeyCode knows. getline drops a trailing
// empty part, so "Shift+" would pass the loop with one part, and the last check rejects it; "A++B"
// fails inside the loop, since its empty middle part maps to -1.
bool ChordKnown(const std::string& chord) {
    std::stringstream parts(chord);
    std::string part;
    int count = 0;
    while (std::getline(parts, part, '+')) {
        if (ScriptKeyCode(part) < 0) return false;
        ++count;
    }
    return count > 0 && chord.back() != '+';
}

// Builds one input record; x and y stay 0 for records that carry no position.
MessageRecord Record(uint32_t message, uint32_t wParam, int x = 0, int y = 0) {
    MessageRecord m;
    m.message = message;
    m.wParam = wParam;
    m.ptX = x;
    m.ptY = y;
    return m;
}

// The character a key gives, without and with Shift (0: none).
int KeyChar(int code, bool shift) {
    // Unshifted letters give lowercase ASCII, and a shifted digit gives 0, so Shift+1 sends key
    // records with no character.
    if (code >= Key::A && code <= Key::Z) return shift ? code : code - Key::A + 'a';
    if (code >= Key::Digit0 && code <= Key::Digit9) return shift ? 0 : code;
    if (code == Key::Space) return ' ';
    if (code == Key::Minus) return shift ? '_' : '-';
    if (code == Key::Enter) return '\r';
    if (code == Key::Backspace) return '\b';
    if (code == Key::Tab) return '\t';
    if (code == Key::Escape) return '\x1b';
    return 0;
}

// "save NAME HASH" on stdout before each player file is written (the hash:
// 64-bit FNV-1a of the bytes), flushed, so that a run killed at any moment
// has logged every write it began.
void LogSave(const std::string& name, const uint8_t* bytes, size_t size) {
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    printf("save %s %016llx\n", name.c_str(), static_cast<unsigned long long>(hash));
    fflush(stdout);
}

}  // namespace

// Appends to out rather than replacing it. A quote opens only at the start of a word, and text
// after the closing quote joins the same word, so "a b"c gives the single word a bc, and "" gives
// an empty word. Spaces, tabs and carriage returns separate words, so the carriage return a CRLF
// line ends with is dropped.
bool SplitScriptWords(const std::string& line, std::vector<std::string>& out) {
    std::string word;
    bool quoted = false, any = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"')
                quoted = false;
            else
                word += c;
        } else if (c == '"' && !any) {
            quoted = any = true;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            if (any) out.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) out.push_back(word);
    return !quoted;
}

// Named keys are tried first, then single characters, then F1 to F12, then VK with a decimal code.
int ScriptKeyCode(const std::string& name) {
    static const std::map<std::string, int> named = {
        {"Enter", Key::Enter},       {"Escape", Key::Escape}, {"Space", Key::Space}, {"Left", Key::Left},
        {"Right", Key::Right},       {"Up", Key::Up},         {"Down", Key::Down},   {"PageUp", Key::PageUp},
        {"PageDown", Key::PageDown}, {"Home", Key::Home},     {"End", Key::End},     {"Backspace", Key::Backspace},
        {"Delete", Key::Delete},     {"Tab", Key::Tab},       {"Minus", Key::Minus}, {"Shift", Key::Shift},
        {"Ctrl", Key::Control},      {"Alt", Key::Alt},
    };
    if (auto it = named.find(name); it != named.end()) return it->second;
    if (name.size() == 1) {
        char c = name[0];
        // A letter key's code is its capital, a digit key's its digit.
        if (c >= 'a' && c <= 'z') return c - 'a' + Key::A;
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
        return -1;
    }
    // F takes 1 to 12: "F5" gives Key::F1 + 4, while "F0", "F13" and "F-1" fall through to -1.
    if (name.size() >= 2 && name[0] == 'F') {
        long n = 0;
        if (ToInt(name.substr(1), n) && n >= 1 && n <= 12) return Key::F1 + int(n - 1);
    }
    // VK takes a code from 1 to 255 with no sign: "VK65" gives 65, while "VK-5" and "VK0" give -1.
    if (name.size() >= 3 && name.compare(0, 2, "VK") == 0) {
        long n = 0;
        if (name[2] != '-' && ToInt(name.substr(2), n) && n >= 1 && n <= 255) return int(n);
    }
    return -1;
}

std::string ScriptKeyName(int code) {
    // The table is built by running each name through ScriptKeyCode, so the two functions share
    // one mapping for named keys.
    static const std::map<int, std::string> names = [] {
        std::map<int, std::string> m;
        for (const char* n : {"Enter", "Escape", "Space", "Left", "Right", "Up", "Down", "PageUp", "PageDown", "Home",
                              "End", "Backspace", "Delete", "Tab", "Minus", "Shift", "Ctrl", "Alt"})
            m[ScriptKeyCode(n)] = n;
        return m;
    }();
    if (auto it = names.find(code); it != names.end()) return it->second;
    if ((code >= Key::A && code <= Key::Z) || (code >= Key::Digit0 && code <= Key::Digit9))
        return std::string(1, char(code));
    if (code >= Key::F1 && code <= Key::F12) return "F" + std::to_string(code - Key::F1 + 1);
    // Any other code comes back as VK and its decimal number, e.g. 200 gives "VK200".
    return "VK" + std::to_string(code);
}

int ScriptSingleKeyCode(const std::string& name) {
    // Pad names are tried before key names; a name that starts with Pad but is no known button,
    // like "PadQ", goes on to ScriptKeyCode and so gives -1.
    if (name.size() > 3 && name.compare(0, 3, "Pad") == 0)
        if (uint32_t pad = ScriptPadKey(name.substr(3))) return int(pad);
    return ScriptKeyCode(name);
}

std::string ScriptSingleKeyName(int code) {
    // Pad buttons are searched first, so a code shared with a key would read back as the pad
    // button.
    for (const char* n : {"A", "B", "X", "Y", "Start", "Back", "Up", "Down", "Left", "Right"})
        if (ScriptPadKey(n) == uint32_t(code)) return std::string("Pad") + n;
    return ScriptKeyName(code);
}

// 0 means unknown, which ParseScript tests for; the right-hand buttons use negative codes, which
// reach wParam as their 32-bit two's-complement value.
int ScriptButtonCode(const std::string& name) {
    static const std::map<std::string, int> codes = {
        {"left", 1}, {"right", -1}, {"middle", 3}, {"double", 2}, {"rdouble", -2}};
    auto it = codes.find(name);
    return it == codes.end() ? 0 : it->second;
}

std::string ScriptButtonName(int code) {
    // Reverse lookup by running each name through ScriptButtonCode.
    for (const char* n : {"left", "right", "middle", "double", "rdouble"})
        if (ScriptButtonCode(n) == code) return n;
    return "";
}

// Returns 0 for an unknown name; ParseScript and ScriptSingleKeyCode test for that 0.
uint32_t ScriptPadKey(const std::string& name) {
    static const std::map<std::string, uint32_t> named = {
        {"A", VK_PAD_A},       {"B", VK_PAD_B},   {"X", VK_PAD_X},       {"Y", VK_PAD_Y},       {"Start", VK_PAD_START},
        {"Back", VK_PAD_BACK}, {"Up", VK_PAD_UP}, {"Down", VK_PAD_DOWN}, {"Left", VK_PAD_LEFT}, {"Right", VK_PAD_RIGHT},
    };
    auto it = named.find(name);
    return it == named.end() ? 0 : it->second;
}

// Trace for "Shift+A" with both halves: down Shift, down A, char 'A', up A, up Shift. Only parts
// before the last one count as modifiers, and a Ctrl or Alt among them suppresses the character,
// so "Ctrl+S" sends no char record. The chord is not checked here; ParseScript has already passed
// it through ChordKnown.
std::vector<MessageRecord> KeyRecords(const std::string& chord, bool down, bool up) {
    std::vector<int> codes;
    std::stringstream parts(chord);
    std::string part;
    while (std::getline(parts, part, '+')) codes.push_back(ScriptKeyCode(part));
    std::vector<MessageRecord> out;
    // An empty chord yields no parts and so no records.
    if (codes.empty()) return out;
    bool shift = false;
    for (size_t i = 0; i + 1 < codes.size(); ++i) shift |= codes[i] == Key::Shift;
    bool modified = false;
    for (size_t i = 0; i + 1 < codes.size(); ++i) modified |= codes[i] == Key::Control || codes[i] == Key::Alt;
    if (down) {
        for (int code : codes) {
            out.push_back(Record(MSG_KEYDOWN, uint32_t(code)));
            // The character follows the down record of the last key, matched by value, before any
            // key goes up.
            if (code == codes.back() && !modified)
                if (int ch = KeyChar(code, shift)) out.push_back(Record(MSG_CHAR, uint32_t(ch)));
        }
    }
    // Keys go up in the reverse of the order they went down.
    if (up)
        for (auto it = codes.rbegin(); it != codes.rend(); ++it) out.push_back(Record(MSG_KEYUP, uint32_t(*it)));
    return out;
}

// Each character with a key of its own becomes down, char, up, wrapped in Shift down and up when
// shifted: "a_" gives down A, char 'a', up A, then down Shift, down Minus, char '_', up Minus, up
// Shift. Each byte above 0x7F is sent as a single char record.
std::vector<MessageRecord> TypeRecords(const std::string& text) {
    std::vector<MessageRecord> out;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        int code = -1;
        bool shift = false;
        if (u >= 'a' && u <= 'z') {
            code = u - 'a' + Key::A;
        } else if (u >= 'A' && u <= 'Z') {
            code = u;
            shift = true;
        } else if (u >= '0' && u <= '9') {
            code = u;
        } else if (u == ' ') {
            code = Key::Space;
        } else if (u == '-' || u == '_') {
            code = Key::Minus;
            shift = u == '_';
        }
        if (code < 0) {
            // No key of its own: the character alone, as an input method sends it.
            out.push_back(Record(MSG_CHAR, u));
            continue;
        }
        if (shift) out.push_back(Record(MSG_KEYDOWN, Key::Shift));
        out.push_back(Record(MSG_KEYDOWN, uint32_t(code)));
        out.push_back(Record(MSG_CHAR, u));
        out.push_back(Record(MSG_KEYUP, uint32_t(code)));
        if (shift) out.push_back(Record(MSG_KEYUP, Key::Shift));
    }
    return out;
}

// Appends one ScriptCommand for each non-blank line after checking its name and the count and form
// of its arguments. On the first bad line it stops with error set, and the commands before that
// line stay appended to out. number counts every line, blank and comment lines included, so errors
// and ScriptCommand::line match the file.
bool ParseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    std::stringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        error = "script:" + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        // The comment is cut before splitting, so a '#' inside quotes also ends the line.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> words;
        if (!SplitScriptWords(line, words)) return fail("unterminated quote");
        if (words.empty()) continue;
        ScriptCommand c;
        c.line = number;
        c.name = words[0];
        c.args.assign(words.begin() + 1, words.end());
        const std::string& n = c.name;
        const size_t argc = c.args.size();
        // Checks that the arguments from index from up to to-1 are integers in ToInt's form,
        // skipping indexes past argc; each caller checks argc itself.
        auto numbers = [&](size_t from, size_t to) {
            for (size_t i = from; i < to && i < argc; ++i) {
                long v = 0;
                if (!ToInt(c.args[i], v)) return false;
            }
            return true;
        };
        // False for a missing index as well as for a malformed or negative value.
        auto nonNegative = [&](size_t i) {
            long v = -1;
            return i < argc && ToInt(c.args[i], v) && v >= 0;
        };
        // wait 0 is accepted; Run then goes straight on to the next command.
        if (n == "wait" || n == "autoplay") {
            if (argc != 1 || !nonNegative(0)) return fail(n + " needs one count");
        } else if (n == "wait-for") {
            if (argc < 2 || argc > 3 || (argc == 3 && !nonNegative(2)))
                return fail("wait-for needs FIELD VALUE [STEPS]");
        } else if (n == "expect") {
            if (argc != 2) return fail("expect needs FIELD VALUE");
        } else if (n == "move" || n == "click" || n == "rclick" || n == "dclick") {
            if (argc != 2 || !numbers(0, 2)) return fail(n + " needs X Y");
        } else if (n == "press" || n == "release") {
            // A third argument must name a button, because ScriptButtonCode gives 0 for anything
            // else.
            if ((argc != 2 && argc != 3) || !numbers(0, 2) || (argc == 3 && !ScriptButtonCode(c.args[2])))
                return fail(n + " needs X Y [left|right|middle|double|rdouble]");
        } else if (n == "wheel") {
            if (argc != 1 || !numbers(0, 1)) return fail("wheel needs a count of notches");
        } else if (n == "down" || n == "up") {
            if (argc != 1 || ScriptSingleKeyCode(c.args[0]) < 0) return fail(n + " needs a known key or pad button");
        } else if (n == "char") {
            long v = 0;
            if (argc != 1 || !ToInt(c.args[0], v) || v < 1 || v > 255) return fail("char needs a code from 1 to 255");
        } else if (n == "leave" || n == "minimize" || n == "restore") {
            if (argc != 0) return fail(n + " takes nothing");
        } else if (n == "drag") {
            // STEPS may be 0 here; Run raises it to 1.
            if ((argc != 4 && argc != 5) || !numbers(0, 4) || (argc == 5 && !nonNegative(4)))
                return fail("drag needs X1 Y1 X2 Y2 [STEPS]");
        } else if (n == "key" || n == "key-down" || n == "key-up") {
            if (argc != 1 || !ChordKnown(c.args[0])) return fail(n + " needs a known key name");
        } else if (n == "pad") {
            if (argc != 1 || !ScriptPadKey(c.args[0]))
                return fail("pad needs a button: A B X Y Start Back Up Down Left Right");
        } else if (n == "axis") {
            long v = 0;
            if (argc != 2 || (c.args[0] != "leftx" && c.args[0] != "lefty") || !ToInt(c.args[1], v) || v < -32768 ||
                v > 32767)
                return fail("axis needs leftx or lefty and a value from -32768 to 32767");
        } else if (n == "type") {
            // The words are joined with single spaces, so type a   b types "a b"; quoting keeps
            // the spacing, as in type "a   b".
            if (argc < 1) return fail("type needs text");
            std::string joined;
            for (size_t i = 0; i < argc; ++i) joined += (i ? " " : "") + c.args[i];
            c.args = {joined};
        } else if (n == "focus") {
            if (argc != 1 || (c.args[0] != "lost" && c.args[0] != "gained")) return fail("focus needs lost or gained");
        } else if (n == "state" || n == "shot" || n == "memory") {
            if (argc != 1) return fail(n + " needs a file name");
        } else if (n == "quit" || n == "log-saves") {
            if (argc != 0) return fail(n + " takes nothing");
        } else {
            return fail("unknown command '" + n + "'");
        }
        out.push_back(std::move(c));
    }
    return true;
}

ScriptRunner::ScriptRunner(GameApp& app, std::vector<ScriptCommand> commands, bool quitAtEnd)
    : app(app), commands(std::move(commands)), quitAtEnd(quitAtEnd) {}

void ScriptRunner::Send(const MessageRecord& m) { app.ReceiveMessage(m); }

bool ScriptRunner::Matches(const std::string& field, const std::string& want, std::string& got) {
    // A quoted value with no backslash is compared without its quotes, so want menu matches the
    // field text "menu". A string holding an escape, and any number, array, true, false or null,
    // is compared as its exact JSON text, so a volume of 0.5 must be expected as 0.5 and not 0.50.
    got = app.StateField(field);
    // A string field matches its text without the quotes.
    if (got.size() >= 2 && got.front() == '"' && got.back() == '"' && got.find('\\') == std::string::npos)
        return got.substr(1, got.size() - 2) == want;
    return got == want;
}

void ScriptRunner::Fail(int line, const std::string& field, const std::string& want, const std::string& got) {
    // Sets exit code 3 and shuts the app down; finished keeps AfterUpdate from running anything
    // more.
    fprintf(stderr, "script:%d: expected %s=%s, got %s\n", line, field.c_str(), want.c_str(), got.c_str());
    fflush(stderr);
    finished = true;
    app.exitCode = 3;
    app.Shutdown();
}

void ScriptRunner::AfterUpdate() {
    // The stages run in a fixed order. Queued drag input is delivered first, one batch per update,
    // and that update does nothing else; then a wait counts down; then a pending wait-for is
    // polled; only then do commands run, as many as return true in this one update.
    if (finished) return;
    if (!pendingInput.empty()) {
        for (const MessageRecord& m : pendingInput.front()) Send(m);
        pendingInput.pop_front();
        return;
    }
    // Trace for wait 3 run at update k: updates k+1 and k+2 bring waitSteps to 2 and 1 and return,
    // and update k+3 brings it to 0 and goes on.
    if (waitSteps > 0 && --waitSteps > 0) return;
    if (waitingFor) {
        std::string got;
        // A match clears the wait and falls through, so the next command runs in this same update.
        if (Matches(waitingFor->args[0], waitingFor->args[1], got)) {
            waitingFor = nullptr;
        } else {
            // waitLeft counts the later updates whose check may still miss: with STEPS 2, misses
            // at the next two updates leave 1 and then 0, and the second miss fails the script.
            if (--waitLeft <= 0) Fail(waitingFor->line, waitingFor->args[0], waitingFor->args[1], got);
            return;
        }
    }
    while (next < commands.size()) {
        // next advances before Run, so a command that waits is not run again when the script
        // resumes.
        const ScriptCommand& c = commands[next++];
        // A false return pauses the script until a later update; finished also catches a Fail or
        // quit inside Run.
        if (!Run(c) || finished) return;
    }
    // Reached once every command has run; quitAtEnd then shuts the app down, which a quit command
    // bypasses because it already set finished.
    finished = true;
    if (quitAtEnd) app.Shutdown();
}

bool ScriptRunner::Run(const ScriptCommand& c) {
    const std::string& n = c.name;
    // Arguments are read with strtol and no checks, relying on ParseScript having validated them;
    // true means go on to the next command in this update.
    auto arg = [&](size_t i) { return int(strtol(c.args[i].c_str(), nullptr, 10)); };
    if (n == "wait") {
        waitSteps = arg(0);
        // Returns true for wait 0, so nothing pauses.
        return waitSteps == 0;
    }
    if (n == "wait-for") {
        std::string got;
        if (Matches(c.args[0], c.args[1], got)) return true;
        // waitingFor points into commands, which nothing here resizes after construction, so the
        // pointer stays valid while the wait lasts.
        waitingFor = &c;
        waitLeft = c.args.size() == 3 ? arg(2) : kDefaultWaitFor;
        // STEPS 0 fails the script at once when the first check missed.
        if (waitLeft <= 0) {
            Fail(c.line, c.args[0], c.args[1], got);
            return false;
        }
        return false;
    }
    if (n == "expect") {
        std::string got;
        if (!Matches(c.args[0], c.args[1], got)) {
            Fail(c.line, c.args[0], c.args[1], got);
            return false;
        }
        return true;
    }
    if (n == "move") {
        Send(Record(MSG_MOUSEMOVE, 0, arg(0), arg(1)));
        return true;
    }
    if (n == "click" || n == "rclick" || n == "dclick") {
        int x = arg(0), y = arg(1);
        // A right click uses -1 as an unsigned value, the code ScriptButtonCode gives for right.
        uint32_t code = n == "rclick" ? uint32_t(-1) : 1u;
        Send(Record(MSG_MOUSEMOVE, 0, x, y));
        Send(Record(MSG_BUTTONDOWN, code, x, y));
        Send(Record(MSG_BUTTONUP, code, x, y));
        // A double click is a plain left click followed by a down and an up with the double code
        // 2.
        if (n == "dclick") {
            Send(Record(MSG_BUTTONDOWN, 2, x, y));
            Send(Record(MSG_BUTTONUP, 2, x, y));
        }
        return true;
    }
    if (n == "press" || n == "release") {
        // Without a button name, the left button's code 1 is used.
        int code = c.args.size() == 3 ? ScriptButtonCode(c.args[2]) : 1;
        Send(Record(n == "press" ? MSG_BUTTONDOWN : MSG_BUTTONUP, uint32_t(code), arg(0), arg(1)));
        return true;
    }
    if (n == "wheel") {
        // A negative notch count reaches wParam as its 32-bit two's-complement value.
        Send(Record(MSG_MOUSEWHEEL, uint32_t(arg(0))));
        return true;
    }
    if (n == "down" || n == "up") {
        Send(Record(n == "down" ? MSG_KEYDOWN : MSG_KEYUP, uint32_t(ScriptSingleKeyCode(c.args[0]))));
        return true;
    }
    if (n == "char") {
        Send(Record(MSG_CHAR, uint32_t(arg(0))));
        return true;
    }
    if (n == "leave" || n == "minimize" || n == "restore") {
        Send(Record(n == "leave" ? MSG_MOUSELEAVE : n == "minimize" ? MSG_MINIMIZE : MSG_RESTORE, 0));
        return true;
    }
    if (n == "drag") {
        int x1 = arg(0), y1 = arg(1), x2 = arg(2), y2 = arg(3);
        // 10 steps by default, and a STEPS of 0 is raised to 1. The start move and the button down
        // are sent now; each step's move is queued for its own later update and the button up for
        // one more, so 10 steps take 11 updates.
        int steps = c.args.size() == 5 ? std::max(1, arg(4)) : 10;
        Send(Record(MSG_MOUSEMOVE, 0, x1, y1));
        Send(Record(MSG_BUTTONDOWN, 1, x1, y1));
        for (int i = 1; i <= steps; ++i) {
            // Integer interpolation lands exactly on the target when i equals steps; from (0,0) to
            // (10,5) in 10 steps, step 1 is (1,0) and step 5 is (5,2).
            int x = x1 + (x2 - x1) * i / steps, y = y1 + (y2 - y1) * i / steps;
            pendingInput.push_back({Record(MSG_MOUSEMOVE, 0, x, y)});
        }
        pendingInput.push_back({Record(MSG_BUTTONUP, 1, x2, y2)});
        // false pauses the script while pendingInput empties; commands resume on the update after
        // the one that sends the last batch.
        return false;
    }
    if (n == "key" || n == "key-down" || n == "key-up") {
        // key sends both halves, key-down only the down half, key-up only the up half.
        for (const MessageRecord& m : KeyRecords(c.args[0], n != "key-up", n != "key-down")) Send(m);
        return true;
    }
    if (n == "pad" || n == "axis") {
        // The records a controller gives, through the platform's own translation.
        std::vector<MessageRecord> records;
        if (n == "pad") {
            // Press and release go out together in this one update.
            PadButtonRecords(ScriptPadKey(c.args[0]), true, MessageRecord{}, records);
            PadButtonRecords(ScriptPadKey(c.args[0]), false, MessageRecord{}, records);
        } else {
            stick.Move(c.args[0] == "leftx" ? PadStick::kX : PadStick::kY, arg(1), MessageRecord{}, records);
        }
        for (const MessageRecord& m : records) Send(m);
        return true;
    }
    if (n == "type") {
        for (const MessageRecord& m : TypeRecords(c.args[0])) Send(m);
        return true;
    }
    if (n == "focus") {
        Send(Record(MSG_ACTIVATE, c.args[0] == "gained" ? 1u : 0u));
        return true;
    }
    if (n == "autoplay") {
        // Without a game screen, autoplay does nothing and the script goes on.
        if (GameScreenView* game = app.GetGameScreen()) game->Autoplay(arg(0));
        return true;
    }
    if (n == "state") {
        // Write failures are reported on stderr but do not stop the script.
        if (!app.WriteStateJson(c.args[0])) fprintf(stderr, "script:%d: cannot write %s\n", c.line, c.args[0].c_str());
        return true;
    }
    if (n == "shot") {
        if (!app.WriteShot(c.args[0])) fprintf(stderr, "script:%d: cannot write %s\n", c.line, c.args[0].c_str());
        return true;
    }
    if (n == "memory") {
        const MemoryUse use = ReadMemoryUse();
        // Sizes are whole kilobytes by integer division, so 1535 bytes gives 1.
        const std::string text = "{\"residentKB\": " + std::to_string(use.residentBytes / 1024) +
                                 ", \"heapKB\": " + std::to_string(use.heapBytes / 1024) + ", \"heapFrom\": \"" +
                                 (use.fromSanitizer ? "sanitizer" : "malloc") + "\"}\n";
        if (!SafeWriteFile(c.args[0], text.data(), text.size()))
            fprintf(stderr, "script:%d: cannot write %s\n", c.line, c.args[0].c_str());
        return true;
    }
    if (n == "log-saves") {
        // From here on, player file writes are logged through LogSave.
        SetPlayerFileWriteHook(LogSave);
        return true;
    }
    if (n == "quit") {
        // finished is set here so AfterUpdate runs nothing more and the end-of-script Shutdown is
        // not reached.
        Send(Record(MSG_CLOSE, 0));
        finished = true;
        return false;
    }
    // ParseScript rejects every other name, so a parsed script does not get here; any other name
    // is passed over.
    return true;
}

}  // namespace Zest
