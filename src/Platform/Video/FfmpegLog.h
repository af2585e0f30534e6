#pragma once

namespace Platform {

// Sends the FFmpeg libraries' own messages (warnings and worse) to Foundation::Log as debug
// lines instead of letting them write to standard error; what stops a video is reported by the
// player as an error of its own. Idempotent and thread-safe.
void RouteFfmpegLog();

}  // namespace Platform
