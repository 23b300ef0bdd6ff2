#pragma once
#include <string>

namespace Zest {

// Opens a web page or a document with the desktop's handler. Only http(s)
// addresses and absolute paths of existing regular files are accepted; the
// handler is started with an argument vector, never through a shell.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool Open(const std::string& target) = 0;
};

// True when target may be handed to the desktop's opener.
bool IsSafeOpenTarget(const std::string& target);

// Real opener: posix_spawnp("xdg-open", {"xdg-open", target}).
class XdgShell final : public Shell {
public:
    bool Open(const std::string& target) override;
};

}  // namespace Zest
