/*
 * Sends debug text to stderr and, when ZEST_DEBUG_LOG names a file, appends the same text there,
 * after removing each CR that precedes an LF.
 */
#include "framework/platform/DebugOut.h"
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace Zest {

void StderrDebugOut::Write(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly followed by LF is dropped; a lone CR passes through.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        s += text[i];
    }
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    fputs(s.c_str(), stderr);
    if (const char* log = getenv("ZEST_DEBUG_LOG"); log && *log) {
        if (FILE* f = fopen(log, "a")) {
            fputs(s.c_str(), f);
            fclose(f);
        }
    }
}

}  // namespace Zest
