// Timed sequences as C++20 coroutines. A sequence is a member coroutine that returns a Task:
//
//     Task LoadingScene::leave() {
//         fader->direction = 1;
//         co_await waitRealtime(0.8f);
//         LoadingScene::LoadScene(number);
//     }
//
// It runs synchronously up to its first co_await inside the call that starts it, then the frame loop
// resumes it once its wait is over. The Task owns the coroutine frame: destroying the Task (for
// example with the behaviour that holds it) destroys the frame, which never resumes. Take parameters
// by value, never references into objects that may die.
#pragma once

#include <coroutine>

namespace pm {

class Task {
  public:
    struct promise_type {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        [[noreturn]] void unhandled_exception() noexcept;
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    // True once the coroutine has run to its end (or for an empty task).
    bool done() const { return !handle_ || handle_.done(); }
    // Destroys the frame now; a pending wait is dropped and never resumes.
    void reset();

  private:
    explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// Awaitable pause; resumes on the first sequence pass at which its clock has reached the wake time.
struct Wait {
    double seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Waits in game time (scaled, paused when the game is paused).
inline Wait wait(double seconds) {
    return {seconds, false};
}
// Waits in real time (unscaled), as fades do.
inline Wait waitRealtime(double seconds) {
    return {seconds, true};
}

}  // namespace pm
