#pragma once
// The hourglass pointer. Procedures switch it on while they work and back to the default
// pointer when done, as one application-wide state (not a stack): a second hourglass
// call changes nothing and one default call ends it.

namespace verko::services {

void ShowHourglass();
void ShowDefaultPointer();
bool IsHourglassShown();

// Hourglass for the guard's lifetime; the default pointer when it ends.
class HourglassGuard {
  public:
    HourglassGuard() { ShowHourglass(); }
    ~HourglassGuard() { ShowDefaultPointer(); }
    HourglassGuard(const HourglassGuard&) = delete;
    HourglassGuard& operator=(const HourglassGuard&) = delete;
};

// The default pointer while a box waits for the user, and the hourglass again afterwards when
// it was on: the user answers the box, the work it came from then goes on.
class DefaultPointerWhileBoxWaits {
  public:
    DefaultPointerWhileBoxWaits() : resume_(IsHourglassShown()) { ShowDefaultPointer(); }
    ~DefaultPointerWhileBoxWaits() {
        if (resume_) ShowHourglass();
    }
    DefaultPointerWhileBoxWaits(const DefaultPointerWhileBoxWaits&) = delete;
    DefaultPointerWhileBoxWaits& operator=(const DefaultPointerWhileBoxWaits&) = delete;

  private:
    bool resume_;
};

}  // namespace verko::services
