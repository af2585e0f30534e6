#pragma once

#include <chrono>

namespace Velmora::Presentation {

// Real time since the application started, in seconds; tests put a clock of their own here.
class IRealTimeSource {
public:
    virtual ~IRealTimeSource() = default;
    virtual double RealtimeSinceStartup() const = 0;
};

class SteadyRealTimeSource final : public IRealTimeSource {
public:
    double RealtimeSinceStartup() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace Velmora::Presentation
