/*
 * Keeps one clip's clock and poses the owner's tree from it. Play and Advance move time_, then
 * Sample applies the pose and emits the events passed since the previous time.
 */
#include "Platform/Animation/ClipPlayer.h"

#include <cmath>

namespace Platform {

void ClipPlayer::DescribeFields(FieldTable<ClipPlayer>& table) {
    table.Field("clip", &ClipPlayer::clip);
    table.Field("playOnEnable", &ClipPlayer::playOnEnable);
    table.Field("timeMode", &ClipPlayer::timeMode);
    table.Field("speed", &ClipPlayer::speed);
}

void ClipPlayer::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

void ClipPlayer::Update() {
    if (playing_) {
        Advance(AnimationTime::DeltaTime(timeMode == TimeMode::Source ? TimeMode::Scaled : timeMode));
    }
}

void ClipPlayer::Play() {
    playing_ = true;
    time_ = 0.0F;
    // Starting below zero lets an event at time 0 fire.
    Sample(-1.0F);
}

void ClipPlayer::Sample(float from) {
    clip.SampleInto(Owner(), time_);
    for (const auto& e : clip.events) {
        // After a loop wraps, from 0.9 to 0.1, events past 0.9 or up to 0.1 count.
        const bool passed = from <= time_ ? (e.time > from && e.time <= time_) : (e.time > from || e.time <= time_);
        if (passed) {
            events_.OnNext(e.name);
        }
    }
}

void ClipPlayer::Advance(float seconds) {
    if (!playing_ || !std::isfinite(seconds) || seconds <= 0.0F) {
        return;
    }
    const float from = time_;
    time_ += seconds * (std::isfinite(speed) ? std::max(0.0F, speed) : 0.0F);
    const float length = clip.length;
    if (clip.loop && length > 0.0F) {
        time_ = std::fmod(time_, length);
        Sample(from);
        return;
    }
    if (time_ >= length) {
        time_ = length;
        Sample(from);
        // Cleared before emitting, so a Completed handler may call Play again and the clip keeps
        // playing.
        playing_ = false;
        completed_.OnNext();
        return;
    }
    Sample(from);
}

}  // namespace Platform
