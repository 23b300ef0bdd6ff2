#pragma once
#include <map>
#include <memory>
#include "framework/audio/AudioEngine.h"
#include "framework/audio/MusicInterface.h"

namespace Zest {

// Songs streamed from Ogg Vorbis (or WAV) files into the engine's mixer, with
// the fade arithmetic run once per update on the main thread.
class BassMusicInterface final : public MusicInterface {
public:
    explicit BassMusicInterface(std::shared_ptr<AudioEngine> engine);
    ~BassMusicInterface() override;

    bool LoadMusic(int id, const std::string& path) override;
    void PlayMusic(int id, int offset = 0, bool noLoop = false) override;
    void StopMusic(int id) override;
    void PauseMusic(int id) override;
    void ResumeMusic(int id) override;
    void StopAllMusic() override;
    void UnloadMusic(int id) override;
    void UnloadAllMusic() override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    void FadeIn(int id, int offset = -1, double speed = 0.002, bool noLoop = false) override;
    void FadeOut(int id, bool stopSong = true, double speed = 0.004) override;
    void FadeOutAll(bool stopSong = true, double speed = 0.004) override;
    void SetSongVolume(int id, double volume) override;
    void SetSongMaxVolume(int id, double volume) override;
    bool IsPlaying(int id) override;
    void SetVolume(double volume) override;
    void SetMusicAmplify(int id, double amplify) override;
    void UpdateFades() override;

    // The song's current volume (0 for an unknown id) and the gain the mixer
    // was given for it.
    double GetSongVolume(int id) const;
    double GetSongGain(int id) const;

private:
    struct Song {
        std::shared_ptr<MusicStream> stream;
        double volume = 0.0;
        double volumeAdd = 0.0;
        double volumeCap = 1.0;
        bool stopOnFade = false;
        double amplify = 1.0;
        double gain = 0.0;
    };
    Song* Find(int id);
    void ApplyVolume(Song& song);
    void Start(Song& song, int offset, bool noLoop);

    std::shared_ptr<AudioEngine> engine;
    std::map<int, Song> songs;
    double globalVolume = 1.0;
};

}  // namespace Zest
