/*
 * Keeps a fixed table of sound cues. Each cue is read from one section of an ini file, loaded
 * through SoundManager under its own id, and held as one instance that every play reuses.
 * RegisterCue fills a slot, PlayCue plays it, and the destructor releases every slot's instance.
 */
#include "framework/audio/SoundCue.h"
#include "framework/audio/SoundManager.h"
#include "framework/core/IniFile.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Platform.h"

namespace Zest {

SoundCueTable::SoundCueTable(SoundManager* m, std::string path) : manager(m), iniPath(std::move(path)) {}

SoundCueTable::~SoundCueTable() {
    for (int i = 0; i < kCues; ++i) UnregisterCue(i);
}

void SoundCueTable::RegisterCue(int index, const std::string& section, int idBase) {
    // An index already registered is left as it is until UnregisterCue clears it.
    if (index < 0 || index >= kCues || cues[size_t(index)].registered) return;
    SoundCue& cue = cues[size_t(index)];
    cue.registered = true;
    cue.section = section;
    cue.soundId = index + idBase;
    // A section without these keys plays its sound at full volume, centred, once.
    std::string fileName;
    float volume = 1.0f;
    int pan = 0, loop = 0;
    IniFile ini;
    if (ini.OpenRead(ResolvePath(iniPath))) {
        ini.ReadString(section.c_str(), "filename", fileName);
        ini.ReadFloat(section.c_str(), "volume", volume);
        ini.ReadInt(section.c_str(), "pan", pan);
        ini.ReadInt(section.c_str(), "loop", loop);
        ini.Close();
    }
    cue.volume = volume;
    cue.pan = pan;
    // Only a loop value of exactly 1 makes the cue loop.
    cue.loop = loop == 1;
    // A missing ini, an empty filename, a negative id or a failed load leaves instance null, which
    // PlayCue then ignores.
    if (manager && !fileName.empty() && cue.soundId >= 0 && manager->LoadSound(unsigned(cue.soundId), fileName))
        cue.instance = manager->GetSoundInstance(unsigned(cue.soundId));
    if (!cue.instance) DebugWrite("WARNING! Missing sound:" + section + "\n");
}

void SoundCueTable::PlayCue(int index) {
    if (index < 0 || index >= kCues || !cues[size_t(index)].instance) return;
    SoundCue& cue = cues[size_t(index)];
    // Every play reapplies the cue's volume and pan to its single instance before starting it.
    cue.instance->SetVolume(cue.volume);
    cue.instance->SetPan(cue.pan);
    cue.instance->Play(cue.loop, false);
}

void SoundCueTable::UnregisterCue(int index) {
    if (index < 0 || index >= kCues) return;
    SoundCue& cue = cues[size_t(index)];
    if (cue.instance) cue.instance->Release();
    // Resetting the whole cue also clears registered, so the index can be registered again.
    cue = SoundCue{};
}

const SoundCue* SoundCueTable::Cue(int index) const {
    if (index < 0 || index >= kCues) return nullptr;
    return &cues[size_t(index)];
}

}  // namespace Zest
