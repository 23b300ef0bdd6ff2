#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "framework/platform/Messages.h"

namespace Zest {

// The script line that gives the game the record m again, or "" for a record
// that is no player's input (timers, exposes, window moves).
std::string RecordLine(const MessageRecord& m);

// A recording's first line: how to start the game to replay it.
struct RecordingHeader {
    uint32_t seed = 0;
    // The data folder, when not the default one.
    std::string dataDir;
    // The copy of the user folder the recording started from, relative to the
    // recording's folder; "" when it started from an empty one.
    std::string userDirCopy;
};
std::string FormatRecordingHeader(const RecordingHeader& header);
// False, with what is wrong in error, for a line no recording starts with.
bool ParseRecordingHeader(const std::string& line, RecordingHeader& out, std::string& error);
// The last line of a recording whose run ended normally. Without it the run
// was cut short (a crash or a kill), and a replay goes on after its input.
extern const char* const kRecordingEndLine;
bool RecordingIsComplete(const std::string& text);

// Writes the input a run's application handles as a script: each record on
// its own line, with "wait N" for the update steps in between, so that a
// replay gives the same records at the same steps. Each line is flushed as
// it is written, so a recording cut short by a crash holds the input that
// led to it.
class Recorder {
public:
    // Creates path (replacing it) and writes the header; false with the reason
    // in error when it cannot.
    bool Open(const std::string& path, const RecordingHeader& header, const std::string& about, std::string& error);
    // Takes a record the application is about to handle at update step `step`.
    // False when the record must not reach the game: input before the first
    // step, which a replay has no way to give.
    bool Observe(const MessageRecord& m, int32_t step);
    // Writes the steps since the last input and the end line, and closes.
    void Finish(int32_t step);
    const std::string& Path() const { return path; }
    // The saved copy of the user folder, or "".
    std::string userDirCopy;

private:
    void Write(const std::string& line);
    struct Closer {
        void operator()(FILE* f) const { fclose(f); }
    };
    std::unique_ptr<FILE, Closer> file;
    std::string path;
    // The step a replay's first command runs after.
    int32_t lastStep = 1;
    // The last record written was the window's close.
    bool closed = false;
};

// Folder helpers for the copies of user folders.
bool FolderHasEntries(const std::string& dir);
// Copies the files and folders in `from` into `to` (made when missing),
// leaving out the paths in skip; false with the reason in error.
bool CopyFolderContents(const std::string& from, const std::string& to, const std::vector<std::string>& skip,
                        std::string& error);
// Removes dir and everything in it; true when nothing is left.
bool RemoveFolder(const std::string& dir);

}  // namespace Zest
