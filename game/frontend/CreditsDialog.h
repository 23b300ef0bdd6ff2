#pragma once
#include <memory>
#include <string>
#include <vector>
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/DynamicDialog.h"

namespace Zest {

class Font;
class GameServices;

// The credits: one picture, the version line and Done.
class CreditsDialog : public DynamicDialog {
public:
    static constexpr int kId = 2001;
    static constexpr int kDoneId = 2002;

    explicit CreditsDialog(GameServices& services);
    ~CreditsDialog() override;

    // "Version: 1.0 Build: 7,  July 13, 2006" (two spaces after the comma).
    std::string VersionLine() const;

    std::vector<std::string> DrawnText() const override { return {VersionLine()}; }
    void Draw(Graphics& g) override;
    void KeyDown(int key) override;
    void ButtonDepress(int buttonId) override;

private:
    GameServices& services;
    std::unique_ptr<MemoryImage> background;
    std::unique_ptr<FadeButtonWidget> doneButton;
    Font* versionFont;  // the application's font table keeps it
};

}  // namespace Zest
