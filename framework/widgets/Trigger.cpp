/*
 * Writes and reads a trigger's timing state in a fixed field order. Save leads with the type id,
 * which Load leaves for its caller to read first.
 */
#include "framework/widgets/Trigger.h"
#include "framework/core/Buffer.h"

namespace Zest {

void Trigger::Save(Buffer& buffer) const {
    buffer.WriteShort(int16_t(TypeId()));
    buffer.WriteShort(int16_t(state));
    buffer.WriteLong(delay);
    buffer.WriteLong(count);
    buffer.WriteLong(duration);
    buffer.WriteLong(id);
    buffer.WriteBoolean(endOnCancel);
}

void Trigger::Load(Buffer& buffer) {
    state = buffer.ReadShort();
    delay = buffer.ReadLong();
    count = buffer.ReadLong();
    duration = buffer.ReadLong();
    id = buffer.ReadLong();
    endOnCancel = buffer.ReadBoolean();
}

}  // namespace Zest
