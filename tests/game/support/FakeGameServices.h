/*
 * Most overrides record a call through Record or Answer and return the matching field. Setters
 * write their field back, so later getters see the change. SwitchScreenMode applies the impossible
 * flags. AddDialog and KillDialog keep the dialogs map. PauseGame keeps a count and calls
 * gameScreen only when the state flips between paused and running. Only lets a test pick out the
 * calls it cares about, and the private helpers build the trace strings.
 */
#pragma once
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "framework/graphics/MemoryImage.h"
#include "game/screen/GameScreenView.h"
#include "game/screen/GameServices.h"
#include "game/screen/HiveTimeMeter.h"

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
    // Keyed by resource id; Find makes a missing id answer nullptr, or -1 for sounds, without
    // adding an entry.
    std::map<std::string, Image*> images;
    std::map<std::string, Font*> resourceFonts;
    std::map<std::string, int> sounds;
    // LoadImage makes a blank picture of the size given for its path; any
    // other path counts as missing.
    std::map<std::string, std::pair<int, int>> pictureSizes;
    // Left null unless the test sets them; the getters hand these pointers back as they are.
    MusicInterface* music = nullptr;
    ProfileManager* profiles = nullptr;
    HighScoreTable* highScores = nullptr;
    // SetGameMode overwrites this, so a later GetGameMode sees the new mode.
    int gameMode = kModeClassic;
    int nextGameId = 1;
    int maxLevels = 100;
    float speedBonus = -1.0f, speedPoints = -1.0f;
    std::string version = "1.0", buildNumber = "1.0", buildDate = "July 13, 2006";
    bool showWelcome = true;
    bool helpFlag = false;
    bool tipFlag = false;
    bool reduceMotion = false;
    // When null, PauseGame only counts and tells no screen.
    GameScreenView* gameScreen = nullptr;
    // Follows PauseGame, never below 0 (as the game's own count).
    int pauseCount = 0;
    // The last message box asked for, to answer it through its listener.
    MessageBoxRequest lastMessageBox;
    // Dialogs added and not killed, by id (the fake never deletes them).
    std::map<int, Dialog*> dialogs;
    // Set by SetMusicVolume and SetSfxVolume, which write them to the trace through Number (0.5 as
    // "0.5").
    double musicVolume = 0.85, sfxVolume = 0.85;
    // SwitchScreenMode leaves windowed false whenever windowedImpossible is set, and is3D false
    // unless is3DPossible.
    bool windowed = true, windowedImpossible = false;
    bool is3D = false, is3DPossible = true, is3DRecommended = true;
    bool loadingComplete = true;
    double loadingProgress = 1.0;
    // SavePlayer answers this, and counts the failures.
    bool saveSucceeds = true;
    // Counts the SavePlayer calls that answered false.
    int saveFailures = 0;
    // NextRand counts up from here.
    uint32_t randomValue = 0;
    std::vector<MessageRecord> postedInput;
    // Returned by InputPending without any trace.
    bool inputPending = false;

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
        // A sound id that is not in the map answers -1.
        return Find(sounds, id, -1);
    }
    std::unique_ptr<MemoryImage> LoadImage(const std::string& path) override {
        Record("LoadImage(" + Quote(path) + ")");
        auto it = pictureSizes.find(path);
        // A path with no size in pictureSizes counts as a missing file.
        if (it == pictureSizes.end()) return nullptr;
        auto picture = std::make_unique<MemoryImage>();
        // The pair's first and second go to Create in that order, giving a blank picture of that
        // size.
        picture->Create(it->second.first, it->second.second);
        return picture;
    }

    void PlaySound(const std::string& id) override { Record("PlaySound(" + Quote(id) + ")"); }
    std::unique_ptr<LoopingSound> MakeLoopingSound(const std::string& id) override {
        Record("MakeLoopingSound(" + Quote(id) + ")");
        // The code under test always gets no looping sound here.
        return nullptr;
    }
    void PlayButtonSound() override { Record("PlayButtonSound()"); }
    MusicInterface* GetMusic() override { return Answer("GetMusic", music); }
    void FadeToMenuMusic() override { Record("FadeToMenuMusic()"); }
    void FadeToGameMusic() override { Record("FadeToGameMusic()"); }

    ProfileManager* GetProfiles() override { return Answer("GetProfiles", profiles); }
    HighScoreTable* GetHighScores() override { return Answer("GetHighScores", highScores); }
    // This is const, yet it still adds to the trace, because calls is mutable.
    int GetGameMode() const override { return Answer("GetGameMode", gameMode); }
    void SetGameMode(int mode) override {
        Record("SetGameMode(" + std::to_string(mode) + ")");
        gameMode = mode;
    }
    int TakeGameId() override {
        Record("TakeGameId()");
        // Post-increment: the first call returns 1 and the next returns 2.
        return nextGameId++;
    }
    bool SavePlayer() override {
        Record("SavePlayer()");
        if (!saveSucceeds) ++saveFailures;
        return saveSucceeds;
    }
    int GetMaxLevels() const override { return Answer("GetMaxLevels", maxLevels); }
    float GetSpeedBonus() const override { return Answer("GetSpeedBonus", speedBonus); }
    float GetSpeedPoints() const override { return Answer("GetSpeedPoints", speedPoints); }

    std::string GetVersion() const override { return Answer("GetVersion", version); }
    std::string GetBuildNumber() const override { return Answer("GetBuildNumber", buildNumber); }
    std::string GetBuildDate() const override { return Answer("GetBuildDate", buildDate); }

    void ShowTitleScreen() override { Record("ShowTitleScreen()"); }
    void LeaveTitleScreen() override { Record("LeaveTitleScreen()"); }
    void StartGame(int mode) override { Record("StartGame(" + std::to_string(mode) + ")"); }
    void RequestMainMenu() override { Record("RequestMainMenu()"); }
    void StartDemo() override { Record("StartDemo()"); }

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
    void OpenMessageBox(const MessageBoxRequest& box) override {
        static const char* const kKinds[] = {"YesNo", "OkayCancel", "Okay"};
        // The trace holds the id, the kind's name and the quoted header, for example
        // OpenMessageBox(3, YesNo, "Quit?").
        Record("OpenMessageBox(" + std::to_string(box.id) + ", " + kKinds[int(box.kind)] + ", " + Quote(box.header) +
               ")");
        // The copy is kept so that a test can answer the box through its listener.
        lastMessageBox = box;
    }
    Dialog* GetDialog(int id) override {
        Record("GetDialog(" + std::to_string(id) + ")");
        return Find(dialogs, id, static_cast<Dialog*>(nullptr));
    }
    void AddDialog(int id, Dialog* dialog) override {
        Record("AddDialog(" + std::to_string(id) + ")");
        // Adding under an id that is already used replaces the entry.
        dialogs[id] = dialog;
    }
    bool KillDialog(int id) override {
        Record("KillDialog(" + std::to_string(id) + ")");
        // Returns whether an entry was there; the dialog itself is not deleted.
        return dialogs.erase(id) != 0;
    }
    // Only recorded; the widget is left alone.
    void SafeDeleteWidget(Widget*) override { Record("SafeDeleteWidget()"); }

    double GetMusicVolume() const override { return Answer("GetMusicVolume", musicVolume); }
    void SetMusicVolume(double volume) override {
        Record("SetMusicVolume(" + Number(volume) + ")");
        musicVolume = volume;
    }
    double GetSfxVolume() const override { return Answer("GetSfxVolume", sfxVolume); }
    void SetSfxVolume(double volume) override {
        Record("SetSfxVolume(" + Number(volume) + ")");
        sfxVolume = volume;
    }
    bool IsWindowed() const override { return Answer("IsWindowed", windowed); }
    bool IsWindowedImpossible() const override { return Answer("IsWindowedImpossible", windowedImpossible); }
    bool Is3D() const override { return Answer("Is3D", is3D); }
    bool Is3DPossible() const override { return Answer("Is3DPossible", is3DPossible); }
    bool Is3DRecommended() const override { return Answer("Is3DRecommended", is3DRecommended); }
    void SwitchScreenMode(bool toWindowed, bool want3D, bool force) override {
        Record("SwitchScreenMode(" + Bool(toWindowed) + ", " + Bool(want3D) + ", " + Bool(force) + ")");
        // The force argument appears only in the trace.
        windowed = toWindowed && !windowedImpossible;
        is3D = want3D && is3DPossible;
    }
    bool IsLoadingComplete() const override { return Answer("IsLoadingComplete", loadingComplete); }
    double GetLoadingProgress() const override { return Answer("GetLoadingProgress", loadingProgress); }
    bool OpenUrl(const std::string& url, bool quitAfter) override {
        Record("OpenUrl(" + Quote(url) + ", " + Bool(quitAfter) + ")");
        // Always reports success.
        return true;
    }
    void Shutdown() override { Record("Shutdown()"); }
    // Not recorded. It returns 0, 1, 2 and so on, masked to 31 bits, so the value wraps back to 0
    // once the counter passes 0x7FFFFFFF.
    uint32_t NextRand() override { return randomValue++ & 0x7FFFFFFFu; }
    void NoteStartupMoment(const char* what) override { Record("NoteStartupMoment(" + Quote(what) + ")"); }
    // The input the game posts for itself, kept (and never handled) here.
    void PostInput(const MessageRecord& m, bool own) override {
        postedInput.push_back(m);
        // The own flag is stored on the kept copy, not on the caller's record.
        postedInput.back().own = own;
    }
    bool InputPending() const override { return inputPending; }

    bool GetShowWelcome() const override { return Answer("GetShowWelcome", showWelcome); }
    void SetShowWelcome(bool show) override {
        Record("SetShowWelcome(" + Bool(show) + ")");
        showWelcome = show;
    }
    void DrawDimmer(Graphics&) override { Record("DrawDimmer()"); }
    bool GetHelpFlag() const override { return Answer("GetHelpFlag", helpFlag); }
    void SetHelpFlag(bool show) override {
        Record("SetHelpFlag(" + Bool(show) + ")");
        helpFlag = show;
    }
    bool GetTipFlag() const override { return Answer("GetTipFlag", tipFlag); }
    void SetTipFlag(bool seen) override {
        Record("SetTipFlag(" + Bool(seen) + ")");
        tipFlag = seen;
    }
    bool GetReduceMotion() const override { return Answer("GetReduceMotion", reduceMotion); }
    void SetReduceMotion(bool reduce) override {
        Record("SetReduceMotion(" + Bool(reduce) + ")");
        reduceMotion = reduce;
    }
    GameScreenView* GetGameScreen() override { return Answer("GetGameScreen", gameScreen); }

    // As the application: the game screen hears of each change between
    // paused and running.
    void PauseGame(bool pause) override {
        Record("PauseGame(" + Bool(pause) + ")");
        // A resume at count 0 leaves the count at 0, so it never goes negative.
        const bool was = pauseCount > 0;
        pauseCount += pause ? 1 : (pauseCount > 0 ? -1 : 0);
        // The screen hears only when the count crosses zero: true, true, false, false gives Pause
        // on the first call and Resume on the last, and nothing in between.
        if (!gameScreen || was == (pauseCount > 0)) return;
        if (pauseCount > 0)
            gameScreen->Pause();
        else
            gameScreen->Resume();
    }
    int GetPauseCount() const override { return Answer("GetPauseCount", pauseCount); }

private:
    // This is const so that const getters can record through it, which the mutable calls allows.
    void Record(std::string call) const { calls.push_back(std::move(call)); }
    // Records a question without arguments and gives the test's answer.
    template <class T>
    T Answer(const char* name, T value) const {
        // A question without arguments appears as its name followed by "()".
        Record(std::string(name) + "()");
        return value;
    }
    static std::string Quote(const std::string& s) { return "\"" + s + "\""; }
    static std::string Bool(bool b) { return b ? "true" : "false"; }
    static std::string Number(double v) {
        std::string s = std::to_string(v);
        // std::to_string gives six decimals; trailing zeros are cut, then a bare point, so
        // 0.850000 becomes "0.85" and 1.000000 becomes "1".
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    template <class Map, class Key, class Value>
    static Value Find(const Map& map, const Key& key, Value missing) {
        // find is used rather than operator[], so a lookup never adds a key to the map.
        auto it = map.find(key);
        return it == map.end() ? missing : it->second;
    }
};

}  // namespace Zest
