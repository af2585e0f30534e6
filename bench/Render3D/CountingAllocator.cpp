/*
 * Replaces the program's global operator new and delete with versions that count allocations
 * between StartCounting and StopCounting. The new forms pass through two helpers, which share one
 * flag and one counter; the delete forms only free.
 */
#include "CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every operator new of this program goes through here; while counting, each is counted.
namespace {
// Constant-initialised, so both are ready for allocations made by other static constructors before
// main.
std::atomic<bool> counting{false};
std::atomic<std::size_t> allocations{0};

void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the next line would take for exhaustion, so an empty
    // request asks for one byte.
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    void* memory = nullptr;
    // posix_memalign rejects alignments below a pointer's size: with 8-byte pointers, 4 becomes 8
    // while 64 stays 64.
    std::size_t align =
        static_cast<std::size_t>(alignment) < sizeof(void*) ? sizeof(void*) : static_cast<std::size_t>(alignment);
    if (posix_memalign(&memory, align, size == 0 ? 1 : size) != 0) throw std::bad_alloc();
    return memory;
}
}  // namespace

namespace Bench {
void StartCounting() {
    // Zeroed before the flag goes up, so no allocation counted in this run is wiped.
    allocations.store(0);
    counting.store(true);
}
std::size_t StopCounting() {
    counting.store(false);
    return allocations.load();
}
}  // namespace Bench

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
// free accepts memory from both malloc and posix_memalign, so the sized and aligned forms below
// can ignore their extra arguments.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
