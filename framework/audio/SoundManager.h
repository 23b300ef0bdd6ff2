/*
 * Abstract interfaces for sound effects. A SoundManager loads sounds under unsigned ids, sets a
 * base volume and pan for each sound, and hands out SoundInstance pointers through
 * GetSoundInstance. Each instance is then played, stopped and adjusted on its own. Both classes
 * are pure virtual, so all behaviour comes from an implementing class.
 */
#pragma once
#include <string>

namespace Zest {

// One playing copy of a loaded sound, with its own volume, pan and pitch.
class SoundInstance {
public:
    virtual ~SoundInstance() = default;
    virtual void Release() = 0;
    virtual void SetBaseVolume(double volume) = 0;
    virtual void SetBasePan(int pan) = 0;
    virtual void AdjustPitch(double semitones) = 0;
    virtual void SetVolume(double volume) = 0;
    virtual void SetPan(int pan) = 0;
    virtual bool Play(bool looping, bool autoRelease) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
    virtual bool IsReleased() = 0;
    virtual double GetVolume() = 0;
};

// Sound effects: sounds loaded whole under small ids and played through
// instances.
class SoundManager {
public:
    virtual ~SoundManager() = default;
    virtual bool Initialized() = 0;
    // One overload returns an int; the other takes the id from the caller and reports success as a
    // bool.
    virtual int LoadSound(const std::string& path) = 0;
    virtual bool LoadSound(unsigned int id, const std::string& path) = 0;
    virtual void ReleaseSound(unsigned int id) = 0;
    virtual void SetVolume(double volume) = 0;
    virtual bool SetBaseVolume(unsigned int id, double volume) = 0;
    virtual bool SetBasePan(unsigned int id, int pan) = 0;
    virtual SoundInstance* GetSoundInstance(unsigned int id) = 0;
    virtual void ReleaseSounds() = 0;
    virtual void ReleaseChannels() = 0;
    virtual double GetMasterVolume() = 0;
    virtual void SetMasterVolume(double volume) = 0;
    virtual void Flush() = 0;
    virtual void SetCooperativeWindow(void* window, bool windowed) = 0;
    virtual void StopAllSounds() = 0;
};

}  // namespace Zest
