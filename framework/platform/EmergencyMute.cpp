#include "framework/platform/EmergencyMute.h"
#include <atomic>

namespace Zest {

namespace {
std::atomic<bool> gMuted{false};
// A signal handler may only touch atomics that never take a lock.
static_assert(std::atomic<bool>::is_always_lock_free);
}  // namespace

void SetEmergencyMute(bool mute) { gMuted.store(mute); }
bool EmergencyMuted() { return gMuted.load(); }

}  // namespace Zest
