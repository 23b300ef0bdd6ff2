/*
 * Maps integer song ids to engine music streams and keeps each song's volume, cap, amplification
 * and fade state on the main thread. Every setter ends in ApplyVolume, which multiplies song
 * volume, global volume and amplify and pushes the product to the engine as the stream's gain.
 * LoadMusic opens an Ogg Vorbis or WAV file as a PcmSource and registers a stream. PlayMusic and
 * FadeIn restart the stream through Start. UpdateFades, run once per update, moves each volume by
 * its volumeAdd until it reaches the cap or zero.
 */
#include "framework/audio/BassMusicInterface.h"
#include <algorithm>
#include <cctype>
#include "framework/audio/SoundData.h"
#include "framework/core/Format.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/Platform.h"

namespace Zest {

namespace {

// The library's 0..100 volume scale: hundredths, truncated, never above 100.
double Percent(double v) {
    // Negative values and NaN give 0; 0.257 becomes 25.7, truncates to 25, and returns 0.25; 1.5
    // is limited to 1.0.
    if (!(v > 0.0)) return 0.0;
    return double(int(std::min(v, 1.0) * 100.0)) / 100.0;
}

std::string LowerExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of("/\\");
    // A dot that comes before the last separator belongs to a directory name, so "music.d/song"
    // has no extension and yields "".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return AsciiLower(path.substr(dot + 1));
}

}  // namespace

// Without an engine that has output, callers still get an object, the base MusicInterface, in
// place of a streaming one.
std::unique_ptr<MusicInterface> CreateMusicInterface(std::shared_ptr<AudioEngine> engine) {
    if (engine && engine->HasOutput()) return std::make_unique<BassMusicInterface>(std::move(engine));
    return std::make_unique<MusicInterface>();
}

BassMusicInterface::BassMusicInterface(std::shared_ptr<AudioEngine> e) : engine(std::move(e)) {}

BassMusicInterface::~BassMusicInterface() { UnloadAllMusic(); }

BassMusicInterface::Song* BassMusicInterface::Find(int id) {
    auto it = songs.find(id);
    return it == songs.end() ? nullptr : &it->second;
}

void BassMusicInterface::ApplyVolume(Song& song) {
    // Each factor is truncated to hundredths first: volume 0.8, global 0.5 and amplify 1 give a
    // gain of 0.4.
    song.gain = Percent(song.volume) * Percent(globalVolume) * Percent(song.amplify);
    engine->SetStreamGain(*song.stream, song.gain);
}

bool BassMusicInterface::LoadMusic(int id, const std::string& path) {
    const std::string ext = LowerExtension(path);
    std::unique_ptr<PcmSource> source;
    std::string error;
    std::vector<uint8_t> bytes;
    if (ext == "ogg") {
        // If the read or the Ogg open fails, source stays null and the check below returns false.
        if (ReadWholeFile(ResolvePath(path), bytes)) source = OpenOggSource(std::move(bytes), &error);
    } else if (ext == "wav") {
        auto sound = std::make_shared<SoundData>();
        // A WAV song is decoded whole into a SoundData and then served from memory.
        if (ReadWholeFile(ResolvePath(path), bytes) && DecodeWav(bytes.data(), bytes.size(), *sound, nullptr, &error))
            source = OpenMemorySource(std::move(sound));
    } else {
        DebugWrite("Music: only Ogg Vorbis and WAV songs can be played: " + path + "\n");
        return false;
    }
    // The old song under this id is unloaded only after the new source has opened, so a failed
    // load leaves the previous song in place.
    if (!source) return false;
    UnloadMusic(id);
    Song song;
    song.stream = engine->AddStream(std::move(source));
    songs[id] = song;
    // A new Song starts at volume 0, so the stream's gain stays 0 until PlayMusic, FadeIn or
    // SetSongVolume raises it.
    ApplyVolume(songs[id]);
    return true;
}

void BassMusicInterface::Start(Song& song, int offset, bool noLoop) {
    engine->StopStream(*song.stream);
    // A positive offset is a byte position in the decoded 16-bit stream.
    int64_t frame = -1;
    if (offset >= 1)
        frame = int64_t(offset) / (2 * song.stream->SourceChannels());
    else if (offset == 0)
        frame = 0;
    engine->PlayStream(*song.stream, frame, !noLoop);
}

void BassMusicInterface::PlayMusic(int id, int offset, bool noLoop) {
    Song* song = Find(id);
    if (!song) return;
    // Playing jumps straight to the cap and cancels any fade that is running.
    song->volume = song->volumeCap;
    song->volumeAdd = 0.0;
    song->stopOnFade = noLoop;
    ApplyVolume(*song);
    Start(*song, offset, noLoop);
}

void BassMusicInterface::FadeIn(int id, int offset, double speed, bool noLoop) {
    Song* song = Find(id);
    if (!song) return;
    // The fade starts from the current volume, which is 0 after StopMusic or a fresh load. At
    // 0.002 per update it reaches a cap of 1 after 500 updates.
    song->volumeAdd = speed;
    song->stopOnFade = noLoop;
    engine->StopStream(*song->stream);
    ApplyVolume(*song);
    Start(*song, offset, noLoop);
}

void BassMusicInterface::StopMusic(int id) {
    Song* song = Find(id);
    if (!song) return;
    // The volume is zeroed so that a later FadeIn rises from silence.
    song->volume = 0.0;
    ApplyVolume(*song);
    engine->StopStream(*song->stream);
}

void BassMusicInterface::PauseMusic(int id) {
    if (Song* song = Find(id)) engine->PauseStream(*song->stream, true);
}

void BassMusicInterface::ResumeMusic(int id) {
    if (Song* song = Find(id)) engine->PauseStream(*song->stream, false);
}

void BassMusicInterface::StopAllMusic() {
    for (auto& [id, song] : songs) StopMusic(id);
}

void BassMusicInterface::UnloadMusic(int id) {
    Song* song = Find(id);
    if (!song) return;
    StopMusic(id);
    // The stream leaves the engine before erase destroys the Song that holds its shared pointer;
    // song stays valid here because StopMusic does not change the map.
    engine->RemoveStream(song->stream);
    songs.erase(id);
}

void BassMusicInterface::UnloadAllMusic() {
    StopAllMusic();
    for (auto& [id, song] : songs) engine->RemoveStream(song.stream);
    songs.clear();
}

void BassMusicInterface::PauseAllMusic() {
    for (auto& [id, song] : songs) engine->PauseStream(*song.stream, true);
}

void BassMusicInterface::ResumeAllMusic() {
    for (auto& [id, song] : songs) engine->PauseStream(*song.stream, false);
}

void BassMusicInterface::FadeOut(int id, bool stopSong, double speed) {
    Song* song = Find(id);
    if (!song) return;
    // A song that is already silent keeps its volumeAdd, unlike in FadeOutAll, which sets the fade
    // on every song.
    if (song->volume != 0.0) song->volumeAdd = -speed;
    song->stopOnFade = stopSong;
}

void BassMusicInterface::FadeOutAll(bool stopSong, double speed) {
    for (auto& [id, song] : songs) {
        song.volumeAdd = -speed;
        song.stopOnFade = stopSong;
    }
}

void BassMusicInterface::SetSongVolume(int id, double v) {
    Song* song = Find(id);
    if (!song) return;
    song->volume = v;
    ApplyVolume(*song);
}

void BassMusicInterface::SetSongMaxVolume(int id, double v) {
    Song* song = Find(id);
    if (!song) return;
    song->volumeCap = v;
    // Lowering the cap pulls the volume down with it; raising the cap leaves the volume where it
    // is.
    song->volume = std::min(song->volume, v);
    ApplyVolume(*song);
}

bool BassMusicInterface::IsPlaying(int id) {
    Song* song = Find(id);
    return song && engine->IsStreamPlaying(*song->stream);
}

void BassMusicInterface::SetVolume(double v) {
    globalVolume = v;
    for (auto& [id, song] : songs) ApplyVolume(song);
}

void BassMusicInterface::SetMusicAmplify(int id, double a) {
    Song* song = Find(id);
    if (!song) return;
    song->amplify = a;
    ApplyVolume(*song);
}

void BassMusicInterface::UpdateFades() {
    for (auto& [id, song] : songs) {
        if (song.volumeAdd == 0.0) continue;
        // Fading out from 0.01 at -0.004 per update gives 0.006, then 0.002, then -0.002, which is
        // clamped to 0, ends the fade and stops the stream if stopOnFade is set.
        song.volume += song.volumeAdd;
        if (song.volume > song.volumeCap) {
            song.volume = song.volumeCap;
            song.volumeAdd = 0.0;
        } else if (song.volume < 0.0) {
            song.volume = 0.0;
            song.volumeAdd = 0.0;
            if (song.stopOnFade) engine->StopStream(*song.stream);
        }
        ApplyVolume(song);
    }
}

double BassMusicInterface::GetSongVolume(int id) const {
    auto it = songs.find(id);
    return it == songs.end() ? 0.0 : it->second.volume;
}

double BassMusicInterface::GetSongGain(int id) const {
    auto it = songs.find(id);
    return it == songs.end() ? 0.0 : it->second.gain;
}

}  // namespace Zest
