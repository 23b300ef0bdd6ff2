#pragma once
#include <array>
#include <string>

namespace Zest {

class SoundInstance;
class SoundManager;

// A named sound of "sounds.ini" kept ready to play: one instance that every
// play restarts.
struct SoundCue {
    SoundInstance* instance = nullptr;
    bool registered = false;
    int soundId = 0;
    double volume = 1.0;
    int pan = 0;
    bool loop = false;
    std::string section;
};

class SoundCueTable {
public:
    static constexpr int kCues = 30;

    SoundCueTable(SoundManager* manager, std::string iniPath = "sounds.ini");
    ~SoundCueTable();
    SoundCueTable(const SoundCueTable&) = delete;
    SoundCueTable& operator=(const SoundCueTable&) = delete;

    // Reads the section's "filename", "volume", "pan" and "loop", loads the
    // sound into index + idBase and keeps one instance of it.
    void RegisterCue(int index, const std::string& section, int idBase);
    void PlayCue(int index);
    void UnregisterCue(int index);
    const SoundCue* Cue(int index) const;

private:
    SoundManager* manager;
    std::string iniPath;
    std::array<SoundCue, kCues> cues;
};

}  // namespace Zest
