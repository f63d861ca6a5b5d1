#include "screw/calc/result_row_checks.h"

#include "screw/calc/input_checks.h"
#include "screw/calc/result_checks.h"

namespace verko::screw {

namespace {

// The program's own limit checks, as the input and result checks define them.
class LimitModuleChecks final : public ResultRowChecks {
  public:
    void CheckEvaporatingRange(ScrewState& s, std::string_view series, std::string_view size,
                               std::string_view refrigerant, std::string& flag, double& te) override {
        screw::CheckEvaporatingRange(s, series, size, refrigerant, flag, te);
    }

    void CheckCondensingRange(ScrewState& s, std::string_view series, std::string_view size,
                              std::string_view refrigerant, std::string& flag, double& tc) override {
        screw::CheckCondensingRange(s, series, size, refrigerant, flag, tc);
    }

    std::string CheckOverCompression(ScrewState& s, std::string_view refrigerant, std::string_view port,
                                     double suctionPressure, double dischargePressure, double suctionMassFlow,
                                     double portMassFlow, double load, std::string_view stage) override {
        return screw::CheckOverCompression(s, refrigerant, port, suctionPressure, dischargePressure,
                                           suctionMassFlow, portMassFlow, load, stage);
    }

    void CheckMotorCapacity(ScrewState& s, std::string_view model, double speed, double power,
                            std::string& flag) override {
        screw::CheckMotorCapacity(s, model, speed, power, flag);
    }

    void CheckRatioAbove30(ScrewState& s, double numerator, double denominator, std::string& flag) override {
        screw::CheckRatioAbove30(s, numerator, denominator, flag);
    }
    void CheckRatioAbove20(ScrewState& s, double numerator, double denominator, std::string& flag) override {
        screw::CheckRatioAbove20(s, numerator, denominator, flag);
    }
};

}  // namespace

ResultRowChecks& ProgramRowChecks() {
    static LimitModuleChecks checks;
    return checks;
}

}  // namespace verko::screw
