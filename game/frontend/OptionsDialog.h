#pragma once
#include <memory>
#include <string>
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Checkbox.h"
#include "framework/widgets/DynamicDialog.h"
#include "game/frontend/TAMessageBox.h"

namespace Zest {

class GameServices;

// The options: music and effects volumes, which apply while the sliders
// move; "High Detail" (hardware acceleration: the graphics card scales the
// finished frame) and "Full Screen", which only record the wish until Done
// switches the screen mode, and "Reduce Motion", which Done stores with the
// player. A wish the machine cannot grant is refused with a warning box
// (8765). Credits opens the credits over it.
class OptionsDialog : public DynamicDialog, public SliderListener, public CheckboxListener {
public:
    static constexpr int kId = 6;
    static constexpr int kDoneId = 1000;
    static constexpr int kCreditsId = 9;
    static constexpr int kMusicId = 0, kSfxId = 1;
    static constexpr int kFullScreenId = 3, kDetailId = 4, kMotionId = 5;
    static constexpr int kWarningId = 8765;

    explicit OptionsDialog(GameServices& services);
    ~OptionsDialog() override;

    FadeSlider& MusicSlider() { return *musicSlider; }
    FadeSlider& SfxSlider() { return *sfxSlider; }
    FadeCheckbox& DetailCheckbox() { return *detailCheckbox; }
    FadeCheckbox& FullScreenCheckbox() { return *fullScreenCheckbox; }
    FadeCheckbox& MotionCheckbox() { return *motionCheckbox; }

    void Draw(Graphics& g) override;
    void KeyDown(int key) override;
    void ButtonDepress(int buttonId) override;
    void SliderVal(int sliderId, double value) override;
    void CheckboxChecked(int checkboxId, bool checked) override;

private:
    void OpenWarning(const char* header, const char* body);
    void DrawLabel(Graphics& g, Image* label, int x, int y, const std::string& fallback, int textX, int textY);

    GameServices& services;
    std::unique_ptr<MemoryImage> background;
    std::unique_ptr<MemoryImage> titleImage;
    std::unique_ptr<MemoryImage> musicLabel, sfxLabel, detailLabel, fullScreenLabel, motionLabel;
    std::unique_ptr<FadeSlider> musicSlider, sfxSlider;
    std::unique_ptr<FadeCheckbox> detailCheckbox, fullScreenCheckbox, motionCheckbox;
    std::unique_ptr<FadeButtonWidget> doneButton, creditsButton;
    OpenedBox warningBox;
};

}  // namespace Zest
