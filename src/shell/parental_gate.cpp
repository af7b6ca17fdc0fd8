/*
 * Puts a check for a grown-up between a button and its action. The static ask() finds the running
 * scene's gate through a weak handle set in awake() and hands the action to request(), which opens
 * the overlay and draws fresh numbers. Keypad taps arrive in press(), which compares them in order
 * and runs the stored action after the last right one. Passing, failing, cancelling and idling all
 * end in close(), which clears the attempt but leaves the lock time standing. update() ends the
 * wait after a lock and watches for idleness.
 */
#include "shell/parental_gate.h"

#include <string>

#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/wiring.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/back_key_panels.h"

namespace pm {

namespace {

// Created on first use, so it needs no static initialisation order across the program. The handle
// is weak: it refers to the gate without owning it.
Weak<ParentalGate>& currentGate() {
    static Weak<ParentalGate> handle;
    return handle;
}

// A slot waiting for its number, and one the grown-up has tapped.
const Color kSlotWaiting = Color::white();
const Color kSlotDone{0.42f, 0.8f, 0.47f, 1};  // the palette's green

Text* textIn(GameObject* o) {
    if (!o) return nullptr;
    if (auto* t = o->getComponent<Text>()) return t;
    return o->getComponentInChildren<Text>(true);
}

}  // namespace

ParentalGate* ParentalGate::current() {
    return currentGate().get();
}

bool ParentalGate::holdsPointer() {
    ParentalGate* gate = current();
    return gate && gate->isOpen();
}

void ParentalGate::ask(std::function<void()> onPass) {
    if (ParentalGate* gate = current()) {
        gate->request(std::move(onPass));
        return;
    }
    // Failing shut: without a gate a child could reach what only a grown-up may.
    logLine("No grown-ups' gate in this scene: the button does nothing");
}

void ParentalGate::wire(Wiring& w) {
    w.object("overlay", overlay);
    w.objects("numberSlots", numberSlots);
    w.objects("keys", keys);
    w.object("closeButton", closeButton);
    w.component("voiceSource", voiceSource);
    w.assets("spokenNumbers", spokenNumbers);
    w.number("idleSeconds", idleSeconds);
    w.number("lockSeconds", lockSeconds);
    w.number("spokenGap", spokenGap);
    w.require({"overlay", "numberSlots", "keys"});
}

void ParentalGate::awake() {
    currentGate() = this;
}

void ParentalGate::start() {
    // Each handler captures its own copy of n, the list index plus one: the key at index 0 presses
    // 1, the one at index 8 presses 9. The order of the keys in the scene therefore decides their
    // meaning.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (auto* b = keys[i] ? keys[i]->getComponent<Button>() : nullptr)
            b->onClick.add([this, n = static_cast<int>(i) + 1] { press(n); });
    if (closeButton)
        if (auto* b = closeButton->getComponent<Button>()) b->onClick.add([this] { cancel(); });
    if (overlay) {
        overlay->setActive(false);
        BackKeyPanels::add(*this, *overlay, [this] { cancel(); });
    }
}

// Both the lock and the idle limit are measured on this clock, so they must not be mixed with
// scaled game time.
double ParentalGate::now() const {
    return engine().time.realtime;
}

bool ParentalGate::locked() const {
    return now() < lockedUntil_;
}

GameObject* ParentalGate::keyFor(int number) const {
    if (number < 1 || number > static_cast<int>(keys.size())) return nullptr;
    return keys[static_cast<std::size_t>(number - 1)];
}

// A second request while the gate is open is dropped along with its action, and the first keeps
// its place. Without an overlay nothing could be shown, so the action is refused.
void ParentalGate::request(std::function<void()> onPass) {
    if (open_ || !overlay) return;
    open_ = true;
    onPass_ = std::move(onPass);
    idleSince_ = now();
    overlay->setActive(true);
    // Closing does not lift the lock. After a wrong number at 100 s with lockSeconds 3, a gate
    // reopened at 101 s shows empty slots and dark keys, and update() asks new numbers from 103 s
    // on.
    if (locked()) {
        numbers_.clear();
        entered_ = 0;
        showNumbers();
        setKeysLit(false);
    } else {
        askNewNumbers();
    }
}

void ParentalGate::askNewNumbers() {
    numbers_.clear();
    entered_ = 0;
    for (std::size_t i = 0; i < numberSlots.size(); ++i) numbers_.push_back(engine().random.range(1, 10));
    showNumbers();
    setKeysLit(true);
    // Stops an earlier reading first, so two lists of numbers are never spoken over each other.
    stopAllSequences();
    startSequence(sayNumbers(numbers_));
}

void ParentalGate::showNumbers() {
    for (std::size_t i = 0; i < numberSlots.size(); ++i) {
        GameObject* slot = numberSlots[i];
        if (!slot) continue;
        if (Text* t = textIn(slot)) t->setText(i < numbers_.size() ? std::to_string(numbers_[i]) : "");
        if (auto* im = slot->getComponent<Image>())
            im->color = static_cast<int>(i) < entered_ ? kSlotDone : kSlotWaiting;
    }
}

void ParentalGate::setKeysLit(bool on) {
    for (GameObject* k : keys)
        if (auto* b = k ? k->getComponent<Button>() : nullptr) b->interactable = on;
}

// Takes the numbers by value because the coroutine outlives the call, and numbers_ may be cleared
// or redrawn while it waits. With a gap of 0.8 s the numbers start at about 0.3, 1.1 and 1.9 s.
// One without a clip still takes its gap, which keeps the rhythm.
Task ParentalGate::sayNumbers(std::vector<int> numbers) {
    co_await waitRealtime(0.3);  // after the tap's own click
    for (int n : numbers) {
        const auto i = static_cast<std::size_t>(n - 1);
        if (voiceSource && i < spokenNumbers.size() && spokenNumbers[i])
            voiceSource->playOneShot(spokenNumbers[i]);
        co_await waitRealtime(spokenGap);
    }
}

void ParentalGate::press(int number) {
    if (!open_ || locked() || numbers_.empty()) return;
    idleSince_ = now();
    if (entered_ >= static_cast<int>(numbers_.size())) return;
    // The first wrong tap ends the attempt. The lock is set before close(), which leaves
    // lockedUntil_ alone.
    if (numbers_[static_cast<std::size_t>(entered_)] != number) {
        lockedUntil_ = now() + lockSeconds;
        close("a wrong number");
        return;
    }
    ++entered_;
    showNumbers();
    if (entered_ < static_cast<int>(numbers_.size())) return;
    // The action is moved out first because close() empties onPass_. It runs last, with the gate
    // already shut, so it may ask the gate again or leave the scene without this method touching
    // any member afterwards.
    std::function<void()> pass = std::move(onPass_);
    close(nullptr);
    logLine("The grown-ups' gate opened");
    if (pass) pass();
}

void ParentalGate::cancel() {
    if (open_) close("closed");
}

// A null reason means the gate was passed, and then no refusal is logged.
void ParentalGate::close(const char* why) {
    open_ = false;
    onPass_ = nullptr;
    numbers_.clear();
    entered_ = 0;
    stopAllSequences();
    if (overlay) overlay->setActive(false);
    if (why) logLine(std::string("The grown-ups' gate stayed shut: ") + why);
}

void ParentalGate::update() {
    // The back key closes the gate (and is spent, so it opens nothing under it).
    BackKeyPanels::holdBack(engine().input, engine().time.frameCount);
    // The back key call above runs even while the gate is shut; the rest concerns an open gate.
    if (!open_) return;
    const Input& in = engine().input;
    if (in.rawPressed()) idleSince_ = now();
    // Empty numbers in an open gate mean it was opened during a lock. The idle time restarts with
    // the new numbers, so the wait does not eat into it.
    if (numbers_.empty() && !locked()) {
        askNewNumbers();  // the lock is over: a fresh try
        idleSince_ = now();
    }
    if (now() - idleSince_ >= idleSeconds) close("no touch for a while");
}

}  // namespace pm
