#pragma once
#include <memory>
#include <string>
#include <vector>
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/DynamicDialog.h"

namespace Zest {

class GameServices;

// A plain dialog: a background, a title (a picture or the header text), lines
// of text and a close button (3001) centred near the bottom. The close button
// closes it only while a game is on; elsewhere a subclass answers it.
class GenericDialog : public DynamicDialog {
public:
    static constexpr int kCloseId = 3001;

    GenericDialog(GameServices& services, int kind, int dialogId, const std::string& backgroundPath);
    ~GenericDialog() override;

    std::vector<std::string> lines;
    void ClearLines();

    std::vector<std::string> DrawnText() const override;
    void Draw(Graphics& g) override;
    void KeyDown(int key) override;
    void ButtonDepress(int buttonId) override;

protected:
    // For subclasses, which add their own parts and then start the fade-in.
    GenericDialog(GameServices& services, int kind, int dialogId, const std::string& backgroundPath, bool startIntro);

    GameServices& services;
    std::unique_ptr<MemoryImage> background;
    std::unique_ptr<MemoryImage> titleImage;
    std::unique_ptr<FadeButtonWidget> closeButton;
};

}  // namespace Zest
