#include "game/app/GameApp.h"
#include <algorithm>
#include <string>
#include <vector>
#include "framework/audio/MusicInterface.h"
#include "framework/audio/SoundCue.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageLib.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Platform.h"
#include "framework/resources/ResourceManager.h"
#include "framework/widgets/WidgetManager.h"
#include "game/frontend/ChoiceDialogParts.h"
#include "game/frontend/ChoosePlayerDialog.h"
#include "game/frontend/CreditsDialog.h"
#include "game/frontend/HighScoresDialog.h"
#include "game/frontend/NewPlayerDialog.h"
#include "game/frontend/OptionsDialog.h"
#include "game/frontend/ResumeSavedGameDialog.h"
#include "game/frontend/StartGameDialog.h"
#include "game/frontend/TAMessageBox.h"
#include "game/players/GameIdentity.h"
#include "game/players/HighScoreTable.h"
#include "game/players/ProfileManager.h"
#include "game/screen/GameMenuDialog.h"
#include "game/screen/HelpDialog.h"

namespace Zest {

GameApp::GameApp() {
    productName = title = kGameTitle;
    settings.registryKey = kGameSettingsKey;
    productVersion = "1.0";
    window.width = 800;
    window.height = 600;
    window.fullscreenBits = 32;
    window.autoEnable3D = true;
    pacer.vsyncUpdates = true;
    debugKeysEnabled = false;
    window.fullscreenOnFirstLaunch = true;
}

GameApp::~GameApp() = default;

void GameApp::OnInitComplete() {
    DebugWrite(std::string("Last Shutdown Was Graceful: ") + (lastShutdownGraceful ? "1" : "0") + "\r\n");
    SetWindowIcon();
}

void GameApp::SetWindowIcon() {
    // The bee, first cel of its strip.
    Platform& platform = GetPlatform();
    if (!platform.windows) return;
    auto strip = ImageLib::LoadImageFile("images/tiles/tile-6-bee", true);
    if (!strip || !strip->GetBits()) return;
    int side = std::min(strip->width, strip->height);
    std::vector<uint32_t> icon(size_t(side) * size_t(side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            icon[size_t(y) * size_t(side) + size_t(x)] = strip->GetBits()[size_t(y) * size_t(strip->width) + size_t(x)];
    platform.windows->SetIcon(icon.data(), side, side);
}

void GameApp::UpdateTick() {
    ZestAppBase::UpdateTick();
    if (quitAfterUpdates > 0 && pacer.updateCount >= quitAfterUpdates) Shutdown();
}

void GameApp::HandleCommandLineParam(const std::string& name, const std::string& value) {
    commandLineParams.emplace_back(name, value);
}

// --- GameServices ---

namespace {

// "GLOBAL_SFX_BUTTON_ACCEPT" in the cue table.
constexpr int kButtonCue = 2;

void NotBuiltYet(const std::string& what) { DebugWrite(what + ": not built yet\r\n"); }

}  // namespace

Font* GameApp::GetFont(int /*index*/) { return nullptr; }

Image* GameApp::GetResourceImage(const std::string& id) {
    return resourceManager ? resourceManager->GetImage(id).get() : nullptr;
}

Font* GameApp::GetResourceFont(const std::string& id) {
    return resourceManager ? resourceManager->GetFont(id) : nullptr;
}

int GameApp::GetResourceSound(const std::string& id) { return resourceManager ? resourceManager->GetSound(id) : -1; }

std::unique_ptr<MemoryImage> GameApp::LoadImage(const std::string& /*path*/) { return nullptr; }

void GameApp::PlaySound(const std::string& id) {
    if (int sound = GetResourceSound(id); sound >= 0) PlaySample(sound);
}

void GameApp::PlayButtonSound() {
    if (soundCues) soundCues->PlayCue(kButtonCue);
}

void GameApp::FadeToMenuMusic() {
    if (!gameScreen || !music) return;
    music->FadeOut(kSongGame, true, 0.004);
    music->FadeIn(kSongMenu, 0, 0.002, false);
}

void GameApp::FadeToGameMusic() {
    if (!gameScreen || !music) return;
    music->FadeOut(kSongMenu, true, 0.004);
    music->FadeIn(kSongGame, 0, 0.002, false);
}

void GameApp::ShowTitleScreen() { NotBuiltYet("ShowTitleScreen"); }

void GameApp::LeaveTitleScreen() { NotBuiltYet("LeaveTitleScreen"); }

void GameApp::StartGame(int mode) {
    gameMode = mode;
    NotBuiltYet("StartGame(" + std::to_string(mode) + ")");
}

void GameApp::RequestMainMenu() { NotBuiltYet("RequestMainMenu"); }

void GameApp::ShowOptionsDialog() {
    auto* dialog = new OptionsDialog(*this);
    dialog->Move(55, 20);
    AddDialog(OptionsDialog::kId, dialog);
    widgetManager->SetFocus(dialog);
}

void GameApp::ShowHelpDialog() {
    auto* help = new HelpDialog(*this);
    help->Move(23, 11);
    AddDialog(HelpDialog::kId, help);
    widgetManager->SetFocus(help);
}

void GameApp::ShowCreditsDialog() {
    auto* dialog = new CreditsDialog(*this);
    dialog->Move((window.width - dialog->width) / 2, (window.height - dialog->height) / 2);
    AddDialog(CreditsDialog::kId, dialog);
    widgetManager->SetFocus(dialog);
}

void GameApp::ShowHighScoresDialog() {
    auto* dialog = new HighScoresDialog(*this);
    dialog->Move(54, 40);
    AddDialog(HighScoresDialog::kId, dialog);
    widgetManager->SetFocus(dialog);
}

void GameApp::ShowPauseMenu() {
    auto* menu = new GameMenuDialog(*this);
    menu->Move(55, 20);
    AddDialog(GameMenuDialog::kId, menu);
    widgetManager->SetFocus(menu);
}

void GameApp::ShowNewPlayerDialog() {
    auto* dialog = new NewPlayerDialog(*this, nullptr);
    dialog->Move(178, 98);
    OpenDialogWithFocus(*this, NewPlayerDialog::kDialogId, dialog);
}

void GameApp::ShowChoosePlayerDialog() {
    // The welcome line waits until a player is chosen.
    showWelcome = false;
    auto* dialog = new ChoosePlayerDialog(*this);
    dialog->Move(55, 41);
    OpenDialogWithFocus(*this, ChoosePlayerDialog::kDialogId, dialog);
}

void GameApp::ShowStartGameDialog() {
    auto* dialog = new StartGameDialog(*this);
    dialog->Move((window.width - dialog->width) / 2, (window.height - dialog->height) / 2);
    OpenDialogWithFocus(*this, StartGameDialog::kDialogId, dialog);
    // Games are stored per player: with nobody current, the player is chosen
    // (or made) first, over the game choice.
    if (!profiles || profiles->currentId < 0) {
        if (profiles && profiles->PlayerCount() > 0)
            ShowChoosePlayerDialog();
        else
            ShowNewPlayerDialog();
    }
}

void GameApp::ShowResumeSavedGameDialog(int mode) {
    // Its answers go to the game choice beneath it.
    auto* owner = dynamic_cast<StartGameDialog*>(GetDialog(StartGameDialog::kDialogId));
    if (!owner || (mode != kModeClassic && mode != kModeRelaxed)) {
        DebugWrite("ShowResumeSavedGameDialog(" + std::to_string(mode) + "): no game choice open\r\n");
        return;
    }
    owner->chosenMode = mode;
    auto* dialog = new ResumeSavedGameDialog(
        *this, owner, mode == kModeClassic ? StartGameDialog::kClassicId : StartGameDialog::kRelaxedId);
    dialog->Move((window.width - dialog->width) / 2, (window.height - dialog->height) / 2);
    OpenDialogWithFocus(*this, ResumeSavedGameDialog::kDialogId, dialog);
}

void GameApp::OpenMessageBox(const MessageBoxRequest& box) {
    auto* dialog = new TAMessageBox(*this, box);  // the dialog registry deletes it
    AddDialog(box.id, dialog);
    widgetManager->SetFocus(dialog);
}

void GameApp::DrawDimmer(Graphics& g) {
    g.SetColor(Color(0, 0, 0, 128));
    g.FillRect(0, 0, window.width, window.height);
}

}  // namespace Zest
