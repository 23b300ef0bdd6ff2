#pragma once

namespace Zest {

// A process-wide "go quiet now" switch. The crash handler sets it from inside
// a signal, where nothing may lock or call into the sound library, and the
// mixer reads it on every block it hands to the device. Both calls are
// lock-free and safe in a signal handler.
void SetEmergencyMute(bool mute);
bool EmergencyMuted();

}  // namespace Zest
