#pragma once

namespace Zest {

// Attenuation in hundredths of a decibel for a volume product (manager x
// instance x base). The product is limited to 0..1 first, so a base volume
// above 1 cannot boost and a negative one cannot reach the logarithm.
int VolumeToAttenuation(double product);

// Linear gain for an attenuation; -10000 and below is silence.
double AttenuationToGain(int hundredthsDb);

// Pan in hundredths of a decibel, -10000 (left) to 10000 (right): the far
// channel is attenuated, the near one stays at full level.
void PanToGains(int pan, double& left, double& right);

// A sound's playback frequency after a pitch shift in semitones, 100..100000 Hz.
int PitchFrequency(int baseFrequency, double semitones);

}  // namespace Zest
