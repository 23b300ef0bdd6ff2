/*
 * Abstract text clipboard; back-ends implement setting and reading plain strings.
 */
#pragma once
#include <string>

namespace Zest {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;
};

}  // namespace Zest
