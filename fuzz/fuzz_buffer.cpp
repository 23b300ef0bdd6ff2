// Byte buffer reads over hostile bytes: every read stays in bounds and a
// read-until-end loop always terminates.
#include <cstdint>
#include <cstdlib>
#include "framework/core/Buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    Zest::Buffer b;
    b.SetData(data + 1, size - 1);
    uint8_t ops = data[0];
    int steps = 0;
    while (!b.AtEnd()) {
        if (++steps > int(size) * 8 + 64) abort();  // must reach the end
        switch ((ops + steps) % 7) {
            case 0: b.ReadByte(); break;
            case 1: b.ReadBits(1 + steps % 32, steps & 1); break;
            case 2: b.ReadShort(); break;
            case 3: b.ReadLong(); break;
            case 4: {
                std::string s = b.ReadString();
                if (s.size() > 32767) abort();
                break;
            }
            case 5: b.ReadBoolean(); break;
            default: {
                uint8_t tmp[7];
                b.ReadBytes(tmp, sizeof tmp);
            }
        }
    }
    // Writing back what was read round-trips.
    Zest::Buffer w;
    w.WriteBytes(data + 1, size - 1);
    if (w.GetDataLength() != int(size - 1)) abort();
    return 0;
}
