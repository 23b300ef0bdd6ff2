/*
 * Builds exact WAV and AU byte strings for the audio tests from little- and big-endian integer
 * helpers and RIFF chunks. It also runs the sox tool and changes the working directory for a
 * scoped block.
 */
#pragma once
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace Zest::AudioTest {

inline std::string Le16(uint32_t v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; }
// Builds the low half then the high half, so 0x01020304 gives the bytes 04 03 02 01.
inline std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
inline std::string Be32(uint32_t v) {
    return std::string{char(v >> 24), char((v >> 16) & 0xFF), char((v >> 8) & 0xFF), char(v & 0xFF)};
}

// The size counts only the body, and no pad byte is added after an odd body, so the next chunk
// starts right after it.
inline std::string Chunk(const std::string& id, const std::string& body) {
    return id + Le32(uint32_t(body.size())) + body;
}

inline std::string FmtChunk(int channels, int rate, int bits, int tag = 1) {
    // Bytes per frame, e.g. 2 channels of 16 bits give 4, and the byte rate below is 44100 * 4 =
    // 176400.
    const int block = channels * bits / 8;
    return Chunk("fmt ", Le16(uint32_t(tag)) + Le16(uint32_t(channels)) + Le32(uint32_t(rate)) +
                             Le32(uint32_t(rate * block)) + Le16(uint32_t(block)) + Le16(uint32_t(bits)));
}

inline std::string Riff(const std::string& chunks) {
    // The RIFF size covers "WAVE" and the chunks but not the first 8 bytes, hence the 4.
    return "RIFF" + Le32(uint32_t(4 + chunks.size())) + "WAVE" + chunks;
}

inline std::string Pcm16(const std::vector<int16_t>& samples) {
    std::string s;
    // The cast to unsigned keeps the two's complement bits of negative samples.
    for (int16_t v : samples) s += Le16(uint16_t(v));
    return s;
}

inline std::string Wav16(int channels, int rate, const std::vector<int16_t>& samples) {
    return Riff(FmtChunk(channels, rate, 16) + Chunk("data", Pcm16(samples)));
}

inline std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Runs sox with the given arguments; true when it succeeded.
inline bool Sox(const std::string& args) { return std::system(("sox " + args + " 2>/dev/null").c_str()) == 0; }

// Works inside dir for the life of the object: sound paths are relative to
// the working directory, as the game's are.
class WorkingDir {
public:
    explicit WorkingDir(const std::string& dir) {
        char buf[4096];
        // If getcwd fails, old stays empty and the destructor does not change back.
        if (getcwd(buf, sizeof buf)) old = buf;
        ok = chdir(dir.c_str()) == 0;
    }
    ~WorkingDir() {
        // Aborts rather than let later tests run in the wrong directory.
        if (!old.empty() && chdir(old.c_str()) != 0) std::abort();
    }
    bool ok = false;

private:
    std::string old;
};

}  // namespace Zest::AudioTest
