#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Zest {

// Mixes a small script of timed commands offline, through the same sound
// manager, music interface and mixer the game uses. One command per line,
// "#" starts a comment, times are seconds from the start:
//
//   0    load 1 sfx/pop.wav          sound id 1 from a .wav, .ogg or .au file
//   0.5  play 1 volume=0.5 pan=-500 pitch=12 loop
//   1    stopall
//   0    song 0 music/intro.ogg      song id 0 from an .ogg or .wav file
//   0    playsong 0 [noloop]
//   2    fadein 1 0.002 [noloop]     fade step per 10 ms update
//   2    fadeout 0 0.004 [keep]      keep: do not stop the song when silent
//   3    stopsong 0
//   0    songvolume 0 0.5 | musicvolume 0.5 | sfxvolume 0.5
//   4    end                         the length of the mix (default: 1 s after the last command)
//
// Relative file names are taken from baseDir. Output: 44,100 Hz stereo.
bool RenderScript(const std::string& script, const std::string& baseDir, std::vector<int16_t>& out, std::string& error);

}  // namespace Zest
