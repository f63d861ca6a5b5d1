#pragma once
// The repeat-calculation dialog without its window: three rows (condensing temperature,
// evaporating temperature, speed) of start, end and interval boxes, the temperature unit of
// each temperature row, the unload check box and, on the compound screen, the choice of
// the machine whose speed varies. Calculate checks the rows in that order and turns them
// into the first value, signed step and number of values of each range.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "recip/calc/points/repeat_calculation.h"

namespace verko::recip {

enum class RepeatBox : std::int8_t {
    txtTcS,
    txtTcE,
    txtTcD,
    txtTeS,
    txtTeE,
    txtTeD,
    txtRpmS,
    txtRpmE,
    txtRpmD,
};

// What Calculate answers: a message to show in a plain box (empty: none), the box that
// takes the focus, and whether the dialog closes as accepted.
struct RepeatAnswer {
    std::string message;
    std::optional<RepeatBox> focus;
    bool closes = false;
};

class RepeatDialog {
  public:
    // Load: the start boxes show the hand-off's Tc and Te (degC) in the row units and the
    // speed as a plain number; end and interval boxes are empty. The stage frame is shown
    // only when a stage was passed (the compound screen).
    // `workable` says whether the screen's refrigerant can work with a temperature (degC);
    // without it only absolute zero bounds the temperatures.
    RepeatDialog(float tcStart, float teStart, float rpmStart, std::string tcUnit, std::string teUnit,
                 std::int16_t stage, std::function<bool(float celsius)> workable = {});

    std::string txtTcS, txtTcE, txtTcD;
    std::string txtTeS, txtTeE, txtTeD;
    std::string txtRpmS, txtRpmE, txtRpmD;
    bool chkUnload = false;
    // The selected option of the stage frame: 0 high-stage machine, 1 low-stage machine.
    int optHorL = 0;

    bool StageFrameShown() const { return stageFrameShown_; }
    const std::string& TcUnit() const { return tcUnit_; }
    const std::string& TeUnit() const { return teUnit_; }

    // A unit chosen for a temperature row: its start box (an empty one counts as 0), and
    // its end and interval boxes when not empty, in the new unit; the interval converts as a
    // difference. Choosing the unit the row has changes nothing.
    void ChangeTcUnit(const std::string& unit);
    void ChangeTeUnit(const std::string& unit);

    // Calculate: the rows in the order Tc, Te, speed. A missing start, or an interval
    // without an end, is refused with the row's message (sub texts 617-619 for the start,
    // 614-616 for the end, in the display language) and the focus on that box; a
    // temperature start or end at or below absolute zero, or one the refrigerant cannot work
    // with, with main text 253, the focus on that box and the box showing again what it
    // showed at the opening; a row of more than
    // kMaxRepeatPoints values with its message and the focus on its interval. An end above
    // the start changes places with it. On success the ranges are in Ranges() (degC,
    // K, rpm) and the answer closes the dialog.
    RepeatAnswer Calculate();
    const RepeatRanges& Ranges() const { return ranges_; }

  private:
    struct Row {
        std::string& start;
        std::string& end;
        std::string& interval;
        const std::string* unit;  // nullptr: speed, not converted
        float openedStart;        // the start the row opened with (degC for a temperature)
        RepeatBox startBox, endBox, intervalBox;
        std::int16_t startMessage;  // sub text: the row's start value is missing
        std::int16_t endMessage;    // sub text: the row's end value is missing
    };
    struct Range {
        float start = 0;
        float step = 0;
        std::int16_t count = 0;
    };
    std::optional<RepeatAnswer> TakeRow(const Row& row, Range& range) const;
    // A temperature typed in `unit` that the dialog takes.
    bool TakesTemperature(const std::string& unit, float shown) const;
    static void ChangeUnit(std::string& unit, const std::string& to, std::string& start, std::string& end,
                           std::string& interval);

    std::string tcUnit_;
    std::string teUnit_;
    float tcOpened_;
    float teOpened_;
    bool stageFrameShown_;
    std::function<bool(float)> workable_;
    RepeatRanges ranges_;
};

}  // namespace verko::recip
