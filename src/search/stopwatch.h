#pragma once
#include <chrono>

namespace tw {

// Times a search with the system's high-resolution monotonic clock.
class CStopwatch {
  public:
    void Start() { start_ = stop_ = Clock::now(); }
    void Stop() { stop_ = Clock::now(); }
    double ElapsedSeconds() const { return std::chrono::duration<double>(stop_ - start_).count(); }

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_{};
    Clock::time_point stop_{};
};

}  // namespace tw
