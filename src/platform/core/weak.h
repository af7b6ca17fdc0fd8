// Weak handles: a reference that reads as empty once its object is gone. Anything that can outlive
// the object it points at (tweens, sequences, statics, the keep-alive set) holds one of these.
#pragma once

#include <memory>

namespace pm {

// Embedded in every object that can be referenced weakly. Copies get a fresh identity, so a cloned
// object is never mistaken for its original.
class Lifetime {
  public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<void> watch() const { return token_; }
    // Ends the identity early: every handle reads empty from now on, even before the object is freed.
    void expire() { token_.reset(); }
    bool expired() const { return !token_; }

  private:
    std::shared_ptr<char> token_;
};

template <class T>
class Weak {
  public:
    Weak() = default;
    Weak(T* object) : ptr_(object) {  // NOLINT: implicit on purpose, handles read like pointers
        if (object) watch_ = object->lifetime().watch();
    }
    T* get() const { return watch_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Weak(); }
    // True when both name the same object (a dead handle equals nothing but another dead one).
    bool is(const T* other) const { return get() == other; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> watch_;
};

}  // namespace pm
