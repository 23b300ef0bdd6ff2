#pragma once
#include <memory>
#include <string>
#include "framework/graphics/Color.h"
#include "framework/widgets/ButtonWidget.h"
#include "game/screen/DialogInk.h"

namespace Zest {

class DynamicDialog;
class Graphics;
class Image;

// What the game's dialogs share in look: the standard button, and drawing
// tinted with the dialog's fade level.

// A standard button (MakeFadeButton) added as a child of the dialog and to its
// first fade list, so that it fades with it. The dialog keeps it and removes
// it before it goes.
std::unique_ptr<FadeButtonWidget> AddStandardButton(DynamicDialog& dialog, int id, ButtonListener* listener,
                                                    Image* picture, int x, int y);

// Starts the drawing pattern: tinting on in white at the dialog's alpha, and
// the background (when there is one) at the dialog's corner.
void BeginDialogDraw(Graphics& g, const DynamicDialog& dialog, Image* background);

}  // namespace Zest
