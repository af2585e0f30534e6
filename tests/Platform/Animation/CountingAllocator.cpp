// This program counts heap allocations with the allocator the steady-frame tests use; it is
// compiled in here rather than copied, so both count the same way.
#include "Velmora.AppMain/Allocation/CountingAllocator.cpp"
