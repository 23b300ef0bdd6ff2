/*
 * Two adapters between the game and the framework's audio. SongTracker is a MusicInterface that
 * passes each call on to a target and keeps track of which song the game last started. It
 * tolerates having no target: calls then do nothing, and LoadMusic and IsPlaying return false.
 * AppLoopingSound drives one looping sound of the sound manager through the LoopingSound
 * interface, holding a sound instance only while it plays. Its destructor stops that instance.
 */
#pragma once
#include <memory>
#include <string>
#include "framework/audio/MusicInterface.h"
#include "game/screen/HiveTimeMeter.h"

namespace Zest {

class SoundInstance;
class SoundManager;

// The music as the game sees it: passes everything on and remembers the
// song last started or faded in (-1 once it is stopped or fading out).
class SongTracker : public MusicInterface {
public:
    // Not owned; while null, every call is a no-op.
    MusicInterface* target = nullptr;
    // -1 means no song is current.
    int song = -1;
    // Without a target, loading reports failure rather than success.
    bool LoadMusic(int id, const std::string& path) override { return target && target->LoadMusic(id, path); }
    void PlayMusic(int id, int offset, bool noLoop) override;
    void StopMusic(int id) override;
    void PauseMusic(int id) override {
        if (target) target->PauseMusic(id);
    }
    void ResumeMusic(int id) override {
        if (target) target->ResumeMusic(id);
    }
    void StopAllMusic() override;
    void UnloadMusic(int id) override {
        if (target) target->UnloadMusic(id);
    }
    void UnloadAllMusic() override {
        if (target) target->UnloadAllMusic();
    }
    void PauseAllMusic() override {
        if (target) target->PauseAllMusic();
    }
    void ResumeAllMusic() override {
        if (target) target->ResumeAllMusic();
    }
    void FadeIn(int id, int offset, double speed, bool noLoop) override;
    void FadeOut(int id, bool stopSong, double speed) override;
    void FadeOutAll(bool stopSong, double speed) override;
    void SetSongVolume(int id, double volume) override {
        if (target) target->SetSongVolume(id, volume);
    }
    void SetSongMaxVolume(int id, double volume) override {
        if (target) target->SetSongMaxVolume(id, volume);
    }
    bool IsPlaying(int id) override { return target && target->IsPlaying(id); }
    void SetVolume(double volume) override {
        if (target) target->SetVolume(volume);
    }
    void SetMusicAmplify(int id, double amplify) override {
        if (target) target->SetMusicAmplify(id, amplify);
    }
    void UpdateFades() override {
        if (target) target->UpdateFades();
    }
};

// A sound of the sound manager played in a loop until stopped (the low-time
// warning).
class AppLoopingSound : public LoopingSound {
public:
    // The manager is not owned and must outlive this object.
    AppLoopingSound(SoundManager* manager, int id) : manager(manager), id(id) {}
    ~AppLoopingSound() override { Stop(); }
    void Loop() override;
    void Stop() override;
    bool IsPlaying() override;

private:
    SoundManager* manager;
    int id;
    // Non-null only between a Loop that obtained an instance and the next Stop.
    SoundInstance* instance = nullptr;
};

}  // namespace Zest
