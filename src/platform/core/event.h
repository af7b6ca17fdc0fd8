// A list of calls that a scene binds to a component's event (a button's click, say).
#pragma once

#include <functional>
#include <vector>

namespace pm {

class Event {
  public:
    void add(std::function<void()> call) { calls_.push_back(std::move(call)); }
    void clear() { calls_.clear(); }
    bool empty() const { return calls_.empty(); }
    // Calls a copy of the list, so a call may add or clear handlers safely.
    void invoke() const {
        auto calls = calls_;
        for (auto& c : calls) c();
    }

  private:
    std::vector<std::function<void()>> calls_;
};

}  // namespace pm
