#pragma once
// What a long operation shows: bar range and position, busy mode, two text lines, and the
// cancel flag. The worker writes, the window polls on its timer; nothing here takes a lock on
// the user-interface side (plain atomics; the lines are immutable texts swapped as a whole).
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace tw {

class OperationProgress {
  public:
    void SetBusy(bool busy) { busy_.store(busy, std::memory_order_relaxed); }
    bool Busy() const { return busy_.load(std::memory_order_relaxed); }

    // Stores the range and moves the position to its start.
    void SetRange(std::uint32_t lower, std::uint32_t upper) {
        lower_.store(lower, std::memory_order_relaxed);
        upper_.store(upper, std::memory_order_relaxed);
        position_.store(lower, std::memory_order_relaxed);
    }
    std::uint32_t Lower() const { return lower_.load(std::memory_order_relaxed); }
    std::uint32_t Upper() const { return upper_.load(std::memory_order_relaxed); }

    void SetPosition(std::uint32_t position) {
        position_.store(position, std::memory_order_relaxed);
    }
    void Advance(std::uint32_t step = 1) { position_.fetch_add(step, std::memory_order_relaxed); }
    std::uint32_t Position() const { return position_.load(std::memory_order_relaxed); }

    void SetLine1(std::string text) { Store(line1_, std::move(text)); }
    void SetLine2(std::string text) { Store(line2_, std::move(text)); }
    // The current texts; never null.
    std::shared_ptr<const std::string> Line1() const { return Load(line1_); }
    std::shared_ptr<const std::string> Line2() const { return Load(line2_); }

    void RequestCancel() { cancel_.store(true, std::memory_order_relaxed); }
    void ClearCancel() { cancel_.store(false, std::memory_order_relaxed); }
    bool CancelRequested() const { return cancel_.load(std::memory_order_relaxed); }

  private:
    using Text = std::atomic<std::shared_ptr<const std::string>>;
    static void Store(Text& line, std::string text) {
        line.store(std::make_shared<const std::string>(std::move(text)), std::memory_order_release);
    }
    static std::shared_ptr<const std::string> Load(const Text& line) {
        auto text = line.load(std::memory_order_acquire);
        return text ? text : std::make_shared<const std::string>();
    }

    std::atomic<bool> busy_{false};
    std::atomic<bool> cancel_{false};
    std::atomic<std::uint32_t> lower_{0};
    std::atomic<std::uint32_t> upper_{100};
    std::atomic<std::uint32_t> position_{0};
    Text line1_;
    Text line2_;
};

}  // namespace tw
