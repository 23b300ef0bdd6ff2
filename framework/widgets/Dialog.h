#pragma once
#include "framework/widgets/Widget.h"

namespace Zest {

// Seed of the dialog framework: the registry of the application keeps these.
class Dialog : public Widget {
public:
    Dialog(int id, bool isModal) : id(id), isModal(isModal) { priority = 1; }
    int id;
    bool isModal;
    int result = 0x7FFFFFFF;
    bool IsModal() const { return isModal; }
};

}  // namespace Zest
