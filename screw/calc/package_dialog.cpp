/*
 * Turns the package choices into four short codes and the codes back into choices. The constructor
 * replays the stored codes through the same routines that a click runs, so enabling rules and
 * defaults apply in both cases. A type sets a motor, a motor sets a jacket, and the type also sets
 * the frequency from the start-up speed text. Each step overwrites defaults further down, so codes
 * are restored in the order type, motor, jacket, frequency. Ok() translates only the indexes, not
 * the checked marks. A separate rule decides after a refrigerant or size change whether the codes
 * are reset.
 */
#include "screw/calc/package_dialog.h"

#include "screw/calc/model_codes.h"
#include "screw/calc/option_dialogs.h"

namespace verko::screw {

namespace {

// Lies outside every option range; Ok() turns it into the code "O".
constexpr std::int16_t kNone = 9;

// Gives a group radio-button behaviour: at most one option stays checked, and an index outside the
// group clears them all.
template <std::size_t N>
void Choose(std::array<PackageOption, N>& group, std::int16_t index) {
    for (std::size_t i = 0; i < N; ++i) group[i].checked = static_cast<std::int16_t>(i) == index;
}

template <std::size_t N>
void EnableAll(std::array<PackageOption, N>& group, bool on) {
    for (PackageOption& o : group) o.enabled = on;
}

template <std::size_t N>
void ClearAll(std::array<PackageOption, N>& group) {
    for (PackageOption& o : group) o.checked = false;
}

}  // namespace

PackageDialogModel::PackageDialogModel(const ScrewState& s)
    : series_(s.gSeriesH), size_(s.gSizeH), speedText_(s.gCustomTexts[2]) {
    const bool tenEleven = series_ == "10T/11T";
    if (series_ == "C") caption = 64;
    if (tenEleven) caption = 180;
    if (series_ == "C") chkKeisiki.visible = false;
    if (tenEleven) chkKeisiki.visible = true;

    const std::string& mode = s.gQKDMode;
    if (mode == "O" || mode == "F") {
        // Without ammonia, codes "O" and "F" both open as type 1. With ammonia, type 1 is barred,
        // and "F" is type 0 with the check box ticked.
        if (s.gRef != "AMMONIA") {
            TypeClick(1);
        } else {
            TypeClick(0);
            optKeisiki[1].enabled = false;
            if (mode == "F") {
                SetTypeCheck(true);
                // Comes after the tick, whose handler first chooses the frequency of the default
                // speed.
                if (s.gQKDFrequency == "5") ChooseFrequency(0);
                if (s.gQKDFrequency == "6") ChooseFrequency(1);
            }
        }
    } else if (mode == "H") {
        TypeClick(1);
        // The motor is restored before the jacket, because ChooseMotor sets a jacket default that
        // would otherwise replace the stored one.
        if (s.gQKDMotor == "22H") ChooseMotor(0);
        if (s.gQKDMotor == "27H") ChooseMotor(1);
        if (s.gQKDMotor == "37H") ChooseMotor(2);
        if (s.gQKDJacket == "W") ChooseJacket(0);
        if (s.gQKDJacket == "H") ChooseJacket(1);
        if (s.gQKDJacket == "D") ChooseJacket(2);
        if (s.gQKDFrequency == "5") ChooseFrequency(0);
        if (s.gQKDFrequency == "6") ChooseFrequency(1);
    }
    helpVisible = !DisplayLanguageIsWusa(s);
    if (tenEleven) optJacket[2].visible = false;
}

void PackageDialogModel::TypeClick(std::int16_t index) {
    Choose(optKeisiki, index);
    const bool tenEleven = series_ == "10T/11T";
    if (index == 0) {
        typeIndex = 0;
        // Type 0 has no motor, jacket or frequency, so all three are marked as not chosen and Ok()
        // stores "O" for them.
        motorIndex = jacketIndex = frequencyIndex = kNone;
        if (tenEleven) chkKeisiki.enabled = true;
        EnableAll(optMotor, false);
        EnableAll(optJacket, false);
        EnableAll(optFrequency, false);
        ClearAll(optMotor);
        ClearAll(optJacket);
        ClearAll(optFrequency);
        return;
    }
    typeIndex = 1;
    if (tenEleven) {
        chkKeisiki.enabled = false;
        // Has to follow typeIndex = 1, or TypeCheck would set the type to 0, and to precede the
        // enabling below, because unticking disables and clears the frequency frame.
        SetTypeCheck(false);
    }
    EnableAll(optJacket, true);
    EnableAll(optFrequency, true);
    bool sizeKnown = true;
    // The size decides which motors can be chosen. Size texts are compared with their trailing
    // blank, and an unknown size leaves motor and jacket as they were.
    if (size_ == kLargeCompoundModels[0]) {
        optMotor[0].enabled = optMotor[1].enabled = true;
        optMotor[2].enabled = false;
        ChooseMotor(0);
    } else if (size_ == kLargeCompoundModels[1] || size_ == "11 ") {
        optMotor[0].enabled = optMotor[1].enabled = false;
        optMotor[2].enabled = true;
        ChooseMotor(2);
    } else if (size_ == "10 ") {
        optMotor[0].enabled = optMotor[2].enabled = false;
        optMotor[1].enabled = true;
        ChooseMotor(1);
    } else {
        sizeKnown = false;
    }
    // Overrides the motor's own jacket default: size "10 " in series 10T/11T picks motor 1, which
    // chooses jacket 1, and this line then makes it jacket 0.
    if (sizeKnown) ChooseJacket(0);
    ChooseFrequencyOfDefaultSpeed();
}

void PackageDialogModel::TypeCheck(bool ticked) {
    chkKeisiki.checked = ticked;
    if (ticked) {
        typeIndex = 2;
        EnableAll(optFrequency, true);
        ChooseFrequencyOfDefaultSpeed();
        return;
    }
    // Unticking falls back to type 0, except when TypeClick(1) caused it and has already set type
    // 1.
    if (typeIndex != 1) typeIndex = 0;
    EnableAll(optFrequency, false);
    ClearAll(optFrequency);
}

void PackageDialogModel::SetTypeCheck(bool ticked) {
    // The box's handler runs only when its state really changes.
    if (chkKeisiki.checked != ticked) TypeCheck(ticked);
}

void PackageDialogModel::MotorClick(std::int16_t index) {
    ChooseMotor(index);
}

void PackageDialogModel::ChooseMotor(std::int16_t index) {
    Choose(optMotor, index);
    motorIndex = index;
    if (series_ == "C") {
        // Which jackets each motor of the large compound models can have.
        optJacket[0].enabled = index != 1;
        optJacket[1].enabled = false;
        optJacket[2].enabled = index != 0;
        // Motor 0 leaves only jacket 0, motor 1 only jacket 2; motor 2 allows both and starts with
        // jacket 0.
        ChooseJacket(index == 1 ? 2 : 0);
    } else if (series_ == "10T/11T") {
        EnableAll(optJacket, true);
        ChooseJacket(index == 1 ? 1 : 0);
    }
}

void PackageDialogModel::JacketClick(std::int16_t index) {
    ChooseJacket(index);
}

void PackageDialogModel::ChooseJacket(std::int16_t index) {
    Choose(optJacket, index);
    jacketIndex = index;
}

void PackageDialogModel::FrequencyClick(std::int16_t index) {
    ChooseFrequency(index);
}

void PackageDialogModel::ChooseFrequency(std::int16_t index) {
    Choose(optFrequency, index);
    frequencyIndex = index;
}

// A speed text other than these two leaves the frequency choice as it was.
void PackageDialogModel::ChooseFrequencyOfDefaultSpeed() {
    if (speedText_ == "2950") ChooseFrequency(0);
    if (speedText_ == "3550") ChooseFrequency(1);
}

bool PackageDialogModel::Ok(ScrewState& s) const {
    static constexpr const char* kModes[] = {"O", "H", "F"};
    static constexpr const char* kMotors[] = {"22H", "27H", "37H"};
    static constexpr const char* kJackets[] = {"W", "H", "D"};
    static constexpr const char* kFrequencies[] = {"5", "6"};
    // An index outside the table leaves the stored code unchanged.
    if (typeIndex >= 0 && typeIndex <= 2) s.gQKDMode = kModes[typeIndex];
    if (motorIndex >= 0 && motorIndex <= 2) s.gQKDMotor = kMotors[motorIndex];
    if (motorIndex == kNone) s.gQKDMotor = "O";
    if (jacketIndex >= 0 && jacketIndex <= 2) s.gQKDJacket = kJackets[jacketIndex];
    if (jacketIndex == kNone) s.gQKDJacket = "O";
    if (frequencyIndex >= 0 && frequencyIndex <= 1) s.gQKDFrequency = kFrequencies[frequencyIndex];
    if (frequencyIndex == kNone) s.gQKDFrequency = "O";
    return IsLargeCompoundModel(size_);
}

std::int16_t PackageDialogModel::HelpTopic() const {
    if (series_ == "C") return 35;
    if (series_ == "10T/11T") return 11;
    return 0;
}

bool ResetOptionsOnRefrigerantChange(ScrewState& s, const std::string& previousSize,
                                     const std::string& previousRef) {
    const bool ammonia = s.gRef == "AMMONIA";
    // Leaving ammonia opens the dialog with the codes kept, even if the size changed in the same
    // pass. Changing to ammonia, or a new size alone, resets them first.
    if (!ammonia && previousRef == "AMMONIA") return true;
    if ((ammonia && previousRef != "AMMONIA") || previousSize != s.gSizeH) {
        s.gQKDMode = s.gQKDMotor = s.gQKDJacket = s.gQKDFrequency = "O";
        return true;
    }
    return false;
}

}  // namespace verko::screw
