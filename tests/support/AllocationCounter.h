#pragma once

namespace Zest::AllocationCounter {

// Heap allocations made through operator new since Start, until Stop.
void Start();
long Stop();

}  // namespace Zest::AllocationCounter
