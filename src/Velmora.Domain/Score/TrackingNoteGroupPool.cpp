/*
 * Hands out fixed-size blocks for holders and takes them back. Make passes an allocator to
 * std::allocate_shared, whose allocate and deallocate calls end in Take and Give. When no block is
 * free, Take uses the heap, and Give tells the two sources apart by address.
 */
#include "Velmora.Domain/Score/TrackingNoteGroupPool.h"

#include <functional>
#include <new>

namespace Velmora {

// Rebound by std::allocate_shared to its control block with the holder inside.
template <class T>
class TrackingNoteGroupPool::Allocator {
public:
    using value_type = T;

    // The control block keeps a copy of this allocator, and so a reference to the pool, until the
    // holder's memory is given back.
    explicit Allocator(std::shared_ptr<TrackingNoteGroupPool> pool) : pool_(std::move(pool)) {}
    template <class U>
    Allocator(const Allocator<U>& other) : pool_(other.Pool()) {}  // NOLINT(google-explicit-constructor): rebinding

    T* allocate(std::size_t n) {
        static_assert(sizeof(T) <= kBlockSize && alignof(T) <= alignof(std::max_align_t),
                      "a holder's control block no longer fits a pool block");
        return static_cast<T*>(pool_->Take(n * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t n) noexcept { pool_->Give(memory, n * sizeof(T)); }

    const std::shared_ptr<TrackingNoteGroupPool>& Pool() const { return pool_; }
    template <class U>
    bool operator==(const Allocator<U>& other) const {
        return pool_ == other.Pool();
    }

private:
    std::shared_ptr<TrackingNoteGroupPool> pool_;
};

std::shared_ptr<TrackingNoteGroupPool> TrackingNoteGroupPool::Create(std::size_t capacity) {
    return std::shared_ptr<TrackingNoteGroupPool>(new TrackingNoteGroupPool(capacity));
}

TrackingNoteGroupPool::TrackingNoteGroupPool(std::size_t capacity)
    : capacity_(capacity), blocks_(std::make_unique<Block[]>(capacity)) {
    // With capacity 3 the list is filled as blocks 2, 1, 0, and Take pops block 0 from the back.
    free_.reserve(capacity);
    // Handed out from the first block on.
    for (std::size_t i = capacity; i > 0; --i) {
        free_.push_back(&blocks_[i - 1]);
    }
}

TrackingNoteGroupPtr TrackingNoteGroupPool::Make(INoteGroup& group) {
    // One allocation serves both control block and holder. shared_from_this needs the pool to be
    // owned by a shared_ptr already, which Create ensures.
    return std::allocate_shared<TrackingNoteGroup>(Allocator<TrackingNoteGroup>(shared_from_this()),
                                                   TrackingNoteGroup{&group});
}

bool TrackingNoteGroupPool::Owns(const void* memory) const {
    // std::less gives a total order even for pointers into unrelated storage, where a plain < is
    // unspecified; heap memory is tested here too.
    const std::less<const void*> before;
    return capacity_ > 0 && !before(memory, blocks_.get()) && before(memory, blocks_.get() + capacity_);
}

void* TrackingNoteGroupPool::Take(std::size_t size) {
    if (size <= kBlockSize && !free_.empty()) {
        Block* block = free_.back();
        free_.pop_back();
        return block->bytes;
    }
    return ::operator new(size);
}

void TrackingNoteGroupPool::Give(void* memory, std::size_t size) noexcept {
    if (Owns(memory)) {
        // Cannot reallocate, as the constructor reserved room for every block; this function is
        // noexcept.
        free_.push_back(static_cast<Block*>(memory));
        return;
    }
    (void)size;
    ::operator delete(memory);
}

}  // namespace Velmora
