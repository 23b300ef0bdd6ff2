/*
 * Builds and owns a choice dialog's pictures and fading buttons, wiring each button into the
 * dialog's children and fade list. Picture loads through the services and keeps the image in
 * pictures. Background and Button both build on Picture. The destructor takes the buttons off the
 * dialog while this object still owns them.
 */
#include "game/frontend/ChoiceDialogParts.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/DynamicDialog.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screen/GameServices.h"

namespace Zest {

ChoiceDialogParts::ChoiceDialogParts(DynamicDialog& owner, GameServices& gameServices)
    : dialog(owner), services(gameServices) {}

ChoiceDialogParts::~ChoiceDialogParts() {
    // The vectors are destroyed only after this body, so each button is removed while still alive
    // and the dialog never keeps a pointer to a freed widget; the whole fade list is then emptied.
    for (auto& b : buttons) dialog.RemoveWidget(b.get());
    dialog.fadeButtons.clear();
}

MemoryImage* ChoiceDialogParts::Picture(const std::string& path, int columns) {
    // A failed load returns null and stores nothing; otherwise columns goes onto the image as
    // numCols.
    std::unique_ptr<MemoryImage> picture = services.LoadImage(path);
    if (!picture) return nullptr;
    picture->numCols = columns;
    pictures.push_back(std::move(picture));
    return pictures.back().get();
}

MemoryImage* ChoiceDialogParts::Background(const std::string& path) {
    background = Picture(path);
    // A missing background leaves the pointer null and the dialog at its current size.
    if (background) dialog.Resize(0, 0, background->width, background->height);
    return background;
}

FadeButtonWidget* ChoiceDialogParts::Button(int id, const std::string& path, int x, int y, int columns, int pressedCel,
                                            int disabledCel) {
    auto button = std::make_unique<FadeButtonWidget>(id, &dialog);
    button->doFinger = true;
    if (MemoryImage* picture = Picture(path, columns)) {
        // The cel width is an integer share: a picture 300 wide with 3 columns gives cels 100
        // wide, cel i starting at x = 100 * i.
        const int cel = picture->width / columns, h = picture->height;
        auto celRect = [&](int i) { return Rect(cel * i, 0, cel, h); };
        button->image = picture;
        button->normalRect = celRect(0);
        button->overRect = celRect(1);
        button->downRect = celRect(pressedCel);
        button->disabledRect = celRect(disabledCel);
        button->Resize(x, y, cel, h);
    } else {
        // A missing picture still yields a registered button, sized 0 x 0, so callers always get a
        // non-null pointer.
        button->Resize(x, y, 0, 0);
    }
    // A button added mid-fade starts at the dialog's current level.
    button->alpha = dialog.alpha;
    dialog.AddWidget(button.get());
    dialog.fadeButtons.push_back(button.get());
    buttons.push_back(std::move(button));
    return buttons.back().get();
}

void ChoiceDialogParts::BeginDraw(Graphics& g) {
    g.SetTintImages(true);
    g.SetColor(Color(255, 255, 255, dialog.alpha));
    if (background) g.DrawImage(background, 0, 0);
}

void OpenDialogWithFocus(GameServices& services, int id, Dialog* dialog) {
    services.AddDialog(id, dialog);
    // Focus is set only when the dialog has a manager after being added.
    if (dialog->manager) dialog->manager->SetFocus(dialog);
}

}  // namespace Zest
