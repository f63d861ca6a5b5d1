// The default point of each calculation program, computed from an installed program folder
// without a window: the libraries come through that folder's class registry, the words,
// settings and model files from the folder itself. Prints one line a program,
//   tarvel <model> <capacity> <unit> <shaft power> <unit>
//   halvik <model> <capacity> <unit> <shaft power> <unit>
// with the values as the screens show them, and ends with status 1 and the reason when a
// point cannot be computed. The installation test compares the lines.
//   installed_points <program folder>

#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "platform/appdata/formatting.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/automation/class_loader.h"
#include "recip/calc/points/calculate_command.h"
#include "recip/calc/points/program_state.h"
#include "recip/calc/points/result_store.h"
#include "recip/calc/points/screen_state.h"
#include "recip/program_files.h"
#include "refrigerant/ovivelmic.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/formatting.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/program_state.h"
#include "screw/calc/units.h"
#include "screw/screens/point_road.h"

namespace {

namespace fs = std::filesystem;
using namespace verko;

constexpr const char* kUnit = "kW";

// The single-stage screen of tarvel as it opens: the first refrigerant, series and
// cylinder count of its lists (ammonia, HA, 2 cylinders), the screen's defaults, the
// catalogue mode of the region and its menus as checked at the start; then its calculate
// command.
std::optional<std::string> TarvelDefaultPoint(automation::ClassLoader& classes, std::string& why) {
    automation::ComPtr<refrigerant::_OVIVelmic> velmic;
    if (automation::Failed(
            classes.Object(refrigerant::kCLSID_OVIVelmic, refrigerant::kIID__OVIVelmic, velmic))) {
        why = "no refrigerant library: " + classes.LastError();
        return std::nullopt;
    }
    // Start-up: the environment file and the user file decide the catalogue mode; the
    // screen opens in it.
    recip::ResetProgramState();
    appdata::LoadEnvironmentSettings(recip::kUserFileName);
    const recip::StartModeAndUnits start =
        recip::StartModeAndUnitSystem(appdata::RegionField(recip::Program().gEnvironmentText), "");
    recip::Program().gEnvironmentText =
        appdata::EnvironmentWithCatalogueMode(start.catalogueMode, recip::Program().gEnvironmentText)
            .value_or(recip::Program().gEnvironmentText);
    recip::Program().gScreenCode = recip::kSingleStageScreenCode;
    appdata::SelectLanguageFiles();

    recip::SingleStageState state;
    recip::ApplySingleStageDefaults(state);
    state.Ref = "AMMONIA";
    state.Seri = "HA";
    state.Cyl = 2;
    const recip::Props props(*velmic.Get());
    state.Pc = static_cast<float>(props.Zpres(state.Ref, state.Tc));
    state.Pe = static_cast<float>(props.Zpres(state.Ref, state.Te));
    recip::CalculateChecks checks;
    checks.mnuValve = {true, false, false};
    checks.mnuOilCoolerType = {true, false, false};
    recip::ReportOptions options;
    options.mnuUnit = 0;
    options.environmentText = recip::Program().gEnvironmentText;
    options.torqueDetail = "off";
    recip::PrepareSingleStageCalculation(state, checks);
    const recip::CalculateOutcome outcome = recip::CalculateSingleStage(props, state, checks, options);
    if (!outcome.computed || !outcome.showResults || !outcome.warnings.empty()) {
        why = "the point did not calculate: " + outcome.warnings;
        return std::nullopt;
    }
    const recip::ResultArray& results = state.SingleStageResultArray;
    const std::optional<double> power =
        appdata::PowerFromKw(kUnit, results.At(recip::SingleStageRow::kShaftPower, 1));
    return state.ModelName + " " +
           appdata::FormatValueForUnit(
               appdata::CapacityFromKcalh(kUnit, results.At(recip::SingleStageRow::kCapacity, 1)), "Off",
               kUnit) +
           " " + kUnit + " " + appdata::FormatValueForUnit(power.value_or(0), "Off", kUnit) + " " + kUnit;
}

// The single-stage screen of halvik as it opens, with the environment and customize files
// the program starts on; then one point, as Enter in an input box calculates it.
std::optional<std::string> HalvikDefaultPoint(automation::ClassLoader& classes, std::string&) {
    screw::UseEngUtilLoader(&classes);
    screw::ScrewState s;
    s.UseClassLoader(&classes);
    s.gCalcKind = 3;
    screw::ReadUnitSpeedFile(s);
    screw::InitCalcDefaults(s);
    screw::CalcPointSingle(s);
    const std::string model = screw::FullModelCode(s, s.gRef, s.gSeriesH, s.gSizeH, s.gVariantH, s.gPortH,
                                                   s.gEconomizer, s.gOilCoolD, s.gOilCoolA, s.gPortLoad);
    return model + " " + screw::FormatResultValue(screw::CapacityToDisplay(kUnit, s.gCapacity), kUnit) + " " +
           kUnit + " " + screw::FormatResultValue(screw::PowerToDisplay(s, kUnit, s.gPower), kUnit) + " " +
           kUnit;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: installed_points <program folder>\n";
        return 2;
    }
    const fs::path folder = fs::absolute(argv[1]);
    appdata::SetProgramFolder(folder);
    int status = 0;
    {
        automation::ClassLoader classes(folder);
        for (const auto& [program, point] :
             {std::pair{"tarvel", &TarvelDefaultPoint}, std::pair{"halvik", &HalvikDefaultPoint}}) {
            std::string why;
            std::optional<std::string> line;
            try {
                line = point(classes, why);
            } catch (const std::exception& e) {
                // A library that cannot be created or a point that fails in the core.
                why = std::string("the point did not calculate: ") + e.what();
            }
            if (line) {
                std::cout << program << " " << *line << "\n";
            } else {
                std::cerr << program << ": " << why << "\n";
                status = 1;
            }
        }
        // The utility objects go before the loader that made them.
        screw::UseEngUtilLoader(nullptr);
    }
    return status;
}
