/*
 * Subscribes to the log on construction and copies each message into a list, which the counting
 * methods then search from the start.
 */
#pragma once

#include <string>
#include <vector>

#include "Foundation/Log/Log.h"

namespace Velmora::Testing {

// Hears every line the game's log gets while it lives.
class LogCapture {
public:
    LogCapture()
        : listening_(Foundation::Log::MessageReceived().Subscribe(
              [this](const Foundation::LogMessage& message) { messages_.push_back(message); })) {}

    int Count(Foundation::LogType type) const {
        int n = 0;
        for (const auto& message : messages_) n += message.type == type ? 1 : 0;
        return n;
    }
    // Lines whose text holds `part`.
    int CountContaining(const std::string& part) const {
        int n = 0;
        for (const auto& message : messages_) n += message.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    // This is the live list, so it grows with new lines and Clear empties it.
    const std::vector<Foundation::LogMessage>& Messages() const { return messages_; }
    void Clear() { messages_.clear(); }

private:
    std::vector<Foundation::LogMessage> messages_;
    // Declared after messages_, so it is built after the list and destroyed before it; the
    // callback writes into that list.
    Foundation::Subscription listening_;
};

}  // namespace Velmora::Testing
