/*
 * The title screen. It draws its background, and its click button stays hidden and disabled until
 * ShowClickButton marks the screen ready. CreateClickButton has to run before the screen is added
 * to a manager, because OnAddedToManager adds the button alongside it. A click, or one of four
 * keys once the screen is ready, asks the services to leave the title screen, and this happens
 * only once.
 */
#include "game/frontend/TitleScreen.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Keys.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screen/GameServices.h"

namespace Zest {

TitleScreen::TitleScreen(GameServices& services) : services(services) {}

TitleScreen::~TitleScreen() = default;

void TitleScreen::SetBackground(std::unique_ptr<MemoryImage> image) { background = std::move(image); }

void TitleScreen::CreateClickButton() {
    clickButton = std::make_unique<ButtonWidget>(kClickButtonId, this);
    // The image holds two cels side by side: normal, and lit for the over, down and disabled
    // looks.
    clickImage = services.LoadImage(kClickImage);
    if (clickImage) {
        clickImage->numCols = 2;
        clickButton->image = clickImage.get();
        clickButton->normalRect = clickImage->GetCelRect(0);
        clickButton->overRect = clickButton->downRect = clickButton->disabledRect = clickImage->GetCelRect(1);
    }
    clickButton->doFinger = true;
    // The button takes the size of one cel, or 0×0 when the image is missing; the button is still
    // created either way.
    clickButton->Resize(517, 516, clickImage ? clickImage->GetCelWidth() : 0,
                        clickImage ? clickImage->GetCelHeight() : 0);
    clickButton->SetVisible(false);
    clickButton->SetDisabled(true);
}

void TitleScreen::ShowClickButton() {
    // ready is set even when there is no button, so the keys still work.
    ready = true;
    MarkDirty();
    if (!clickButton) return;
    clickButton->SetVisible(true);
    clickButton->SetDisabled(false);
}

void TitleScreen::OnAddedToManager(WidgetManager* mgr) {
    Widget::OnAddedToManager(mgr);
    // The button joins the same manager as its own widget. A button created after this point is
    // not added.
    if (clickButton) mgr->AddWidget(clickButton.get());
}

void TitleScreen::OnRemovedFromManager(WidgetManager* mgr) {
    Widget::OnRemovedFromManager(mgr);
    if (clickButton) mgr->RemoveWidget(clickButton.get());
}

void TitleScreen::Draw(Graphics& g) {
    if (!drawnOnce) {
        drawnOnce = true;
        // The startup moment is noted only on the first frame.
        services.NoteStartupMoment("title-frame");
    }
    g.SetColor(Color(0, 0, 0, 255));
    g.FillRect(0, 0, width, height);
    if (background) g.DrawImage(background.get(), 0, 0);
}

void TitleScreen::KeyDown(int key) {
    // Before loading is complete the menu could not be built: the keys wait
    // for the button.
    if (!ready) return;
    // Enter, Escape, Space and P all act as a click.
    if (key == Key::Enter || key == Key::Escape || key == Key::Space || key == Key::P) ButtonDepress(kClickButtonId);
}

void TitleScreen::ButtonDepress(int id) {
    // left makes sure the title screen is left only once, however many clicks or keys arrive
    // before the screen is removed.
    if (id != kClickButtonId || left) return;
    left = true;
    services.PlayButtonSound();
    // The screens' owner takes this one (and its button) away at the next
    // update.
    services.LeaveTitleScreen();
}

}  // namespace Zest
