#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include "framework/platform/Messages.h"
#include "framework/widgets/DialogHost.h"

namespace Zest {

class ButtonListener;
class Dialog;
class Font;
class GameScreenView;
class Graphics;
class HighScoreTable;
class Image;
class LoopingSound;
class MemoryImage;
class MusicInterface;
class ProfileManager;
class Widget;

// Game modes.
enum GameMode : int32_t { kModeClassic = 1, kModeRelaxed = 2 };

// Songs of the music interface.
enum Song : int32_t { kSongMenu = 0, kSongGame = 1, kSongEnd = 2 };

// What an end-of-level dialog answers: try the level again, on to the next
// level, a new game after a game over, or back to the main menu.
enum class EndAnswer : int32_t { Retry, NextLevel, PlayAgain, MainMenu };

// The buttons of a message box, in the numbering the box itself keeps.
enum class MessageBoxKind : int32_t { YesNo = 0, OkayCancel = 1, Okay = 2 };

// A message box to open: under dialog id, its first button (Yes, Okay)
// answers id + 1 and its second (No, Cancel) id + 2, to listener. The box
// never closes itself: the listener kills it (or fades it out). A title
// picture, when given, is drawn at (titleX, titleY) of the window in place of
// the header text.
struct MessageBoxRequest {
    int id = 1234;
    MessageBoxKind kind = MessageBoxKind::YesNo;
    std::string header, body;
    ButtonListener* listener = nullptr;
    std::string titleImage;
    int titleX = 0, titleY = 0;
};

// Everything a screen or a dialog of the game may ask of the application, and
// the only way it reaches it: each is handed one when it is made, so tests
// can give it a fake. Being the dialogs' host as well, the pause count is here
// too (a dialog raises it while it lives).
class GameServices : public DialogHost {
public:
    // The usual message box id (the high-score clear box and the options'
    // warnings have their own).
    static constexpr int kMessageBoxId = 1234;

    // --- resources ---
    // The font table, "fonts/<name>.txt": 0 CooperBlack16, 1 CooperBlack18,
    // 2 MaiandraGD10, 3 MaiandraGD11, 4 MaiandraGD19, 5 MaiandraGD22,
    // 6 MaiandraGD28; each is loaded on first use. Null when it cannot be.
    virtual Font* GetFont(int index) = 0;
    // Resources by their manifest id; they belong to the resource manager.
    // Null (or -1 for a sound) when the id is unknown or not loaded.
    virtual Image* GetResourceImage(const std::string& id) = 0;
    virtual Font* GetResourceFont(const std::string& id) = 0;
    virtual int GetResourceSound(const std::string& id) = 0;
    // A picture by path, owned by the caller; a missing file is reported to
    // the player and gives null.
    virtual std::unique_ptr<MemoryImage> LoadImage(const std::string& path) = 0;

    // --- sound and music ---
    // A sound by its manifest id.
    virtual void PlaySound(const std::string& id) = 0;
    // The same sound played in a loop until stopped (the low-time warning);
    // null when there is no such sound or no sound at all.
    virtual std::unique_ptr<LoopingSound> MakeLoopingSound(const std::string& id) = 0;
    // The click every button of the menus and dialogs makes (cue 2,
    // "GLOBAL_SFX_BUTTON_ACCEPT").
    virtual void PlayButtonSound() = 0;
    // Songs are numbered as in Song; null when there is no music at all.
    virtual MusicInterface* GetMusic() = 0;
    // The dialogs' song changes: swap the menu and game songs while a game
    // screen is up, and nothing otherwise, so a dialog over the menus keeps
    // the menu song. The game screen changes its own songs through GetMusic.
    void FadeToMenuMusic() override = 0;
    virtual void FadeToGameMusic() = 0;

    // --- players and games ---
    // Null until the application has created them.
    virtual ProfileManager* GetProfiles() = 0;
    virtual HighScoreTable* GetHighScores() = 0;
    // The mode (GameMode) of the game being played or about to start.
    virtual int GetGameMode() const = 0;
    virtual void SetGameMode(int mode) = 0;
    // The number of a new game (it tells the game's high-score entries apart);
    // each call gives the next.
    virtual int TakeGameId() = 0;
    // Writes the current player's settings and stored games (each file only
    // when its bytes change); false, logged and counted, when a file could
    // not be written. True with nobody playing.
    virtual bool SavePlayer() = 0;
    // How many Classic levels there are.
    virtual int GetMaxLevels() const = 0;
    // How fast the game's floating texts rise: the large ones ("speedBonus" of
    // "app.ini") and the small ones ("speedPoints"); -1 when it gives none.
    virtual float GetSpeedBonus() const = 0;
    virtual float GetSpeedPoints() const = 0;

    // --- what the credits show ---
    virtual std::string GetVersion() const = 0;
    virtual std::string GetBuildNumber() const = 0;
    virtual std::string GetBuildDate() const = 0;

    // --- screens ---
    // Screens are changed from inside their own handlers, so these are acted
    // on where it is safe; the caller may still be running afterwards.
    // The splash has finished: on to the title screen.
    virtual void ShowTitleScreen() = 0;
    // The player leaves the title screen: on to the main menu.
    virtual void LeaveTitleScreen() = 0;
    // The main menu goes and a game of this mode starts, continuing the
    // current player's stored game of that mode when there is one.
    virtual void StartGame(int mode) = 0;
    // Back to the main menu; the game screen goes at the start of the next
    // loop step, never inside the click that asked.
    virtual void RequestMainMenu() = 0;
    // The main menu has been left alone: it goes and a demo game plays itself
    // (the built-in player, no player's files touched) until a key or a
    // click, the demo's game over or its time limit brings the menu back.
    virtual void StartDemo() = 0;

    // --- dialogs ---
    // Each opens its dialog over whatever is showing and gives it the focus.
    virtual void ShowOptionsDialog() = 0;
    virtual void ShowHelpDialog() = 0;
    virtual void ShowCreditsDialog() = 0;
    virtual void ShowHighScoresDialog() = 0;
    virtual void ShowPauseMenu() = 0;
    virtual void ShowNewPlayerDialog() = 0;
    virtual void ShowChoosePlayerDialog() = 0;
    virtual void ShowStartGameDialog() = 0;
    // Asks whether to resume the current player's stored game of the mode.
    virtual void ShowResumeSavedGameDialog(int mode) = 0;
    // Opens a message box and gives it the focus.
    virtual void OpenMessageBox(const MessageBoxRequest& box) = 0;
    // The open dialogs by id: a dialog made here is added under its id (the
    // registry then owns it: killed, it leaves the screen at once and is
    // deleted once the loop step has unwound; a dialog killed this way does
    // not give back its pause, see DynamicDialog::ReleasePause).
    virtual Dialog* GetDialog(int id) = 0;
    virtual void AddDialog(int id, Dialog* dialog) = 0;
    virtual bool KillDialog(int id) = 0;
    // A screen that leaves the widget tree is deleted once the loop step has
    // unwound.
    virtual void SafeDeleteWidget(Widget* widget) = 0;

    // --- options ---
    // Volumes from 0 to 1; they apply at once.
    virtual double GetMusicVolume() const = 0;
    virtual void SetMusicVolume(double volume) = 0;
    virtual double GetSfxVolume() const = 0;
    virtual void SetSfxVolume(double volume) = 0;
    // The window's mode: windowed or full screen; windowed mode may be
    // impossible (the desktop's colour depth), and then full screen stays.
    virtual bool IsWindowed() const = 0;
    virtual bool IsWindowedImpossible() const = 0;
    // Hardware acceleration ("high detail"): whether it is on, and what the
    // display's test found: possible at all, and possible without a warning.
    virtual bool Is3D() const = 0;
    virtual bool Is3DPossible() const = 0;
    virtual bool Is3DRecommended() const = 0;
    // Applies a mode and acceleration (forced: the window is made again even
    // when the mode is unchanged).
    virtual void SwitchScreenMode(bool windowed, bool want3D, bool force) = 0;

    // --- the program ---
    // Whether the loading thread has finished and its work has been taken
    // in, and how far it got (0 to 1).
    virtual bool IsLoadingComplete() const = 0;
    virtual double GetLoadingProgress() const = 0;
    // Opens a web page or one of our own files in the desktop's program;
    // false when nothing could open it.
    virtual bool OpenUrl(const std::string& url, bool quitAfter) = 0;
    // Ends the game as closing the window does (everything is saved).
    virtual void Shutdown() = 0;
    // The program's random generator (non-negative 31-bit values): game
    // decisions draw from it, so that a seeded run plays the same.
    virtual uint32_t NextRand() = 0;
    // Marks a moment of start-up in the timing log (ZEST_TIMING).
    virtual void NoteStartupMoment(const char* what) = 0;
    // Input the game makes for itself (the built-in player's presses, drags
    // and releases): queued as the mouse's own and handled by the same path,
    // so focus, modal dialogs and the pause apply to it. A demo's input
    // (own) neither ends the demo nor goes into a recording; a scripted
    // player's goes in as a player's would.
    virtual void PostInput(const MessageRecord& m, bool own) = 0;
    // Whether input is still queued, not yet handled.
    virtual bool InputPending() const = 0;

    // --- shared state of the screens ---
    // Whether the main menu shows its welcome line (hidden while the player
    // is choosing who plays).
    virtual bool GetShowWelcome() const = 0;
    virtual void SetShowWelcome(bool show) = 0;
    // Darkens the whole screen behind an open dialog.
    virtual void DrawDimmer(Graphics& g) = 0;
    // The current player's wish to see the help when a game starts, and
    // whether the player has seen the hint panel.
    virtual bool GetHelpFlag() const = 0;
    virtual void SetHelpFlag(bool show) = 0;
    virtual bool GetTipFlag() const = 0;
    virtual void SetTipFlag(bool seen) = 0;
    // The current player's wish for less motion: quicker dialog fades, no
    // shakes, cleared tiles vanish in place of flying off.
    virtual bool GetReduceMotion() const = 0;
    virtual void SetReduceMotion(bool reduce) = 0;
    // The game being played; null outside a game.
    virtual GameScreenView* GetGameScreen() = 0;
    // Whether the game screen of this number (GameScreenView::ScreenNumber)
    // is still the one being played.
    bool HasGameScreen(int screen);
    // Hands an end-of-level dialog's answer to the game screen of this
    // number, the one that opened the dialog; false, with nothing done, once
    // that screen is gone.
    bool AnswerGameScreen(int screen, EndAnswer answer);

    // --- pause ---
    // PauseGame and GetPauseCount come from DialogHost: true raises the
    // count, false lowers it, and the game stands still while it is above 0.
};

}  // namespace Zest
