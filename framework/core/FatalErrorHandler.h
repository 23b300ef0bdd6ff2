#pragma once
#include <string>

namespace Zest {

// Where code below the application reports an error the player must see
// before the program gives up (a font file that cannot be used, say). The
// application implements it; code given none reports nothing.
class FatalErrorHandler {
public:
    virtual ~FatalErrorHandler() = default;
    virtual void ShowFatalError(const std::string& text) = 0;
};

}  // namespace Zest
