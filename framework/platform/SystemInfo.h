/*
 * An interface for the operating system, video and audio lines that describe the machine.
 */
#pragma once
#include <string>

namespace Zest {

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual std::string OsLine() = 0;
    virtual std::string VideoLine() = 0;
    virtual std::string AudioLine() = 0;
};

}  // namespace Zest
