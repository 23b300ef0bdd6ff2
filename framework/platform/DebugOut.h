#pragma once
#include <string_view>

namespace Zest {

// The system debug output: a line-oriented diagnostic sink.
class DebugOut {
public:
    virtual ~DebugOut() = default;
    virtual void Write(std::string_view text) = 0;
};

// Writes to stderr with CR LF turned into LF; $ZEST_DEBUG_LOG, when set, names
// a file that receives a copy.
class StderrDebugOut final : public DebugOut {
public:
    void Write(std::string_view text) override;
};

}  // namespace Zest
