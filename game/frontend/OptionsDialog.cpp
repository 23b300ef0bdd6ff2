/*
 * The options dialog applies volume slider moves at once through SliderVal, while the three check
 * boxes only record choices until Done. Done applies Reduce Motion if it changed, then the screen
 * mode and detail, and fades out. CheckboxChecked vets risky choices. Turning High Detail on where
 * it is impossible unchecks it and warns, and where it is not recommended it only warns. Turning
 * full screen off where windowed mode is impossible warns and rechecks it. Each warning is an Okay
 * box with id kWarningId, whose Okay comes back as kWarningId + 1.
 */
#include "game/frontend/OptionsDialog.h"
#include "framework/graphics/Graphics.h"
#include "game/frontend/DialogLook.h"
#include "game/screen/DialogKeys.h"
#include "game/screen/GameServices.h"
#include "game/screen/StringsTable.h"

namespace Zest {

namespace {

constexpr const char* kNotSupported =
    "Hardware acceleration can not be enabled on this computer. Your video card does not meet the minimum "
    "requirements for this game.";
constexpr const char* kMayNotSupport =
    "Your video card may not fully support this feature. If you experience slower performance, please disable High "
    "Detail.";
constexpr const char* kNoWindowedMode =
    "Windowed mode is only available if your desktop is running in either 16 bit or 32 bit color mode, which it is "
    "not.";

// Texts of the strings table that stand in for missing label pictures.
constexpr int kFullScreenText = 20, kMusicText = 22, kSfxText = 23, kDetailText = 24;

// The label beside a check box is part of what can be clicked.
constexpr int kLabelWidth = 130;

// Rows, top to bottom, packed so that Reduce Motion fits under High Detail
// above the buttons. Labels sit left of their control.
constexpr int kTitleY = 45, kMusicRowY = 140, kSfxRowY = 198, kBoxRowY = 250, kMotionRowY = 303;
// High Detail and Reduce Motion share a column, wide enough for the longer label.
constexpr int kLeftBoxX = 298;
// A check box's label picture is drawn this far below the box's top.
constexpr int kBoxLabelDy = 24;

// Drawn with the dialog's font when its picture is missing.
constexpr const char* kMotionText = "Reduce Motion";

}  // namespace

OptionsDialog::OptionsDialog(GameServices& gameServices) : DynamicDialog(0, kId, false), services(gameServices) {
    background = services.LoadImage("images/mdw/MDW_pop-up_large");
    Resize(0, 0, background ? background->width : 0, background ? background->height : 0);
    SetHeaderFont(services.GetFont(5));
    SetLinesFont(services.GetFont(4));
    titleImage = services.LoadImage("images/mdw/MDW_pop-up_title_Options");
    musicLabel = services.LoadImage("images/mdw/MDW_pop-up_title_music-volume");
    sfxLabel = services.LoadImage("images/mdw/MDW_pop-up_title_sound-effects");
    detailLabel = services.LoadImage("images/mdw/MDW_pop-up_title_high-detail");
    fullScreenLabel = services.LoadImage("images/mdw/MDW_pop-up_title_full-screen");
    motionLabel = services.LoadImage("images/mdw/MDW_pop-up_title_reduce-motion");

    // Done sits right and Credits left, both at y 358.
    doneButton = AddStandardButton(*this, kDoneId, this, services.GetResourceImage("KORARES_IMAGE_BUTTON_DONE"), 484,
                                   358);
    creditsButton = AddStandardButton(*this, kCreditsId, this,
                                      services.GetResourceImage("KORARES_IMAGE_BUTTON_CREDITS"), 240, 358);

    Image* track = services.GetResourceImage("KORARES_IMAGE_SLIDER_TRACK");
    Image* thumb = services.GetResourceImage("KORARES_IMAGE_BUTTON_RADIO_ON");
    // Each slider is registered as a child and listed in fadeSliders, while the returned
    // unique_ptr, stored in a member, owns it; all sliders are 266×50 at x 331.
    auto makeSlider = [&](int sliderId, int y, double value) {
        auto slider = std::make_unique<FadeSlider>(track, thumb, sliderId, this);
        slider->Resize(331, y, 266, 50);
        slider->SetValue(value);
        AddWidget(slider.get());
        fadeSliders.push_back(slider.get());
        return slider;
    };
    // The music slider sits 2 pixels below its label row.
    musicSlider = makeSlider(kMusicId, kMusicRowY + 2, services.GetMusicVolume());
    sfxSlider = makeSlider(kSfxId, kSfxRowY, services.GetSfxVolume());

    Image* box = services.GetResourceImage("KORARES_IMAGE_CHECKBOX");
    Image* boxOn = services.GetResourceImage("KORARES_IMAGE_CHECKBOX_ON");
    const int boxW = box ? box->width : 0, boxH = box ? box->height : 0;
    auto makeCheckbox = [&](int boxId, int x, int y, bool checked) {
        auto checkbox = std::make_unique<FadeCheckbox>(box, boxOn, boxId, this);
        // The clickable width adds 130 pixels of label to the box, so a 30-wide box takes clicks
        // across 160 pixels.
        checkbox->Resize(x, y, boxW + kLabelWidth, boxH);
        checkbox->checked = checked;
        AddWidget(checkbox.get());
        fadeCheckboxes.push_back(checkbox.get());
        return checkbox;
    };
    detailCheckbox = makeCheckbox(kDetailId, kLeftBoxX, kBoxRowY, services.Is3D());
    // The box shows full screen, the inverse of the windowed flag; Done inverts it back.
    fullScreenCheckbox = makeCheckbox(kFullScreenId, 544, kBoxRowY, !services.IsWindowed());
    motionCheckbox = makeCheckbox(kMotionId, kLeftBoxX, kMotionRowY, services.GetReduceMotion());
    StartIntro();
}

OptionsDialog::~OptionsDialog() {
    warningBox.Orphan(this);
    // Every child widget is removed from the dialog before the member unique_ptrs free them.
    for (Widget* w : std::initializer_list<Widget*>{musicSlider.get(), sfxSlider.get(), detailCheckbox.get(),
                                                    fullScreenCheckbox.get(), motionCheckbox.get(), doneButton.get(),
                                                    creditsButton.get()})
        RemoveWidget(w);
}

void OptionsDialog::DrawLabel(Graphics& g, Image* label, int x, int y, const std::string& fallback, int textX,
                              int textY) {
    // The picture goes at its own position; the fallback text is placed beside its control
    // instead, at the slider's x and 5 pixels lower, or 1 pixel right of a box and boxH − 7 below
    // its top.
    if (label)
        g.DrawImage(label, x, y);
    else
        g.DrawString(fallback, textX, textY);
}

void OptionsDialog::Draw(Graphics& g) {
    BeginDialogDraw(g, *this, background.get());
    if (titleImage) g.DrawImage(titleImage.get(), 30, kTitleY);
    g.SetFont(linesFont);
    DrawLabel(g, musicLabel.get(), 120, kMusicRowY, GetString(kMusicText), musicSlider->x, musicSlider->y + 5);
    DrawLabel(g, sfxLabel.get(), 120, kSfxRowY, GetString(kSfxText), sfxSlider->x, sfxSlider->y + 5);
    // Box size comes from the unchecked picture, the same size used when the boxes were laid out.
    Image* box = detailCheckbox->uncheckedImage;
    const int boxW = box ? box->width : 0, boxH = box ? box->height : 0;
    DrawLabel(g, detailLabel.get(), 120, kBoxRowY + kBoxLabelDy, GetString(kDetailText), detailCheckbox->x + boxW + 1,
              detailCheckbox->y + boxH - 7);
    DrawLabel(g, fullScreenLabel.get(), 398, kBoxRowY + kBoxLabelDy, GetString(kFullScreenText),
              fullScreenCheckbox->x + boxW + 1, fullScreenCheckbox->y + boxH - 7);
    DrawLabel(g, motionLabel.get(), 120, kMotionRowY + kBoxLabelDy, kMotionText, motionCheckbox->x + boxW + 1,
              motionCheckbox->y + boxH - 7);
    g.SetTintImages(false);
}

void OptionsDialog::KeyDown(int key) {
    if (outroRunning) return;
    if (IsCloseKey(key)) {
        ButtonDepress(kDoneId);
        return;
    }
    switch (key) {
        case Key::F:  // as a click on the box
            fullScreenCheckbox->SetChecked(!fullScreenCheckbox->checked, true);
            break;
        case Key::H: detailCheckbox->SetChecked(!detailCheckbox->checked, true); break;
        case Key::M: motionCheckbox->SetChecked(!motionCheckbox->checked, true); break;
        default: DynamicDialog::KeyDown(key);
    }
}

void OptionsDialog::ButtonDepress(int buttonId) {
    // This is checked before outroRunning, so the warning can still be closed while the dialog
    // fades.
    if (buttonId == kWarningId + 1) {
        // The warning's Okay: it goes at once, handing its pause back.
        TAMessageBox::Dismiss(services, kWarningId);
        return;
    }
    if (outroRunning) return;
    if (buttonId == kDoneId) {
        services.PlayButtonSound();
        // Reduce Motion is written only when it differs from the current setting.
        if (motionCheckbox->checked != services.GetReduceMotion()) services.SetReduceMotion(motionCheckbox->checked);
        // The first argument is windowed, so the full-screen box's value is inverted here.
        services.SwitchScreenMode(!fullScreenCheckbox->checked, detailCheckbox->checked, false);
        StartOutro(0);
    } else if (buttonId == kCreditsId) {
        services.PlayButtonSound();
        services.ShowCreditsDialog();
    }
}

void OptionsDialog::SliderVal(int sliderId, double value) {
    // Volumes are written while the slider moves and are not checked against outroRunning; Done
    // leaves them alone.
    if (sliderId == kMusicId)
        services.SetMusicVolume(value);
    else if (sliderId == kSfxId)
        services.SetSfxVolume(value);
}

void OptionsDialog::CheckboxChecked(int checkboxId, bool checked) {
    if (outroRunning) return;
    // Only switching High Detail on is vetted; switching it off passes without a check.
    if (checkboxId == kDetailId && checked) {
        if (!services.Is3DPossible()) {
            // The box is unchecked before the warning opens; the full-screen case below opens its
            // warning first and rechecks the box afterwards.
            detailCheckbox->SetChecked(false, true);
            OpenWarning("Not Supported", kNotSupported);
        } else if (!services.Is3DRecommended()) {
            OpenWarning("Warning", kMayNotSupport);
        }
    } else if (checkboxId == kFullScreenId && !checked && services.IsWindowedImpossible()) {
        OpenWarning("No Windowed Mode", kNoWindowedMode);
        fullScreenCheckbox->SetChecked(true, true);
    }
}

void OptionsDialog::OpenWarning(const char* header, const char* body) {
    MessageBoxRequest request;
    request.id = kWarningId;
    request.kind = MessageBoxKind::Okay;
    request.header = header;
    request.body = body;
    request.listener = this;
    // This dialog is the box's listener, so its Okay arrives in ButtonDepress as kWarningId + 1.
    warningBox.Open(services, request);
}

}  // namespace Zest
