#include "Platform/Video/FfmpegLog.h"

#include <cstdarg>
#include <mutex>
#include <string>

#include "Foundation/Log/Log.h"

extern "C" {
#include <libavutil/log.h>
}

namespace Platform {

namespace {

void Forward(void* context, int level, const char* format, va_list arguments) {
    if (level > AV_LOG_WARNING) return;
    // FFmpeg may write one line in several calls; each call is given a line of its own here.
    thread_local int printPrefix = 1;
    char line[1024];
    av_log_format_line2(context, level, format, arguments, line, sizeof line, &printPrefix);
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!text.empty()) Foundation::Log::Debug("video decoder: {}", text);
}

}  // namespace

void RouteFfmpegLog() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(Forward); });
}

}  // namespace Platform
