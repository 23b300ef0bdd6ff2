/*
 * Turns a timed command script into interleaved 16-bit stereo samples by driving an offline audio
 * engine. RenderScript parses each line into a Command with a frame number and sorts the commands
 * by frame. It then walks time forward: it runs every command due at the current frame through
 * Renderer::Run, then mixes up to the next command, the next 10 ms boundary or the end frame. At
 * each boundary it calls the music fade update. Renderer owns the engine together with the sound
 * manager and music interface built on it.
 */
#include "tools/zest-audio/RenderScript.h"
#include <algorithm>
#include <cmath>
#include <sstream>
#include "framework/audio/AudioEngine.h"
#include "framework/audio/BassMusicInterface.h"
#include "framework/audio/DSoundManager.h"

namespace Zest {

namespace {

constexpr int kRate = AudioEngine::kOutputRate;
// At the 44,100 Hz output this is 441 frames, and fades advance only on multiples of it.
constexpr int64_t kUpdateFrames = kRate / 100;  // the game's 10 ms update
constexpr double kMaxSeconds = 600.0;

struct Command {
    int64_t frame = 0;
    int line = 0;
    std::vector<std::string> words;
};

bool ParseNumber(const std::string& s, double& v) {
    std::istringstream in(s);
    in >> v;
    // The whole token must be consumed, so trailing text such as 1.5x fails, and a non-finite
    // result is refused as well.
    return !in.fail() && in.eof() && std::isfinite(v);
}

bool ParseInt(const std::string& s, int& v) {
    double d;
    // Accepts only whole numbers up to 1e9 in magnitude, which keeps the int conversion in range;
    // 2.0 gives 2, and 2.5 fails.
    if (!ParseNumber(s, d) || d != std::floor(d) || std::fabs(d) > 1e9) return false;
    v = int(d);
    return true;
}

std::string StripSoundExtension(const std::string& path) {
    // Drops one known extension in all-lower or all-upper case, so sfx/pop.wav becomes sfx/pop. A
    // mixed case such as .Wav, or a name that is only the extension, is left unchanged.
    for (const char* ext : {".wav", ".ogg", ".au", ".WAV", ".OGG", ".AU"}) {
        const std::string e = ext;
        if (path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0)
            return path.substr(0, path.size() - e.size());
    }
    return path;
}

class Renderer {
public:
    // engine is declared before manager and music, so it already exists when they are constructed
    // from it.
    explicit Renderer(std::string dir) : baseDir(std::move(dir)), manager(engine), music(engine) {
        manager.SetCacheEnabled(false);
    }

    std::string FilePath(const std::string& name) const {
        if (name.empty() || name[0] == '/' || baseDir.empty()) return name;
        return baseDir + "/" + name;
    }

    // Returns false with error naming the script line, and the caller stops at the first failure.
    // w[0] is read unguarded, because RenderScript never passes a command without words.
    bool Run(const Command& c, std::string& error) {
        const auto& w = c.words;
        auto need = [&](size_t n) {
            if (w.size() >= n) return true;
            error = "line " + std::to_string(c.line) + ": " + w[0] + " needs more arguments";
            return false;
        };
        auto bad = [&](const std::string& what) {
            error = "line " + std::to_string(c.line) + ": " + what;
            return false;
        };
        int id = 0;
        double v = 0;
        const std::string& op = w[0];
        if (op == "end") return true;
        if (op == "stopall") {
            manager.StopAllSounds();
            return true;
        }
        if (op == "musicvolume" || op == "sfxvolume") {
            // need fills error itself when arguments are missing, so bad is called only when the
            // number fails to parse.
            if (!need(2) || !ParseNumber(w[1], v)) return error.empty() ? bad("bad volume") : false;
            op == "musicvolume" ? music.SetVolume(v) : manager.SetVolume(v);
            return true;
        }
        if (!need(2)) return false;
        // Every remaining command takes an integer id as its second word. Negative ids are refused
        // for sounds but passed on for songs.
        if (!ParseInt(w[1], id)) return bad("bad id " + w[1]);
        if (op == "load") {
            if (!need(3)) return false;
            if (id < 0 || !manager.LoadSound(unsigned(id), StripSoundExtension(FilePath(w[2]))))
                return bad("cannot load " + w[2]);
            return true;
        }
        if (op == "play") {
            SoundInstance* s = id < 0 ? nullptr : manager.GetSoundInstance(unsigned(id));
            if (!s) return bad("no sound or free channel for id " + w[1]);
            bool loop = false;
            for (size_t i = 2; i < w.size(); ++i) {
                const size_t eq = w[i].find('=');
                const std::string key = w[i].substr(0, eq);
                // An option is either the bare word loop or key=value with a numeric value; a word
                // without = is an error.
                if (w[i] == "loop") {
                    loop = true;
                } else if (eq == std::string::npos || !ParseNumber(w[i].substr(eq + 1), v)) {
                    return bad("bad option " + w[i]);
                } else if (key == "volume") {
                    s->SetVolume(v);
                } else if (key == "pan") {
                    // Clamped before the int conversion so that a huge pan value stays within int
                    // range.
                    s->SetPan(int(std::clamp(v, -1e6, 1e6)));
                } else if (key == "pitch") {
                    s->AdjustPitch(v);
                } else {
                    return bad("unknown option " + key);
                }
            }
            s->Play(loop, true);
            return true;
        }
        // noloop is honoured wherever it appears among the words of the line.
        const bool noLoop = std::find(w.begin(), w.end(), "noloop") != w.end();
        if (op == "song") {
            if (!need(3)) return false;
            if (!music.LoadMusic(id, FilePath(w[2]))) return bad("cannot load song " + w[2]);
            return true;
        }
        if (op == "playsong") {
            music.PlayMusic(id, 0, noLoop);
            return true;
        }
        if (op == "stopsong") {
            music.StopMusic(id);
            return true;
        }
        if (op == "fadein" || op == "fadeout" || op == "songvolume") {
            if (!need(3) || !ParseNumber(w[2], v)) return error.empty() ? bad("bad number") : false;
            if (op == "fadein")
                music.FadeIn(id, 0, v, noLoop);
            else if (op == "fadeout")
                music.FadeOut(id, std::find(w.begin(), w.end(), "keep") == w.end(), v);
            else
                music.SetSongVolume(id, v);
            return true;
        }
        return bad("unknown command " + op);
    }

    // Appends the given number of frames, two samples each, and lets the engine mix straight into
    // the new tail.
    void Mix(std::vector<int16_t>& out, int64_t frames) {
        const size_t at = out.size();
        out.resize(at + size_t(frames) * 2);
        engine->Mix(out.data() + at, int(frames));
    }
    void UpdateFades() { music.UpdateFades(); }

private:
    std::string baseDir;
    std::shared_ptr<AudioEngine> engine = AudioEngine::CreateOffline();
    DSoundManager manager;
    BassMusicInterface music;
};

}  // namespace

bool RenderScript(const std::string& script, const std::string& baseDir, std::vector<int16_t>& out,
                  std::string& error) {
    std::vector<Command> commands;
    std::istringstream lines(script);
    std::string line;
    int number = 0;
    int64_t endFrame = -1;
    int64_t lastFrame = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Text from # onward is dropped, and lines left blank are skipped without error.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Command c;
        c.line = number;
        std::string w, time;
        if (!(words >> time)) continue;
        double seconds;
        if (!ParseNumber(time, seconds) || seconds < 0 || seconds > kMaxSeconds) {
            error = "line " + std::to_string(number) + ": bad time " + time;
            return false;
        }
        while (words >> w) c.words.push_back(w);
        if (c.words.empty()) {
            error = "line " + std::to_string(number) + ": no command";
            return false;
        }
        // Rounded to the nearest frame: 0.001 s is 44.1 frames and becomes frame 44.
        c.frame = std::llround(seconds * kRate);
        // A later end line overrides an earlier one. Without any end line, the mix runs one second
        // past the last command.
        if (c.words[0] == "end") endFrame = c.frame;
        lastFrame = std::max(lastFrame, c.frame);
        commands.push_back(std::move(c));
    }
    if (endFrame < 0) endFrame = lastFrame + kRate;
    // The sort is stable, so commands at the same frame run in script order.
    std::stable_sort(commands.begin(), commands.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });

    Renderer r(baseDir);
    out.clear();
    out.reserve(size_t(endFrame) * 2);
    size_t next = 0;
    int64_t frame = 0;
    while (true) {
        // Commands due at a frame run before that frame's audio is mixed, and commands after
        // endFrame are never run.
        while (next < commands.size() && commands[next].frame <= frame) {
            if (!r.Run(commands[next], error)) return false;
            ++next;
        }
        if (frame >= endFrame) break;
        // Example: at frame 0 with a command at frame 44, the first slice is 44 frames. The next
        // slice of 397 frames reaches frame 441, where fades update.
        int64_t until = std::min(endFrame, (frame / kUpdateFrames + 1) * kUpdateFrames);
        if (next < commands.size()) until = std::min(until, commands[next].frame);
        r.Mix(out, until - frame);
        frame = until;
        if (frame % kUpdateFrames == 0) r.UpdateFades();
    }
    return true;
}

}  // namespace Zest
