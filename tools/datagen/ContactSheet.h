// One labelled sheet of every generated picture, for review.
#pragma once

#include "tools/datagen/Inventory.h"

#include <string>
#include <vector>

namespace Zest::DataGen {

bool DrawContactSheet(const std::string& dataRoot, const std::vector<ImageDef>& images, const std::string& outPng);

}  // namespace Zest::DataGen
