/*
 * Records a run's input as a replayable script. RecordLine turns one message into a script
 * command. Recorder::Open writes the header; Observe adds a "wait N" for the steps that have
 * passed and then the command; Finish closes with the end line that RecordingIsComplete looks for.
 * ParseRecordingHeader reads the header back, and the folder helpers test, copy and remove the
 * user-folder copies a recording starts from.
 */
#include "game/app/Recorder.h"
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include "game/app/ScriptRunner.h"

namespace Zest {

namespace fs = std::filesystem;

const char* const kRecordingEndLine = "# the run ended here";

namespace {

// s as one word of a script line. A quoted word ends at the next double
// quote, and what follows it joins the word as it is: so the quotes go around
// the part before s's first double quote. A blank after that quote, or a line
// break, cannot be written; HeaderReadsBack catches them.
std::string Quoted(const std::string& s) {
    // Returned bare only when it is non-empty, holds no blank, tab or carriage return, and does
    // not start with a quote.
    if (!s.empty() && s[0] != '"' && s.find_first_of(" \t\r") == std::string::npos) return s;
    const size_t quote = std::min(s.find('"'), s.size());
    // E.g. my dir becomes "my dir", while a"b c becomes "a""b c, whose blank falls outside the
    // quotes; an empty string becomes "".
    return "\"" + s.substr(0, quote) + "\"" + s.substr(quote);
}

// Formats the header, parses it back and compares all three fields, so a header whose words would
// split or join differently is refused.
bool HeaderReadsBack(const RecordingHeader& header) {
    const std::string line = FormatRecordingHeader(header);
    RecordingHeader back;
    std::string error;
    return line.find('\n') == std::string::npos && ParseRecordingHeader(line, back, error) &&
           back.seed == header.seed && back.dataDir == header.dataDir && back.userDirCopy == header.userDirCopy;
}

}  // namespace

std::string RecordLine(const MessageRecord& m) {
    const std::string at = std::to_string(m.ptX) + " " + std::to_string(m.ptY);
    // Reading wParam as a signed 32-bit value lets a negative wheel delta keep its minus sign.
    const int code = int(int32_t(m.wParam));
    switch (m.message) {
        case MSG_MOUSEMOVE: return "move " + at;
        case MSG_BUTTONDOWN:
        case MSG_BUTTONUP: {
            std::string button = ScriptButtonName(code);
            if (button.empty()) return "";
            // Button 1 is written with only its position, and any other button adds its script
            // name. A button without a name is not recorded.
            return (m.message == MSG_BUTTONDOWN ? "press " : "release ") + at + (code == 1 ? "" : " " + button);
        }
        case MSG_MOUSEWHEEL: return "wheel " + std::to_string(code);
        case MSG_MOUSELEAVE: return "leave";
        case MSG_KEYDOWN:
        case MSG_KEYUP:
            // Only key codes 1 to 255 are written; the same range applies to characters.
            if (code < 1 || code > 255) return "";
            return (m.message == MSG_KEYDOWN ? "down " : "up ") + ScriptSingleKeyName(code);
        case MSG_CHAR: return code >= 1 && code <= 255 ? "char " + std::to_string(code) : "";
        case MSG_ACTIVATE: return m.wParam ? "focus gained" : "focus lost";
        case MSG_MINIMIZE: return "minimize";
        case MSG_RESTORE: return "restore";
        case MSG_CLOSE: return "quit";
        default: return "";
    }
}

std::string FormatRecordingHeader(const RecordingHeader& header) {
    std::string line = "# meadowmash --seed " + std::to_string(header.seed);
    if (!header.dataDir.empty()) line += " --datadir " + Quoted(header.dataDir);
    if (!header.userDirCopy.empty()) line += " --userdir-copy " + Quoted(header.userDirCopy);
    return line;
}

bool ParseRecordingHeader(const std::string& line, RecordingHeader& out, std::string& error) {
    std::vector<std::string> words;
    // Cutting the leading "# " makes words[0] the program name, so the options start at index 1.
    if (line.rfind("# meadowmash ", 0) != 0 || !SplitScriptWords(line.substr(2), words)) {
        error = "not a recording: its first line must be \"# meadowmash --seed N ...\"";
        return false;
    }
    RecordingHeader h;
    bool seeded = false;
    // Options come in key/value pairs, and a repeated key keeps its last value. out is written
    // only after every check passes.
    for (size_t i = 1; i < words.size(); i += 2) {
        const std::string& key = words[i];
        if (i + 1 >= words.size()) {
            error = "the recording's first line has " + key + " without a value";
            return false;
        }
        const std::string& value = words[i + 1];
        if (key == "--seed") {
            char* end = nullptr;
            errno = 0;
            unsigned long long v = strtoull(value.c_str(), &end, 10);
            // The first-digit test refuses the sign and leading blanks that strtoull accepts. *end
            // refuses trailing text, and the bound keeps the value in 32 bits: 4294967295 passes,
            // 4294967296 fails.
            if (value.empty() || value[0] < '0' || value[0] > '9' || *end || errno || v > 0xFFFFFFFFull) {
                error = "the recording's seed is not a number: " + value;
                return false;
            }
            h.seed = uint32_t(v);
            seeded = true;
        } else if (key == "--datadir") {
            h.dataDir = value;
        } else if (key == "--userdir-copy") {
            h.userDirCopy = value;
        } else {
            error = "the recording's first line has an unknown option " + key;
            return false;
        }
    }
    if (!seeded) {
        error = "the recording's first line has no --seed";
        return false;
    }
    out = h;
    return true;
}

bool RecordingIsComplete(const std::string& text) {
    // Trailing CR and LF are skipped, and the last line must equal the end line in full. Text that
    // is empty or holds only line breaks counts as incomplete.
    size_t end = text.find_last_not_of("\r\n");
    if (end == std::string::npos) return false;
    size_t start = text.rfind('\n', end);
    start = start == std::string::npos ? 0 : start + 1;
    return text.compare(start, end + 1 - start, kRecordingEndLine) == 0;
}

bool Recorder::Open(const std::string& filePath, const RecordingHeader& header, const std::string& about,
                    std::string& error) {
    // A first line that reads back as another start would replay another game.
    if (!HeaderReadsBack(header)) {
        error =
            "cannot record: a folder name with a line break, or a double quote and a blank after it, does "
            "not fit the recording's first line: " +
            FormatRecordingHeader(header);
        return false;
    }
    // The header is checked before the file is made, so a refused header leaves nothing on disk.
    // Mode "w" empties an existing file.
    file.reset(fopen(filePath.c_str(), "w"));
    if (!file) {
        error = "cannot write the recording " + filePath + ": " + strerror(errno);
        return false;
    }
    path = filePath;
    Write(FormatRecordingHeader(header));
    if (!about.empty()) Write("# " + about);
    return true;
}

void Recorder::Write(const std::string& line) {
    if (!file) return;
    fputs(line.c_str(), file.get());
    fputc('\n', file.get());
    fflush(file.get());
}

bool Recorder::Observe(const MessageRecord& m, int32_t step) {
    std::string line = RecordLine(m);
    // Records with no script line, such as timers, reach the game without being recorded.
    if (line.empty()) return true;
    // lastStep starts at 1 and is only ever raised, so a record at step 0 lands here.
    if (step < lastStep) {
        // Before the first step only the window's own news passes, unrecorded.
        return m.message == MSG_ACTIVATE || m.message == MSG_MINIMIZE || m.message == MSG_RESTORE ||
               m.message == MSG_CLOSE;
    }
    // E.g. with lastStep 1, a click at step 5 writes "wait 4" and then the click; a second record
    // at step 5 writes no wait.
    if (step > lastStep) Write("wait " + std::to_string(step - lastStep));
    lastStep = step;
    Write(line);
    // Set again by each written record, so it is true only when the close was the very last line.
    closed = m.message == MSG_CLOSE;
    return true;
}

// E.g. if the last input came at step 10, an end at step 12 writes "wait 2"; an end at step 10
// right after a close adds only the end line.
void Recorder::Finish(int32_t step) {
    if (!file) return;
    // A replay's script ends at the step the run ended, where a headless
    // replay quits. A run that ended (by a signal) in the same message round
    // as its last input ends the replay by closing, after that input.
    if (step > lastStep)
        Write("wait " + std::to_string(step - lastStep));
    else if (!closed)
        Write("quit");
    Write(kRecordingEndLine);
    // After this reset Write does nothing, so any later records are dropped.
    file.reset();
}

bool FolderHasEntries(const std::string& dir) {
    std::error_code ec;
    // A path that is missing, is not a folder, or whose check fails counts as having no entries.
    return fs::is_directory(dir, ec) && !fs::is_empty(dir, ec) && !ec;
}

bool CopyFolderContents(const std::string& from, const std::string& to, const std::vector<std::string>& skip,
                        std::string& error) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) {
        error = "cannot make " + to + ": " + ec.message();
        return false;
    }
    std::vector<fs::path> skipped;
    // Skip paths and entries are both compared after weakly_canonical, so different spellings of
    // one path still match at every depth of the copy.
    for (const std::string& s : skip) skipped.push_back(fs::weakly_canonical(s, ec));
    fs::directory_iterator it(from, ec), end;
    if (ec) {
        error = "cannot read " + from + ": " + ec.message();
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        const fs::path source = it->path();
        const fs::path canonical = fs::weakly_canonical(source, ec);
        bool leave = false;
        for (const fs::path& s : skipped) leave |= canonical == s;
        if (leave) continue;
        const fs::path target = fs::path(to) / source.filename();
        if (it->is_directory(ec)) {
            // Subfolders are copied by recursion with the same skip list, and the first failure
            // stops the whole copy.
            if (!CopyFolderContents(source.string(), target.string(), skip, error)) return false;
        } else if (it->is_regular_file(ec)) {
            // Sockets and the like (a running copy's wake-up line) are no data.
            fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                error = "cannot copy " + source.string() + ": " + ec.message();
                return false;
            }
        }
    }
    if (ec) {
        error = "cannot read " + from + ": " + ec.message();
        return false;
    }
    return true;
}

bool RemoveFolder(const std::string& dir) {
    std::error_code ec;
    // symlink_status looks at a link itself, so a dangling link is removed rather than treated as
    // absent.
    if (!fs::exists(fs::symlink_status(dir, ec))) return true;
    fs::remove_all(dir, ec);
    return !ec && !fs::exists(dir, ec);
}

}  // namespace Zest
