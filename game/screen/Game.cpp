/*
 * The generic game screen widget. It owns the scene, added as a child in the constructor, and the
 * menu button, added as a sibling when the screen joins a manager and taken out when it leaves.
 * Triggers advance only while the pause count is 0. Pause and Resume pair through
 * timerHeldByPause.
 */
#include "game/screen/Game.h"
#include <algorithm>
#include <utility>
#include "framework/audio/MusicInterface.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Keys.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/screen/GameMenuDialog.h"
#include "game/screen/GameServices.h"
#include "game/screen/SceneManager.h"

namespace Zest {

Game::Game(GameServices& s, std::function<uint32_t()> clock)
    : services(s), scene(std::make_unique<SceneManager>()), levelTimer(clock ? LevelTimer(clock) : LevelTimer()) {
    services.GetFont(0);
    AddWidget(scene.get());
    // A set help flag leaves helpShown false, so help is still to be offered.
    helpShown = !services.GetHelpFlag();
}

Game::~Game() {
    if (scene && HasWidget(scene.get())) RemoveWidget(scene.get());
}

// std::max keeps clamp's bounds ordered: with minLevel 1 and maxLevel 0, every n becomes 1.
int Game::ClampLevel(int n) const { return std::clamp(n, minLevel, std::max(minLevel, maxLevel)); }

void Game::StartLevel(int n) { level = ClampLevel(n); }

void Game::NextLevel() { level = ClampLevel(level + 1); }

void Game::Pause() {
    // The OR keeps the flag through a second pause. A timer already stopped before the first pause
    // never sets it.
    timerHeldByPause = timerHeldByPause || !levelTimer.stopped;
    levelTimer.Stop();
}

void Game::Resume() {
    // std::exchange clears the flag, so each held pause restarts the timer once.
    if (std::exchange(timerHeldByPause, false)) levelTimer.Start();
}

bool Game::Paused() const { return services.GetPauseCount() > 0; }

void Game::OnAddedToManager(WidgetManager* mgr) {
    Widget::OnAddedToManager(mgr);
    menuButtonImage = services.GetResourceImage("KORARES_IMAGE_MENU_BUTTON_STRIP");
    menuButton = std::make_unique<ButtonWidget>(kMenuButtonId, this);
    ButtonWidget& b = *menuButton;
    b.image = menuButtonImage;
    // Without the image, no cel rects are set and the button is sized 0 by 0.
    if (Image* img = menuButtonImage) {
        b.normalRect = img->GetCelRect(0);
        b.overRect = img->GetCelRect(1);
        b.downRect = img->GetCelRect(2);
        b.disabledRect = img->GetCelRect(0);
    }
    b.doFinger = true;
    const int w = menuButtonImage ? menuButtonImage->GetCelWidth() : 0;
    const int h = menuButtonImage ? menuButtonImage->GetCelHeight() : 0;
    b.Resize(56, 424, w, h);
    mgr->AddWidget(menuButton.get());
}

void Game::OnRemovedFromManager(WidgetManager* mgr) {
    Widget::OnRemovedFromManager(mgr);
    if (menuButton && mgr->HasWidget(menuButton.get())) mgr->RemoveWidget(menuButton.get());
}

void Game::Update() {
    Widget::Update();
    if (!Paused()) triggers.Update();
}

void Game::UpdateFraction(float f) {
    if (!Paused()) triggers.UpdateF(f);
}

void Game::Draw(Graphics& g) {
    if (background) g.DrawImage(background.get(), 0, 0);
}

void Game::DrawOverlay(Graphics& g) {
    g.SetColor(Color(0, 0, 0, 128));
    // Dims the whole manager area when attached, or only this widget otherwise.
    g.FillRect(0, 0, manager ? manager->width : width, manager ? manager->height : height);
}

void Game::KeyDown(int key) {
    if (key == Key::M) ButtonDepress(kMenuButtonId);
}

void Game::ButtonDepress(int id) {
    // Ignored while the pause menu is open, so neither M nor a click opens a second one.
    if (id != kMenuButtonId || GameMenuDialog::pauseMenuOpen) return;
    services.PlayButtonSound();
    services.ShowPauseMenu();
}

void Game::FadeToGameMusic() {
    MusicInterface* music = services.GetMusic();
    if (!music) return;
    music->FadeOut(0, true, 0.004);
    music->FadeIn(1, 0, 0.002, false);
}

void Game::FadeToMenuMusic() {
    MusicInterface* music = services.GetMusic();
    if (!music) return;
    music->FadeOut(1, true, 0.004);
    music->FadeIn(0, 0, 0.002, false);
}

}  // namespace Zest
