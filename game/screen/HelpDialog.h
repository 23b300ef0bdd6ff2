/*
 * Declares the help dialog: its registry id, the ids of its Done button and checkbox that
 * ButtonDepress and the checkbox compare against, and the owned background picture and two widgets
 * that the destructor detaches.
 */
#pragma once
#include <memory>
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/DynamicDialog.h"

namespace Zest {

class GameServices;
class MemoryImage;

// The help picture, with the box that asks for it at every game start.
class HelpDialog : public DynamicDialog, public CheckboxListener {
public:
    // The child ids follow the dialog's own id (2000, 2001, 2002).
    static constexpr int kId = 2000;
    static constexpr int kDoneId = 2001;
    static constexpr int kCheckboxId = 2002;

    explicit HelpDialog(GameServices& services);
    ~HelpDialog() override;

    void Draw(Graphics& g) override;
    void KeyDown(int key) override;
    void ButtonDepress(int id) override;
    std::vector<std::string> DrawnText() const override { return {"Help"}; }

    GameServices& services;
    std::unique_ptr<MemoryImage> backgroundImage;
    std::unique_ptr<FadeButtonWidget> doneButton;
    std::unique_ptr<FadeCheckbox> showHelpCheckbox;
};

}  // namespace Zest
