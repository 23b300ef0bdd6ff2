#pragma once
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "framework/graphics/MemoryImage.h"
#include "game/screen/GameServices.h"

namespace Zest {

// GameServices for tests of screens and dialogs. Every call is written to
// `calls`, in order, as its name and arguments ("PauseGame(true)",
// "PlaySound(\"HIVE_SFX_MATCH\")", "GetGameMode()"), and every answer is a
// field the test sets beforehand. Nothing is drawn, played or opened.
//
// A dialog finds its pause host through the widget host, so to see a
// dialog's pauses here, let the test application pass them on (DialogTestApp's
// alsoTell).
class FakeGameServices : public GameServices {
public:
    // Getters are const to their callers but leave their trace all the same.
    mutable std::vector<std::string> calls;

    // --- answers ---
    std::map<int, Font*> fonts;
    std::map<std::string, Image*> images;
    std::map<std::string, Font*> resourceFonts;
    std::map<std::string, int> sounds;
    // LoadImage makes a blank picture of the size given for its path; any
    // other path counts as missing.
    std::map<std::string, std::pair<int, int>> pictureSizes;
    MusicInterface* music = nullptr;
    ProfileManager* profiles = nullptr;
    HighScoreTable* highScores = nullptr;
    int gameMode = kModeClassic;
    int nextGameId = 1;
    int maxLevels = 100;
    std::string version = "1.0", buildNumber = "1.0", buildDate = "July 13, 2006";
    bool showWelcome = true;
    bool helpFlag = false;
    bool tipFlag = false;
    GameScreenView* gameScreen = nullptr;
    // Follows PauseGame, never below 0 (as the game's own count).
    int pauseCount = 0;
    // The listener of the last message box, to answer it.
    ButtonListener* messageListener = nullptr;

    // The calls whose name is one of names, in order.
    std::vector<std::string> Only(std::initializer_list<const char*> names) const {
        std::vector<std::string> out;
        for (const std::string& c : calls)
            for (const char* n : names)
                if (c.compare(0, c.find('('), n) == 0) out.push_back(c);
        return out;
    }

    Font* GetFont(int index) override {
        Record("GetFont(" + std::to_string(index) + ")");
        return Find(fonts, index, static_cast<Font*>(nullptr));
    }
    Image* GetResourceImage(const std::string& id) override {
        Record("GetResourceImage(" + Quote(id) + ")");
        return Find(images, id, static_cast<Image*>(nullptr));
    }
    Font* GetResourceFont(const std::string& id) override {
        Record("GetResourceFont(" + Quote(id) + ")");
        return Find(resourceFonts, id, static_cast<Font*>(nullptr));
    }
    int GetResourceSound(const std::string& id) override {
        Record("GetResourceSound(" + Quote(id) + ")");
        return Find(sounds, id, -1);
    }
    std::unique_ptr<MemoryImage> LoadImage(const std::string& path) override {
        Record("LoadImage(" + Quote(path) + ")");
        auto it = pictureSizes.find(path);
        if (it == pictureSizes.end()) return nullptr;
        auto picture = std::make_unique<MemoryImage>();
        picture->Create(it->second.first, it->second.second);
        return picture;
    }

    void PlaySound(const std::string& id) override { Record("PlaySound(" + Quote(id) + ")"); }
    void PlayButtonSound() override { Record("PlayButtonSound()"); }
    MusicInterface* GetMusic() override {
        Record("GetMusic()");
        return music;
    }
    void FadeToMenuMusic() override { Record("FadeToMenuMusic()"); }
    void FadeToGameMusic() override { Record("FadeToGameMusic()"); }

    ProfileManager* GetProfiles() override {
        Record("GetProfiles()");
        return profiles;
    }
    HighScoreTable* GetHighScores() override {
        Record("GetHighScores()");
        return highScores;
    }
    int GetGameMode() const override {
        Record("GetGameMode()");
        return gameMode;
    }
    void SetGameMode(int mode) override {
        Record("SetGameMode(" + std::to_string(mode) + ")");
        gameMode = mode;
    }
    int TakeGameId() override {
        Record("TakeGameId()");
        return nextGameId++;
    }
    int GetMaxLevels() const override {
        Record("GetMaxLevels()");
        return maxLevels;
    }

    std::string GetVersion() const override {
        Record("GetVersion()");
        return version;
    }
    std::string GetBuildNumber() const override {
        Record("GetBuildNumber()");
        return buildNumber;
    }
    std::string GetBuildDate() const override {
        Record("GetBuildDate()");
        return buildDate;
    }

    void ShowTitleScreen() override { Record("ShowTitleScreen()"); }
    void LeaveTitleScreen() override { Record("LeaveTitleScreen()"); }
    void StartGame(int mode) override { Record("StartGame(" + std::to_string(mode) + ")"); }
    void RequestMainMenu() override { Record("RequestMainMenu()"); }

    void ShowOptionsDialog() override { Record("ShowOptionsDialog()"); }
    void ShowHelpDialog() override { Record("ShowHelpDialog()"); }
    void ShowCreditsDialog() override { Record("ShowCreditsDialog()"); }
    void ShowHighScoresDialog() override { Record("ShowHighScoresDialog()"); }
    void ShowPauseMenu() override { Record("ShowPauseMenu()"); }
    void ShowNewPlayerDialog() override { Record("ShowNewPlayerDialog()"); }
    void ShowChoosePlayerDialog() override { Record("ShowChoosePlayerDialog()"); }
    void ShowStartGameDialog() override { Record("ShowStartGameDialog()"); }
    void ShowResumeSavedGameDialog(int mode) override {
        Record("ShowResumeSavedGameDialog(" + std::to_string(mode) + ")");
    }
    void ShowMessageDialog(MessageBoxKind kind, const std::string& text, ButtonListener* listener) override {
        static const char* const kKinds[] = {"YesNo", "OkayCancel", "Okay"};
        Record(std::string("ShowMessageDialog(") + kKinds[int(kind)] + ", " + Quote(text) + ")");
        messageListener = listener;
    }

    bool GetShowWelcome() const override {
        Record("GetShowWelcome()");
        return showWelcome;
    }
    void SetShowWelcome(bool show) override {
        Record("SetShowWelcome(" + Bool(show) + ")");
        showWelcome = show;
    }
    void DrawDimmer(Graphics*) override { Record("DrawDimmer()"); }
    bool GetHelpFlag() const override {
        Record("GetHelpFlag()");
        return helpFlag;
    }
    void SetHelpFlag(bool show) override {
        Record("SetHelpFlag(" + Bool(show) + ")");
        helpFlag = show;
    }
    bool GetTipFlag() const override {
        Record("GetTipFlag()");
        return tipFlag;
    }
    void SetTipFlag(bool seen) override {
        Record("SetTipFlag(" + Bool(seen) + ")");
        tipFlag = seen;
    }
    GameScreenView* GetGameScreen() override {
        Record("GetGameScreen()");
        return gameScreen;
    }

    void PauseGame(bool pause) override {
        Record("PauseGame(" + Bool(pause) + ")");
        pauseCount += pause ? 1 : (pauseCount > 0 ? -1 : 0);
    }
    int GetPauseCount() const override {
        Record("GetPauseCount()");
        return pauseCount;
    }

private:
    void Record(std::string call) const { calls.push_back(std::move(call)); }
    static std::string Quote(const std::string& s) { return "\"" + s + "\""; }
    static std::string Bool(bool b) { return b ? "true" : "false"; }
    template <class Map, class Key, class Value>
    static Value Find(const Map& map, const Key& key, Value missing) {
        auto it = map.find(key);
        return it == map.end() ? missing : it->second;
    }
};

}  // namespace Zest
