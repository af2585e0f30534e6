#pragma once

#include <cstddef>

// Heap allocations made by operator new while counting (CountingAllocator.cpp replaces it).
namespace Bench {
void StartCounting();
std::size_t StopCounting();
}  // namespace Bench
