/*
 * Converts the 0..1 volume scale to hundredths-of-a-decibel attenuation and linear gain, turns pan
 * into left and right gains, and applies semitone pitch shifts to a frequency.
 */
#include "framework/audio/AudioMath.h"
#include <algorithm>
#include <cmath>

namespace Zest {

int VolumeToAttenuation(double product) {
    if (!(product > 0.0))  // also catches NaN
        return -10000;
    product = std::min(product, 1.0);
    // Product 0.5 gives (log10(5.5) - 1) * 2333 ≈ -605.6, truncated to -605; product 1 gives
    // exactly 0.
    const int a = int((std::log10(9.0 * product + 1.0) - 1.0) * 2333.0);
    return a < -2000 ? -10000 : a;
}

double AttenuationToGain(int hundredthsDb) {
    if (hundredthsDb <= -10000) return 0.0;
    // Positive attenuations are clamped to 0, so there is never a boost; -605 gives 10^(-0.3025) ≈
    // 0.498.
    return std::pow(10.0, std::min(hundredthsDb, 0) / 2000.0);
}

void PanToGains(int pan, double& left, double& right) {
    pan = std::clamp(pan, -10000, 10000);
    left = pan > 0 ? AttenuationToGain(-pan) : 1.0;
    right = pan < 0 ? AttenuationToGain(pan) : 1.0;
}

int PitchFrequency(int baseFrequency, double semitones) {
    // The constant is the twelfth root of two, so +12 semitones doubles: 22050 Hz becomes 44100
    // Hz.
    const double f = baseFrequency * std::pow(1.0594630943592953, semitones);
    if (!(f >= 100.0)) return 100;
    if (f > 100000.0) return 100000;
    return int(f);
}

}  // namespace Zest
