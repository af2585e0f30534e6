#pragma once

#include <cstddef>
#include <utility>

// A test program that links CountingAllocator.cpp (tests/CMakeLists.txt lists them) replaces the
// global operator new and delete: every allocation still goes to malloc, so AddressSanitizer
// keeps checking the heap, and while a count runs each one made on any thread is counted.
namespace Velmora::Testing {

void StartCountingAllocations();
// The allocations since the start.
std::size_t StopCountingAllocations();

template <class F>
std::size_t AllocationsDuring(F&& work) {
    StartCountingAllocations();
    std::forward<F>(work)();
    return StopCountingAllocations();
}

}  // namespace Velmora::Testing
