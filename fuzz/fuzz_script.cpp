// The script reader over hostile text, read as --script and --replay read a
// file: the whole text as commands, its first line as a recording's header.
// A recording is a player's own file, so nothing in it may crash the game or
// read past the text; and what reads must read the same way again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>
#include "game/app/Recorder.h"
#include "game/app/ScriptRunner.h"

using namespace Zest;

namespace {

void Check(bool ok) {
    if (!ok) abort();
}

// The words the runner (and the game, for the file names) reads of each
// command without counting them again.
const std::map<std::string, size_t> kWordsRead = {
    {"wait", 1},   {"autoplay", 1}, {"wait-for", 2}, {"expect", 2},   {"move", 2},    {"click", 2},
    {"rclick", 2}, {"dclick", 2},   {"press", 2},    {"release", 2},  {"wheel", 1},   {"down", 1},
    {"up", 1},     {"char", 1},     {"leave", 0},    {"minimize", 0}, {"restore", 0}, {"drag", 4},
    {"key", 1},    {"key-down", 1}, {"key-up", 1},   {"pad", 1},      {"axis", 2},    {"type", 1},
    {"focus", 1},  {"state", 1},    {"shot", 1},     {"memory", 1},   {"quit", 0},    {"log-saves", 0},
};

bool SameCommands(const std::vector<ScriptCommand>& a, const std::vector<ScriptCommand>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].line != b[i].line || a[i].name != b[i].name || a[i].args != b[i].args) return false;
    return true;
}

bool SameHeader(const RecordingHeader& a, const RecordingHeader& b) {
    return a.seed == b.seed && a.dataDir == b.dataDir && a.userDirCopy == b.userDirCopy;
}

// Lines as the parser counts them: a last line without its line break counts.
int LineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n + (!text.empty() && text.back() != '\n');
}

void CheckScript(const std::string& text) {
    std::vector<ScriptCommand> commands, again;
    std::string error, errorAgain;
    const bool ok = ParseScript(text, commands, error);
    Check(ParseScript(text, again, errorAgain) == ok && error == errorAgain && SameCommands(commands, again));
    const int lines = LineCount(text);
    if (!ok) {
        // "script:LINE: what", LINE one of the text's lines.
        Check(error.rfind("script:", 0) == 0);
        const int line = atoi(error.c_str() + 7);
        Check(line >= 1 && line <= lines && error.find(": ", 7) != std::string::npos);
        return;
    }
    Check(error.empty());
    int last = 0;
    for (const ScriptCommand& c : commands) {
        Check(c.line > last && c.line <= lines && !c.name.empty());
        last = c.line;
        // The comment and the line's end are never part of a word.
        Check(c.name.find_first_of("#\n") == std::string::npos);
        for (const std::string& a : c.args) Check(a.find_first_of("#\n") == std::string::npos);
        // A command that reads is one the runner knows, with the words it takes.
        const auto known = kWordsRead.find(c.name);
        Check(known != kWordsRead.end() && c.args.size() >= known->second);
    }
}

void CheckWords(const std::string& text) {
    // A line without quotes splits at its blanks and nowhere else.
    const std::string line = text.substr(0, text.find('\n'));
    std::vector<std::string> words;
    const bool ok = SplitScriptWords(line, words);
    size_t total = 0;
    for (const std::string& w : words) total += w.size();
    Check(total <= line.size());
    if (line.find('"') != std::string::npos) return;
    std::vector<std::string> plain;
    std::string word;
    for (char c : line + ' ') {
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!word.empty()) plain.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    Check(ok && words == plain);
}

void CheckHeader(const std::string& text) {
    // As the game reads a recording: its first line, up to the line break.
    RecordingHeader header;
    std::string error;
    if (!ParseRecordingHeader(text.substr(0, text.find('\n')), header, error)) {
        Check(!error.empty());
        return;
    }
    // A header that reads is written back as a line that reads the same.
    const std::string line = FormatRecordingHeader(header);
    RecordingHeader again;
    Check(line.find('\n') == std::string::npos && ParseRecordingHeader(line, again, error) &&
          SameHeader(header, again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckScript(text);
    CheckWords(text);
    CheckHeader(text);
    // Whether the run ended is read from the text's end: any end will do.
    RecordingIsComplete(text);
    return 0;
}
