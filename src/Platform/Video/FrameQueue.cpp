#include "Platform/Video/FrameQueue.h"

namespace Platform {

bool FrameQueue::Push(VideoFrame frame) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return closed_ || items_.size() < capacity_; });
    if (closed_) return false;
    items_.push_back(std::move(frame));
    changed_.notify_all();
    return true;
}

std::vector<std::uint8_t> FrameQueue::TakeSpareBuffer() {
    std::lock_guard lock(mutex_);
    if (spare_.empty()) return {};
    std::vector<std::uint8_t> buffer = std::move(spare_.back());
    spare_.pop_back();
    return buffer;
}

const VideoFrame* FrameQueue::Front(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    if (items_.empty() && wait.count() > 0) {
        changed_.wait_for(lock, wait, [&] { return closed_ || !items_.empty(); });
    }
    // Only the main thread pops, so the front stays where it is after the lock goes.
    return items_.empty() ? nullptr : &items_.front();
}

VideoFrame FrameQueue::Pop() {
    std::lock_guard lock(mutex_);
    VideoFrame frame = std::move(items_.front());
    items_.pop_front();
    changed_.notify_all();
    return frame;
}

void FrameQueue::GiveBack(std::vector<std::uint8_t> buffer) {
    std::lock_guard lock(mutex_);
    // As many as can be in flight at once: the queue's pictures and the one being filled.
    if (spare_.size() <= capacity_) spare_.push_back(std::move(buffer));
}

void FrameQueue::Close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

bool FrameQueue::Closed() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

}  // namespace Platform
