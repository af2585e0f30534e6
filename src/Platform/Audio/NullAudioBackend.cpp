#include "Platform/Audio/NullAudioBackend.h"

#include <stdexcept>

#include "Platform/Audio/AudioMixer.h"

namespace Platform {

NullAudioBackend::NullAudioBackend(int sampleRate, int bufferFrames, std::int64_t latencyFrames)
    : sampleRate_(sampleRate), bufferFrames_(bufferFrames), latencyFrames_(latencyFrames) {
    if (sampleRate < 1 || bufferFrames < 1 || latencyFrames < 0) {
        throw std::invalid_argument("null audio backend needs a rate, a buffer size and a latency of 0 or more");
    }
}

std::span<const float> NullAudioBackend::Render(int frames) {
    return RenderAt(frames, Now());  // stamped before the frames are counted, like a device callback
}

std::span<const float> NullAudioBackend::RenderAt(int frames, double time) {
    if (mixer_ == nullptr) {
        throw std::logic_error("null audio backend is not started");
    }
    if (frames < 0) {
        throw std::invalid_argument("cannot render a negative number of frames");
    }
    buffer_.resize(static_cast<std::size_t>(frames) * 2);
    mixer_->Render(buffer_.data(), frames, latencyFrames_, time);
    renderedFrames_ += frames;
    return buffer_;
}

void NullAudioBackend::Pump() {
    if (!freeRunning_ || mixer_ == nullptr || !clock_) {
        return;
    }
    const double now = clock_();
    if (pumpStart_ < 0.0) {
        pumpStart_ = now;
    }
    const auto played = static_cast<std::int64_t>((now - pumpStart_) * sampleRate_);
    // A device asks for a buffer as it begins to play it (its latency aside), so every buffer
    // whose first frame is due by now renders now, each stamped with the moment it fell due:
    // stamped with the frame's time, they would look like a burst of late callbacks. Asked for
    // only once it had been played through, the device would report its music up to a buffer
    // behind the stream it plays.
    while (renderedFrames_ <= played) {
        RenderAt(bufferFrames_, pumpStart_ + static_cast<double>(renderedFrames_) / sampleRate_);
    }
}

}  // namespace Platform
