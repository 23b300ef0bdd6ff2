#pragma once
#include <memory>
#include <string>

namespace Zest {

class AudioEngine;

// The music the game talks to: songs under small ids with their own volume,
// cap and fade. This base is the silent interface used when there is no sound.
class MusicInterface {
public:
    virtual ~MusicInterface() = default;
    virtual bool LoadMusic(int /*id*/, const std::string& /*path*/) { return false; }
    virtual void PlayMusic(int /*id*/, int /*offset*/ = 0, bool /*noLoop*/ = false) {}
    virtual void StopMusic(int /*id*/) {}
    virtual void PauseMusic(int /*id*/) {}
    virtual void ResumeMusic(int /*id*/) {}
    virtual void StopAllMusic() {}
    virtual void UnloadMusic(int /*id*/) {}
    virtual void UnloadAllMusic() {}
    virtual void PauseAllMusic() {}
    virtual void ResumeAllMusic() {}
    virtual void FadeIn(int /*id*/, int /*offset*/ = -1, double /*speed*/ = 0.002, bool /*noLoop*/ = false) {}
    virtual void FadeOut(int /*id*/, bool /*stopSong*/ = true, double /*speed*/ = 0.004) {}
    virtual void FadeOutAll(bool /*stopSong*/ = true, double /*speed*/ = 0.004) {}
    virtual void SetSongVolume(int /*id*/, double /*volume*/) {}
    virtual void SetSongMaxVolume(int /*id*/, double /*volume*/) {}
    virtual bool IsPlaying(int /*id*/) { return false; }
    virtual void SetVolume(double /*volume*/) {}
    virtual void SetMusicAmplify(int /*id*/, double /*amplify*/) {}
    virtual void UpdateFades() {}
};

// The streaming interface over engine, or the silent one when the engine has
// no output (or there is none).
std::unique_ptr<MusicInterface> CreateMusicInterface(std::shared_ptr<AudioEngine> engine);

}  // namespace Zest
