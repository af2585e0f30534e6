#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <thread>

#include "Platform/Video/FrameQueue.h"

namespace Platform {

// Decodes a video file's pictures to RGBA on a thread of its own, into a small bounded queue,
// from the file's start; at the file's end it queues an End item and, while `Loop` is set,
// goes on from the start with times counting on. Whatever stops it early (a file that cannot
// be opened or read, no picture stream) is queued as a Failure naming the file. Destroying it
// stops the thread and waits for it.
class VideoDecoder {
public:
    static constexpr std::size_t kDefaultCapacity = 4;

    explicit VideoDecoder(std::filesystem::path file, bool loop, std::size_t capacity = kDefaultCapacity);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    FrameQueue& Frames() { return queue_; }
    // Read at each end of the file; a change while it plays applies at the next end.
    void SetLoop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }
    bool Finished() const { return finished_.load(std::memory_order_acquire); }

private:
    void Run();
    void Decode();

    std::filesystem::path file_;
    FrameQueue queue_;
    std::atomic<bool> loop_;
    std::atomic<bool> finished_{false};
    std::thread thread_;  // last: it starts once everything it uses exists
};

}  // namespace Platform
