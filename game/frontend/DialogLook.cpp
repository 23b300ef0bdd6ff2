/*
 * Shared dialog helpers: one wires a new button into the dialog's children and fade list, the
 * other starts each draw tinted at the dialog's alpha.
 */
#include "game/frontend/DialogLook.h"
#include "framework/graphics/Graphics.h"
#include "framework/widgets/DynamicDialog.h"

namespace Zest {

std::unique_ptr<FadeButtonWidget> AddStandardButton(DynamicDialog& dialog, int id, ButtonListener* listener,
                                                    Image* picture, int x, int y) {
    auto button = MakeFadeButton(id, listener, picture, x, y);
    dialog.AddWidget(button.get());
    dialog.fadeButtons.push_back(button.get());
    // The caller gets ownership, and must remove the button from the dialog before freeing it.
    return button;
}

void BeginDialogDraw(Graphics& g, const DynamicDialog& dialog, Image* background) {
    g.SetTintImages(true);
    g.SetColor(Color(255, 255, 255, dialog.alpha));
    if (background) g.DrawImage(background, 0, 0);
}

}  // namespace Zest
