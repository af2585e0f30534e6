#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "Velmora.Domain/Score/TrackingNoteGroup.h"

namespace Velmora {

// Storage for the runner's holders, made when the chart is loaded, so that judging a note
// allocates nothing. A holder made here is an ordinary shared holder (each one its own object,
// compared by address); its memory, control block included, comes from a block of the pool and
// goes back to it when the last list drops the holder. The holders keep the pool alive.
class TrackingNoteGroupPool : public std::enable_shared_from_this<TrackingNoteGroupPool> {
public:
    // Room for `capacity` holders alive at once; any beyond them come from the heap.
    static std::shared_ptr<TrackingNoteGroupPool> Create(std::size_t capacity);

    TrackingNoteGroupPtr Make(INoteGroup& group);

    std::size_t Capacity() const { return capacity_; }
    std::size_t InUse() const { return capacity_ - free_.size(); }

    // A holder and its control block fit a block (checked where the allocator is used).
    static constexpr std::size_t kBlockSize = 64;

private:
    // What std::allocate_shared takes the holder's memory from (TrackingNoteGroupPool.cpp).
    template <class T>
    class Allocator;
    struct alignas(std::max_align_t) Block {
        std::byte bytes[kBlockSize];
    };

    explicit TrackingNoteGroupPool(std::size_t capacity);
    bool Owns(const void* memory) const;
    void* Take(std::size_t size);
    void Give(void* memory, std::size_t size) noexcept;

    std::size_t capacity_;
    std::unique_ptr<Block[]> blocks_;
    std::vector<Block*> free_;  // room for every block, so giving one back never allocates
};

}  // namespace Velmora
