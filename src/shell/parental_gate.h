// The grown-ups' gate: stands in front of everything that leaves the game or changes a grown-up's
// choice (the store page, the parents' corner, the privacy terms, quitting). It shows a row of large
// numerals, says them aloud, and asks for them in that order on a keypad of nine. A grown-up passes
// in a few seconds without reading a word; random tapping passes once in 9^5 (59,049) tries, and a
// wrong number locks the keypad for a few seconds, so a child cannot drum through it either.
//
//     ParentalGate::ask([this] { openTheStore(); });   // runs only once a grown-up has passed
//
// A wrong number, the back key, the close button or `idleSeconds` without a touch close the gate and
// leave everything as if the button had not been pressed. Each scene that has gated buttons holds one
// gate (the ParentalGate prefab): a screen canvas drawn over the scene's own UI whose dim layer takes
// every tap while it is open. A scene without a gate refuses the gated action, with a log line.
#pragma once

#include <functional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/behaviour.h"

namespace pm {

class AudioSource;

class ParentalGate final : public Cloneable<ParentalGate, Behaviour> {
  public:
    GameObject* overlay = nullptr;            // the gate itself: shown while it is open
    std::vector<GameObject*> numberSlots;     // where the numbers show, one per number asked
    std::vector<GameObject*> keys;            // the keypad, keys for 1 to 9 in that order
    GameObject* closeButton = nullptr;        // optional
    AudioSource* voiceSource = nullptr;       // optional: says the numbers
    std::vector<AudioClipRef> spokenNumbers;  // "one" to "nine"
    float idleSeconds = 10;                   // closes after this long without a touch
    float lockSeconds = 3;                    // the keypad stays dark this long after a wrong number
    float spokenGap = 0.8f;                   // seconds between two spoken numbers

    // The gate of the running scene, or null.
    static ParentalGate* current();
    // Asks the running scene's gate; without one the action is refused.
    static void ask(std::function<void()> onPass);
    // True while the running scene's gate is open: what lies under it gets no pointer.
    static bool holdsPointer();

    // Opens the gate for this action. Ignored while the gate is already open for another.
    void request(std::function<void()> onPass);
    // One key of the keypad (1 to 9).
    void press(int number);
    // Closes the gate without passing (the close button, the back key).
    void cancel();

    bool isOpen() const { return open_; }
    // True while the keypad is dark after a wrong number.
    bool locked() const;
    // The numbers asked now, in order (empty while locked or closed).
    const std::vector<int>& numbers() const { return numbers_; }
    // How many of them have been tapped.
    int entered() const { return entered_; }
    // The key that stands for `number` (1 to 9), or null.
    GameObject* keyFor(int number) const;

    void awake() override;
    void start() override;
    void update() override;
    void wire(Wiring& w) override;

  private:
    void close(const char* why);
    void askNewNumbers();
    void showNumbers();
    void setKeysLit(bool on);
    Task sayNumbers(std::vector<int> numbers);
    double now() const;

    std::function<void()> onPass_;
    std::vector<int> numbers_;
    int entered_ = 0;
    bool open_ = false;
    double lockedUntil_ = -1;  // real time; before it the keypad is dark
    double idleSince_ = 0;     // real time of the last touch while open
};

}  // namespace pm
