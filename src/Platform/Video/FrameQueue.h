#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// One item from the decoding thread: a picture, the clip's end, or why decoding stopped.
struct VideoFrame {
    enum class Kind { Picture, End, Failure };
    Kind kind = Kind::Picture;
    // Playback seconds at which the picture shows, or at which the clip ends; counts on across
    // loops, so the times in the queue only grow.
    double time = 0.0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows top down
    bool looped = false;             // End: the clip goes on from its start
    std::string error;               // Failure
};

// A small bounded queue between the decoding thread (it waits while the queue is full) and
// the main thread (it never waits unless asked to). Closing wakes both and refuses new items.
class FrameQueue {
public:
    explicit FrameQueue(std::size_t capacity) : capacity_(capacity) {}

    // Decoding thread. False once closed: the item was dropped and decoding should stop.
    bool Push(VideoFrame frame);
    // Decoding thread: a buffer of a consumed picture to fill again, or an empty one.
    std::vector<std::uint8_t> TakeSpareBuffer();

    // Main thread. The front item, if any; with a wait, up to `timeout` for one to come.
    const VideoFrame* Front(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    VideoFrame Pop();
    void GiveBack(std::vector<std::uint8_t> buffer);

    void Close();
    bool Closed() const;
    std::size_t Capacity() const { return capacity_; }

private:
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<VideoFrame> items_;
    std::vector<std::vector<std::uint8_t>> spare_;
    bool closed_ = false;
};

}  // namespace Platform
