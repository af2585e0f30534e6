/*
 * Mixes the voices into the device's buffer and reports where each one is being heard. Requests go
 * from the main thread to the render callback and reports come back through slots guarded by a
 * sequence number, so neither side takes a lock. Each render first works out which frame the
 * listener hears now, then takes in each voice's request, mixes it, and writes its report. A voice
 * remembers in segments which stretch of the output stream carried which stretch of its cue, and
 * that lets a player turn the device's playhead into a position in the cue.
 */
#include "Platform/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Platform {

namespace {

// std::clamp lets NaN through; here it becomes silence.
float Limit(float sample) {
    // NaN fails every comparison here and in the line below, and so falls through to zero.
    if (sample >= -1.0f && sample <= 1.0f) {
        return sample;
    }
    return sample > 1.0f ? 1.0f : sample < -1.0f ? -1.0f : 0.0f;
}

// The volume a request asks for, silence when it is not a number (a player never sends one).
float Gain(const VoiceRequest& request) {
    return std::isfinite(request.volume) ? request.volume : 0.0f;
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate), deviceClock_(sampleRate) {
    if (sampleRate < 1) {
        throw std::invalid_argument("audio mixer needs a sample rate");
    }
}

// Takes the lowest free slot and throws when all kMaxVoices are in use. A slot stays taken until
// ReleaseVoice.
int AudioMixer::AcquireVoice() {
    for (int i = 0; i < kMaxVoices; ++i) {
        if (!taken_[static_cast<std::size_t>(i)]) {
            taken_[static_cast<std::size_t>(i)] = true;
            return i;
        }
    }
    throw std::runtime_error("too many audio players");
}

// Raising the generation is what makes the next render notice: it resets the voice, and the null
// clip then leaves it idle. A render already running may still read the old clip, so freeing that
// clip has to wait for the backend's Barrier.
void AudioMixer::ReleaseVoice(int voice) {
    VoiceRequest stop = LastRequest(voice);
    stop.generation += 1;
    stop.clip = nullptr;
    stop.paused = false;
    Request(voice, stop);
    taken_[static_cast<std::size_t>(voice)] = false;
}

// Publishes a request under a sequence number that is odd during the write and even after it, for
// example 6, 7, 8. It relies on a single writer, since the number is read and raised without an
// atomic increment.
void AudioMixer::Request(int voice, const VoiceRequest& request) {
    auto& slot = requests_[static_cast<std::size_t>(voice)];
    const auto sequence = slot.sequence.load(std::memory_order_relaxed);
    slot.sequence.store(sequence + 1, std::memory_order_relaxed);
    // Keeps the field stores behind the odd number: a reader that sees a new field also sees the
    // number changed when it checks again.
    std::atomic_thread_fence(std::memory_order_release);
    slot.generation.store(request.generation, std::memory_order_relaxed);
    slot.clip.store(request.clip, std::memory_order_relaxed);
    slot.loop.store(request.loop, std::memory_order_relaxed);
    slot.paused.store(request.paused, std::memory_order_relaxed);
    slot.volume.store(request.volume, std::memory_order_relaxed);
    // The release store pairs with the reader's acquire load; whoever reads this even number sees
    // the fields written before it.
    slot.sequence.store(sequence + 2, std::memory_order_release);
}

VoiceRequest AudioMixer::LastRequest(int voice) const {
    // The main thread is the only writer, so its own read never races.
    const auto& slot = requests_[static_cast<std::size_t>(voice)];
    VoiceRequest request;
    request.generation = slot.generation.load(std::memory_order_relaxed);
    request.clip = slot.clip.load(std::memory_order_relaxed);
    request.loop = slot.loop.load(std::memory_order_relaxed);
    request.paused = slot.paused.load(std::memory_order_relaxed);
    request.volume = slot.volume.load(std::memory_order_relaxed);
    return request;
}

// Returns false and leaves `request` untouched when no attempt gets a whole copy.
bool AudioMixer::TryReadRequest(int voice, VoiceRequest& request) const {
    // The main thread may be preempted in the middle of a write; the callback never waits
    // for it but keeps the request it had and looks again on the next callback.
    constexpr int kAttempts = 4;
    const auto& slot = requests_[static_cast<std::size_t>(voice)];
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const auto before = slot.sequence.load(std::memory_order_acquire);
        if (before & 1u) {
            continue;
        }
        VoiceRequest read;
        read.generation = slot.generation.load(std::memory_order_relaxed);
        read.clip = slot.clip.load(std::memory_order_relaxed);
        read.loop = slot.loop.load(std::memory_order_relaxed);
        read.paused = slot.paused.load(std::memory_order_relaxed);
        read.volume = slot.volume.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        // The same even number before and after means no write began in between, so the fields
        // belong together. Otherwise the copy may mix two requests, such as a new generation with
        // the old clip, and is thrown away.
        if (slot.sequence.load(std::memory_order_relaxed) == before) {
            request = read;
            return true;
        }
    }
    return false;
}

// The protocol of Request in the other direction: here the render writes and the main thread
// reads.
void AudioMixer::WriteReport(int voice, const VoiceReport& report) {
    auto& slot = reports_[static_cast<std::size_t>(voice)];
    const auto sequence = slot.sequence.load(std::memory_order_relaxed);
    slot.sequence.store(sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    slot.generation.store(report.generation, std::memory_order_relaxed);
    slot.status.store(static_cast<int>(report.status), std::memory_order_relaxed);
    slot.playhead.store(report.playhead, std::memory_order_relaxed);
    slot.segmentStream.store(report.segmentStream, std::memory_order_relaxed);
    slot.segmentCue.store(report.segmentCue, std::memory_order_relaxed);
    slot.segmentFrames.store(report.segmentFrames, std::memory_order_relaxed);
    slot.deviceTime.store(report.deviceTime, std::memory_order_relaxed);
    slot.framesPerSecond.store(report.framesPerSecond, std::memory_order_relaxed);
    slot.handedOver.store(report.handedOver, std::memory_order_relaxed);
    slot.sequence.store(sequence + 2, std::memory_order_release);
}

// Unlike TryReadRequest this tries until it gets a whole report. Waiting is acceptable on this
// side, because the writer is the callback and its write is a few stores long.
VoiceReport AudioMixer::Report(int voice) const {
    const auto& slot = reports_[static_cast<std::size_t>(voice)];
    for (;;) {
        const auto before = slot.sequence.load(std::memory_order_acquire);
        if (before & 1u) {
            continue;
        }
        VoiceReport report;
        report.generation = slot.generation.load(std::memory_order_relaxed);
        report.status = static_cast<AudioPlayerStatus>(slot.status.load(std::memory_order_relaxed));
        report.playhead = slot.playhead.load(std::memory_order_relaxed);
        report.segmentStream = slot.segmentStream.load(std::memory_order_relaxed);
        report.segmentCue = slot.segmentCue.load(std::memory_order_relaxed);
        report.segmentFrames = slot.segmentFrames.load(std::memory_order_relaxed);
        report.deviceTime = slot.deviceTime.load(std::memory_order_relaxed);
        report.framesPerSecond = slot.framesPerSecond.load(std::memory_order_relaxed);
        report.handedOver = slot.handedOver.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (slot.sequence.load(std::memory_order_relaxed) == before) {
            return report;
        }
    }
}

// The buffer starts silent because voices add to it, and limiting comes after the last voice so
// that loud voices may cancel out before anything is clipped. The stream position advances at the
// end by the whole buffer, whether or not a voice played.
void AudioMixer::Render(float* stereoOut, int frames, std::int64_t latencyFrames, double deviceTime) {
    std::fill(stereoOut, stereoOut + std::ptrdiff_t{2} * frames, 0.0f);
    const auto streamStart = streamFrames_.load(std::memory_order_relaxed);
    const Heard heard = Listen(streamStart, frames, latencyFrames, deviceTime);
    for (int i = 0; i < kMaxVoices; ++i) {
        auto& voice = voices_[static_cast<std::size_t>(i)];
        // Starts from the last request taken, so a failed read carries on with that one.
        VoiceRequest request = voice.request;
        TryReadRequest(i, request);
        if (request.generation == voice.generation && voice.clip == nullptr) {
            continue;  // idle; its report is already final
        }
        if (request.generation != voice.generation) {
            // A new generation is a new start even for the same clip: position, segments and the
            // finished flag all go back to their defaults. With a null clip the voice gets one
            // last report here and is skipped from the next render on.
            voice = Voice{};
            voice.generation = request.generation;
            voice.clip = request.clip;
            voice.loop = request.loop;
            voice.gain = Gain(request);  // a fresh start needs no ramp
        }
        voice.request = request;
        MixVoice(voice, request, stereoOut, frames, streamStart);
        WriteReport(i, Describe(voice, heard));
    }
    for (int i = 0; i < 2 * frames; ++i) {
        stereoOut[i] = Limit(stereoOut[i]);
    }
    streamFrames_.store(streamStart + frames, std::memory_order_release);
}

void AudioMixer::MixVoice(Voice& voice, const VoiceRequest& request, float* out, int frames, std::int64_t streamStart) {
    const float target = Gain(request);
    if (voice.clip == nullptr || voice.finished || request.paused) {
        // A paused voice keeps its position, and following the volume meanwhile lets it resume at
        // the wanted level without a ramp.
        voice.gain = target;
        return;
    }
    const auto clipFrames = voice.clip->Frames();
    std::int64_t count = frames;
    if (!voice.loop) {
        // A one-shot cue stops at its end: with 1000 frames and position 768, a 256-frame buffer
        // gets 232 and stays silent after them.
        count = std::min<std::int64_t>(count, clipFrames - voice.position);
    }
    // Guards the remainder in the loop below, which would divide by zero for a looping empty clip.
    if (clipFrames == 0) {
        count = 0;
    }
    // Volume changes glide over one buffer so that they do not click.
    const float step = (target - voice.gain) / static_cast<float>(frames);
    const float* samples = voice.clip->samples.data();
    for (std::int64_t f = 0; f < count; ++f) {
        // Counting from f + 1 lands on the target at the buffer's last frame: from 0.2 to 0.6 over
        // 4 frames gives 0.3, 0.4, 0.5, 0.6. Without a change the target is used directly, free of
        // rounding.
        const float gain = step == 0.0f ? target : voice.gain + step * static_cast<float>(f + 1);
        const std::int64_t source = voice.loop ? (voice.position + f) % clipFrames : voice.position + f;
        out[2 * f] += samples[2 * source] * gain;
        out[2 * f + 1] += samples[2 * source + 1] * gain;
    }
    voice.gain = target;
    if (count > 0) {
        auto* last =
            voice.segmentCount > 0 ? &voice.segments[static_cast<std::size_t>(voice.segmentCount - 1)] : nullptr;
        // The last segment grows only if both the stream and the cue go on without a gap. One
        // covering frames 0 to 256 becomes 512 long when the next buffer starts at 256 in both.
        // After a pause the stream has moved on but the cue has not, so a new segment begins.
        if (last != nullptr && last->stream + last->frames == streamStart &&
            last->cue + last->frames == voice.position) {
            last->frames += count;
        } else {
            if (voice.segmentCount == kMaxSegments) {
                // When the table is full the oldest segment is dropped, as it is the likeliest to
                // have been heard already.
                std::move(voice.segments.begin() + 1, voice.segments.end(), voice.segments.begin());
                voice.segmentCount -= 1;
            }
            voice.segments[static_cast<std::size_t>(voice.segmentCount++)] =
                Segment{streamStart, voice.position, count};
        }
    }
    // The position of a looping voice is not wrapped; the remainder is taken just when reading
    // samples. The cue's time thus keeps rising through the loops, and the segment stays in one
    // piece.
    voice.position += count;
    if (!voice.loop && voice.position >= clipFrames) {
        // Finished means mixed to the end, not heard to the end; Describe waits for the playhead
        // before it reports PlayEnd.
        voice.finished = true;
    }
}

AudioMixer::Heard AudioMixer::Listen(std::int64_t streamStart, int frames, std::int64_t latencyFrames,
                                     double deviceTime) {
    // The backend's playhead is right only for a callback on time; the fitted device clock says
    // where the listener really is as this one runs, late or early.
    deviceClock_.Add(deviceTime, streamStart - latencyFrames, frames, latencyFrames);
    Heard heard;
    heard.handedOver = streamStart + frames;
    // The listener cannot be past what was handed over, whatever the fit says: with a stream start
    // of 1024 and 256 frames, an estimate of 1300.7 is held at 1280.
    heard.playhead =
        std::min(static_cast<std::int64_t>(std::floor(deviceClock_.FrameAt(deviceTime))), heard.handedOver);
    // Computed back from the whole, clamped frame, so that frame and time form a matching pair.
    // Using the callback's own time would bring back up to a frame of rounding error, and more
    // when the playhead was clamped.
    heard.time = deviceClock_.TimeOf(static_cast<double>(heard.playhead));
    heard.framesPerSecond = deviceClock_.FramesPerSecond();
    return heard;
}

// Picks the segment that matters at the playhead, which may lie behind the one just mixed because
// of the latency.
VoiceReport AudioMixer::Describe(const Voice& voice, const Heard& heard) const {
    const auto playhead = heard.playhead;
    VoiceReport report;
    report.generation = voice.generation;
    report.playhead = playhead;
    report.deviceTime = heard.time;
    report.framesPerSecond = heard.framesPerSecond;
    report.handedOver = heard.handedOver;
    // Without a clip the segment fields and the status keep the defaults of VoiceReport.
    if (voice.clip == nullptr) {
        return report;
    }
    // The first segment still to be heard (or being heard); with none, the voice holds at the
    // end of the last one.
    const Segment* segment = nullptr;
    for (int s = 0; s < voice.segmentCount; ++s) {
        const auto& candidate = voice.segments[static_cast<std::size_t>(s)];
        // The end is exclusive: a segment of 512 frames from stream frame 0 is still being heard
        // at playhead 511 and over at 512. A segment that lies wholly ahead also matches, so a cue
        // just started is reported before its first frame is heard.
        if (candidate.stream + candidate.frames > playhead) {
            segment = &candidate;
            break;
        }
    }
    const bool allHeard = segment == nullptr;
    if (segment == nullptr && voice.segmentCount > 0) {
        segment = &voice.segments[static_cast<std::size_t>(voice.segmentCount - 1)];
    }
    if (segment != nullptr) {
        report.segmentStream = segment->stream;
        report.segmentCue = segment->cue;
        report.segmentFrames = segment->frames;
    }
    // A one-shot cue whose tail is still in the device's buffer counts as playing. An empty one
    // has no segment to wait for and ends with its first report.
    report.status = voice.finished && allHeard ? AudioPlayerStatus::PlayEnd : AudioPlayerStatus::Playing;
    return report;
}

}  // namespace Platform
