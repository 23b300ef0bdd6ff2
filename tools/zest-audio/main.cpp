// zest-audio: decode, play and render sounds the way the game does.
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include "framework/audio/AudioEngine.h"
#include "framework/audio/SoundData.h"
#include "framework/core/Format.h"
#include "framework/platform/FileSystem.h"
#include "framework/platform/sdl/SdlAudioDevice.h"
#include "tools/zest-audio/RenderScript.h"

using namespace Zest;

namespace {

// Exit code 2 marks a usage error, as distinct from 1 for a file that failed.
int Usage() {
    std::fprintf(stderr,
                 "usage: zest-audio info FILE...\n"
                 "       zest-audio play FILE\n"
                 "       zest-audio render SCRIPT OUT.wav\n");
    return 2;
}

// Decodes by extension, as the sound manager and music interface would.
bool DecodeFile(const std::string& path, SoundData& sound, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) {
        error = "cannot read the file";
        return false;
    }
    // Extensions are matched on a lowercased copy, so .WAV and .Ogg are accepted too.
    const std::string name = AsciiLower(path);
    auto ends = [&](const char* ext) {
        const size_t n = std::strlen(ext);
        return name.size() >= n && name.compare(name.size() - n, n, ext) == 0;
    };
    if (ends(".wav")) return DecodeWav(bytes.data(), bytes.size(), sound, nullptr, &error);
    if (ends(".ogg")) return DecodeOgg(bytes.data(), bytes.size(), sound, &error);
    if (ends(".au")) return DecodeAu(bytes.data(), bytes.size(), sound, &error);
    error = "unknown extension (expected .wav, .ogg or .au)";
    return false;
}

// The samples as 16-bit little-endian bytes, whatever the stored width.
std::vector<uint8_t> As16Bit(const SoundData& sound) {
    // Any width other than 16 is treated as 8-bit unsigned centred on 128 and scaled by 256. Byte
    // 0 gives -32768, 128 gives 0 and 255 gives 32512, each written low byte first.
    if (sound.bits == 16) return sound.bytes;
    std::vector<uint8_t> out(sound.bytes.size() * 2);
    for (size_t i = 0; i < sound.bytes.size(); ++i) {
        const uint16_t s = uint16_t(int16_t((int(sound.bytes[i]) - 128) * 256));
        out[2 * i] = uint8_t(s);
        out[2 * i + 1] = uint8_t(s >> 8);
    }
    return out;
}

int Info(int argc, char** argv) {
    int status = 0;
    // Every file is tried: one failure sets the exit code to 1, but the remaining files are still
    // reported.
    for (int i = 2; i < argc; ++i) {
        SoundData sound;
        std::string error;
        if (!DecodeFile(argv[i], sound, error)) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
            status = 1;
            continue;
        }
        // The checksum covers the 16-bit form rather than the bytes as stored.
        const auto pcm = As16Bit(sound);
        std::printf("%s rate=%d channels=%d frames=%zu crc32=%08X\n", argv[i], sound.rate, sound.channels,
                    sound.Frames(), Crc32(pcm.data(), pcm.size()));
    }
    return status;
}

int Play(const char* path) {
    SoundData sound;
    std::string error;
    if (!DecodeFile(path, sound, error)) {
        std::fprintf(stderr, "%s: %s\n", path, error.c_str());
        return 1;
    }
    SdlAudioDevice device;
    auto engine = AudioEngine::Create(&device);
    if (!engine->HasOutput()) {
        std::fprintf(stderr, "no audio device could be opened\n");
        return 1;
    }
    // The step is the source rate over the output rate. A 22,050 Hz sound on a 44,100 Hz output
    // advances half a source frame per output frame.
    engine->SetEffectStep(0, double(sound.rate) / engine->OutputRate());
    engine->PlayEffect(0, &sound, false);
    while (engine->IsEffectPlaying(0)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Let the device play out what it has already been given.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The engine is released explicitly while the device, declared earlier, still exists.
    engine.reset();
    return 0;
}

int Render(const char* scriptPath, const char* outPath) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(scriptPath, bytes)) {
        std::fprintf(stderr, "%s: cannot read the script\n", scriptPath);
        return 1;
    }
    std::vector<int16_t> mix;
    std::string error;
    // Relative file names in the script resolve against the script's own directory.
    if (!RenderScript(std::string(bytes.begin(), bytes.end()), DirectoryOf(scriptPath), mix, error)) {
        std::fprintf(stderr, "%s: %s\n", scriptPath, error.c_str());
        return 1;
    }
    // mix holds interleaved left and right samples, so half its size is the frame count.
    const auto wav = BuildPlainWav(mix.data(), mix.size() / 2, 2, AudioEngine::kOutputRate);
    if (!SafeWriteFile(outPath, wav.data(), wav.size())) {
        std::fprintf(stderr, "%s: cannot write\n", outPath);
        return 1;
    }
    std::printf("%s frames=%zu\n", outPath, mix.size() / 2);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    // info takes one or more files, while play and render need exact argument counts; anything
    // else prints the usage.
    if (command == "info" && argc >= 3) return Info(argc, argv);
    if (command == "play" && argc == 3) return Play(argv[2]);
    if (command == "render" && argc == 4) return Render(argv[2], argv[3]);
    return Usage();
}
