/*
 * Each SongTracker call first updates the remembered song, then forwards to the target if there is
 * one. Stopping or fading out a different id leaves the record alone. AppLoopingSound keeps at
 * most one sound instance. Loop always releases the previous instance before asking the manager
 * for a new one, so repeated Loop calls restart the sound rather than stacking copies.
 */
#include "game/app/GameAudio.h"
#include "framework/audio/SoundManager.h"

namespace Zest {

void SongTracker::PlayMusic(int id, int offset, bool noLoop) {
    song = id;
    if (target) target->PlayMusic(id, offset, noLoop);
}

void SongTracker::StopMusic(int id) {
    // The record is cleared only for the song it holds: with song 3 playing, StopMusic(5) still
    // leaves song at 3.
    if (song == id) song = -1;
    if (target) target->StopMusic(id);
}

void SongTracker::StopAllMusic() {
    song = -1;
    if (target) target->StopAllMusic();
}

// A fade-in counts as a start, so the song is recorded at once, before it is audible.
void SongTracker::FadeIn(int id, int offset, double speed, bool noLoop) {
    song = id;
    if (target) target->FadeIn(id, offset, speed, noLoop);
}

// A fading song counts as stopped as soon as the fade begins, even while it can still be heard.
void SongTracker::FadeOut(int id, bool stopSong, double speed) {
    if (song == id) song = -1;
    if (target) target->FadeOut(id, stopSong, speed);
}

void SongTracker::FadeOutAll(bool stopSong, double speed) {
    song = -1;
    if (target) target->FadeOutAll(stopSong, speed);
}

void AppLoopingSound::Loop() {
    // Releasing the old instance first means a second Loop call neither leaks it nor plays two
    // copies.
    Stop();
    // A negative id or a missing manager leaves the sound silent; the earlier instance is still
    // released.
    if (id < 0 || !manager) return;
    instance = manager->GetSoundInstance(unsigned(id));
    if (instance) instance->Play(true, false);
}

void AppLoopingSound::Stop() {
    if (!instance) return;
    instance->Stop();
    instance->Release();
    // Clearing the pointer makes a repeated Stop, and the destructor's own Stop, do nothing.
    instance = nullptr;
}

// False before the first Loop and after Stop.
bool AppLoopingSound::IsPlaying() { return instance && instance->IsPlaying(); }

}  // namespace Zest
