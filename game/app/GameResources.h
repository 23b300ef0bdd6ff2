#pragma once
#include <string>
#include <vector>

namespace Zest {

// The identifiers each resource group must provide; the game looks them up
// by name later, so a missing one is found at loading, not in play.
struct ResourceIds {
    std::vector<const char*> images, sounds, fonts;
};
const ResourceIds& GroupIds(const std::string& group);

}  // namespace Zest
