#include "recip/calc/points/report_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/appdata/formatting.h"
#include "platform/appdata/settings.h"
#include "platform/appdata/units.h"
#include "platform/appdata/words.h"
#include "platform/runtime/checked_math.h"
#include "platform/runtime/number_semantics.h"
#include "recip/calc/catalogue/accessories.h"
#include "recip/calc/catalogue/model_catalogue.h"
#include "recip/calc/catalogue/operating_limits.h"
#include "recip/calc/points/report_texts.h"
#include "recip/shared_layers.h"

namespace verko::recip {
namespace {

// The single-stage and compound reports mask with seven letters, the single-unit
// two-stage report with five.
constexpr std::string_view kMaskSeven = "XXXXXXX";
constexpr std::string_view kMaskFive = "XXXXX";
// A European cell where no oil separator applies.
constexpr std::string_view kNotApplicable = "------";
constexpr std::string_view kCrLf = "\r\n";

// Screen digits of the three writers' limit checks.
constexpr std::int16_t kUnitTwoStageDigit = 1;
constexpr std::int16_t kCompoundDigit = 2;
constexpr std::int16_t kSingleStageDigit = 3;

// How a quantity is converted from its internal unit and which unit its brackets show.
enum class Quantity {
    Capacity,       // kcal/h to gCapacityUnit
    Tons,           // kcal/h to gTonUnit
    Power,          // kW to gPowerUnit
    Temp,           // degC to gTempUnit
    DeltaTemp,      // K to gTempUnit
    Pressure,       // kgf/cm2 to gPressureUnit
    VolumeFlow,     // m3/h to gVolumeFlowUnit
    MassFlow,       // kg/h to gMassFlowUnit
    Percent,        // a load in percent, as it is
    Fraction,       // an efficiency, shown in percent
    Dimensionless,  // unit name "-"
    Torque,         // kgf.m to the torque unit
    Speed,          // rpm, one decimal, no unit name
};

std::string_view WithoutTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The checked unit item decides the unit system; without one it stays.
void ApplyUnitSystem(std::int16_t mnuUnit) {
    if (const std::optional<std::string_view> code = UnitSystemCode(mnuUnit)) App().gUnitSystem = *code;
    SetUnitGlobalsForSystem();
}

struct TorqueUnit {
    std::string name;
    double perKgfm;
};

TorqueUnit TorqueUnitOfSystem() {
    const std::string_view system = WithoutTrailingBlanks(App().gUnitSystem);
    if (system == "SI") return {"N.m", 9.80665};
    if (system == "GI") return {"Kgf.m", 1.0};
    if (system == "FI") return {"lbf.ft", 7.232892184773199};
    // Like every other conversion to a unit it does not know: no value.
    return {"", 0.0};
}

std::string DateText(const ReportOptions& options) {
    const ReportDate d = options.today ? options.today() : LocalToday();
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", d.month, d.day, d.year);
    return text;
}

bool IsEuropeanEdition(const ReportOptions& options) {
    return EditionField(options.environmentText) == "Leur";
}

// 16-bit truth value of a menu's check mark, as the limit checks take it.
std::int16_t Flag(bool checked) {
    return checked ? -1 : 0;
}

// The number of point columns the writer reads: never more than the array holds.
int PointColumns(std::int16_t pointCount, const ResultArray& array) {
    if (pointCount <= 0) return 0;
    return std::min<int>(pointCount, array.Columns());
}

// A cell of the array, or 0 for a row the array does not have.
float Cell(const ResultArray& array, int row, int column) {
    if (row > array.Rows() || column > array.Columns()) return 0.0f;
    return array.At(row, column);
}

// One line of quantities: label, the unit in brackets and one cell per point.
struct Row {
    std::string label;
    std::string unit;
    std::vector<std::string> cells;
    bool masked = false;  // cells replaced by the mask text in a masked column
    bool model = false;   // a model row: its cells emptied in a masked column
    bool value = false;   // cells from the result array, one per point
};

class ReportBuilder {
  public:
    ReportBuilder(int points, std::string_view mask)
        : n_(points), mask_(mask), torque_(TorqueUnitOfSystem()) {}

    int Points() const { return n_; }

    // ---- Cells ----
    std::string BracketUnit(Quantity q) const {
        switch (q) {
            case Quantity::Capacity:
                return App().gCapacityUnit;
            case Quantity::Tons:
                return App().gTonUnit;
            case Quantity::Power:
                return App().gPowerUnit;
            case Quantity::Temp:
            case Quantity::DeltaTemp:
                return App().gTempUnit;
            case Quantity::Pressure:
                return App().gPressureUnit;
            case Quantity::VolumeFlow:
                return App().gVolumeFlowUnit;
            case Quantity::MassFlow:
                return App().gMassFlowUnit;
            case Quantity::Percent:
            case Quantity::Fraction:
                return "%";
            case Quantity::Dimensionless:
                return "-";
            case Quantity::Torque:
                return torque_.name;
            case Quantity::Speed:
                return "Rpm";
        }
        return {};
    }

    std::string CellText(Quantity q, float x) const {
        switch (q) {
            case Quantity::Capacity:
                return Formatted(CapacityFromKcalh(App().gCapacityUnit, x), App().gCapacityUnit);
            case Quantity::Tons:
                return Formatted(CapacityFromKcalh(App().gTonUnit, x), App().gTonUnit);
            case Quantity::Power:
                return Formatted(PowerFromKw(App().gPowerUnit, x).value_or(0.0), App().gPowerUnit);
            case Quantity::Temp:
                return Formatted(TempFromCelsius(App().gTempUnit, x).value_or(0.0f), App().gTempUnit);
            case Quantity::DeltaTemp:
                return Formatted(DeltaTempFromCelsius(App().gTempUnit, x).value_or(0.0f), App().gTempUnit);
            case Quantity::Pressure:
                return Formatted(PressureFromKgfcm2(App().gPressureUnit, x).value_or(0.0),
                                 App().gPressureUnit);
            case Quantity::VolumeFlow:
                return Formatted(VolumeFlowFromCubicMetrePerHour(App().gVolumeFlowUnit, x).value_or(0.0),
                                 App().gVolumeFlowUnit);
            case Quantity::MassFlow:
                return Formatted(MassFlowFromKgh(App().gMassFlowUnit, x).value_or(0.0), App().gMassFlowUnit);
            case Quantity::Percent:
                return Formatted(x, "%");
            case Quantity::Fraction:
                // Held as a single-precision product, as the value it comes from.
                return Formatted(x * 100.0f, "%");
            case Quantity::Dimensionless:
                return Formatted(x, "-");
            case Quantity::Torque:
                return Formatted(static_cast<double>(x) * torque_.perKgfm, torque_.name);
            case Quantity::Speed:
                return SpeedText(x);
        }
        return {};
    }

    // ---- Rows ----
    // A row of array values, one per point.
    Row& Values(std::string label, Quantity q, const ResultArray& array, int sourceRow, bool masked) {
        Row& row = NewRow(std::move(label), q, masked);
        row.value = true;
        for (int k = 0; k < n_; ++k) row.cells[k] = CellText(q, Cell(array, sourceRow, k + 1));
        return row;
    }
    // A row whose cells all hold one setting of the screen.
    Row& Repeated(std::string label, Quantity q, float setting) {
        return RepeatedText(std::move(label), q, CellText(q, setting));
    }
    Row& RepeatedText(std::string label, Quantity q, const std::string& text) {
        Row& row = NewRow(std::move(label), q, false);
        for (std::string& cell : row.cells) cell = text;
        return row;
    }
    // A model row: its cells start empty and collect the checks' letters.
    Row& Model(std::string label, std::string designation) {
        Row& row = NewRow(std::move(label), Quantity::Dimensionless, false);
        row.unit = std::move(designation);
        row.model = true;
        return row;
    }
    // A European row: label, "[-]" and the names.
    Row& Names(std::string label, std::vector<std::string> names) {
        Row& row = NewRow(std::move(label), Quantity::Dimensionless, false);
        row.cells = std::move(names);
        return row;
    }

    // A masked column: the model cells emptied, the masked cells replaced. The column of a
    // point that could not be computed holds no value of that point (a two-stage one holds
    // zeros, conditions nobody entered): every cell from the array shows the mask.
    void MaskColumn(int k, bool pointFailed) {
        for (Row& row : rows_) {
            if (row.model)
                row.cells[k].clear();
            else if (row.masked || (pointFailed && row.value))
                row.cells[k] = mask_;
        }
    }

    // ---- Lines ----
    void Line(std::string_view text) {
        text_ += text;
        text_ += kCrLf;
    }
    void Empty() { text_ += kCrLf; }
    void Emit(const Row& row) {
        text_ += row.label;
        text_ += '\t';
        // A model row shows the designation where a quantity row shows its unit.
        if (!row.model) text_ += '[';
        text_ += row.unit;
        if (!row.model) text_ += ']';
        text_ += JoinWithTabs(row.cells, static_cast<std::int16_t>(row.cells.size()));
        text_ += kCrLf;
    }
    // Label, the unit in brackets and exactly one value, whatever the number of points.
    void SingleValue(std::string_view label, Quantity q, float value) {
        text_ += label;
        text_ += "\t[";
        text_ += BracketUnit(q);
        text_ += "]\t";
        text_ += CellText(q, value);
        text_ += kCrLf;
    }

    // Lines 1 to 7 of every report: marker, caption, version, the empty title block,
    // "<Data>", date and refrigerant.
    void Header(const std::string& marker, const std::string& caption, const ReportOptions& options,
                std::string_view refrigerant) {
        Line(marker);
        Line(caption);
        Line(MainText(156) + "\t" + options.versionText + "\t" + options.versionDate);
        Empty();
        Line("<Data>");
        Line(MainText(103) + "\t" + DateText(options));
        Line(MainText(107) + "\t" + std::string(refrigerant));
    }

    // Volumetric-efficiency factor and shaft-power factor in percent, under their heading,
    // only while the efficiencies are shown and a factor corrects.
    void CorrectionFactors(const ReportOptions& options, float volEffFactor, float powerFactor) {
        if (!options.mnuEv || (volEffFactor == 1.0f && powerFactor == 1.0f)) return;
        Line(MainText(195));
        SingleValue(MainText(154), Quantity::Fraction, volEffFactor);
        SingleValue(MainText(155), Quantity::Fraction, powerFactor);
    }

    // Whether the evaporator gave part of the superheat, and how much.
    void EvaporatorSuperheat(float shEvap) {
        if (shEvap == 0.0f) {
            Line(MainText(177));
        } else {
            Line(MainText(176));
            SingleValue(MainText(121), Quantity::DeltaTemp, shEvap);
        }
    }

    void TorqueBlock(const std::vector<Row*>& torques) {
        Empty();
        Line(SubText(850));
        for (const Row* row : torques) Emit(*row);
    }

    std::string Take() { return std::move(text_); }

  private:
    Row& NewRow(std::string label, Quantity q, bool masked) {
        Row& row = rows_.emplace_back();
        row.label = std::move(label);
        row.unit = BracketUnit(q);
        row.cells.assign(static_cast<std::size_t>(n_), std::string());
        row.masked = masked;
        return row;
    }

    // A value that cannot be shown (not a number) gets the mask text; nothing here throws.
    std::string Formatted(double value, std::string_view unit) const {
        if (!std::isfinite(value)) return std::string(mask_);
        try {
            return FormatValueForUnit(value, "Off", unit);
        } catch (const rt::ArithmeticFault&) {
            return std::string(mask_);
        }
    }

    // One decimal, no trailing zeros, a blank before a value that is not negative.
    std::string SpeedText(float speed) const {
        if (!std::isfinite(speed)) return std::string(mask_);
        const double rounded = RoundToDecimals(1, speed);
        std::string text = rt::Str(rounded);
        // The runtime writes no zero before the point; a speed below 1 rpm keeps it here.
        if (text.size() > 1 && text[1] == '.') text.insert(1, "0");
        return text;
    }

    int n_;
    std::string_view mask_;
    TorqueUnit torque_;
    std::deque<Row> rows_;  // stable addresses: the checks mark cells by reference
    std::string text_;
};

// The oil separator of a gas volume flow: a mass flow (kg/h) times the specific volume
// at the temperature and pressure given. A property the library cannot give counts as
// no flow.
std::string SeparatorFor(const Props& props, std::string_view refrigerant, float massFlow, float t, float p) {
    double volume = 0.0;
    try {
        volume = static_cast<double>(massFlow) * props.Zsvol(refrigerant, t, p);
    } catch (const rt::ArithmeticFault&) {
        volume = 0.0;
    }
    const std::optional<float> flow = rt::CSng(volume);
    return SelectOilSeparator(flow && std::isfinite(*flow) ? *flow : 0.0f);
}

// "------" unless the discharge temperature lies above the reference temperature.
std::string SeparatorCell(const Props& props, std::string_view refrigerant, float massFlow, float td,
                          float reference, float p) {
    if (!(td > reference)) return std::string(kNotApplicable);
    return SeparatorFor(props, refrigerant, massFlow, td, p);
}

// Remark 187: a refrigerant that is not one of the program's own.
bool IsForeignRefrigerant(std::string_view refrigerant) {
    std::int16_t own = 0;
    ClassifyRefrigerant(refrigerant, own);
    return own == 0;
}

// The limit findings collected over all points; -1 until some point makes one.
struct Findings {
    std::int16_t drive = -1;  // belt or power
    // The remarks on the pump, BB and H letters follow the letters the model rows show.
    std::int16_t pump = -1;
    std::int16_t bb = -1;
    std::int16_t highPressureType = -1;
    std::int16_t twelveCylinder = -1;
};

// Whether a model row shows one of `letters` on some point as written: a masked column's
// letter went with its cell and a later letter replaces an earlier one, so a finding alone
// does not mean there is a mark for its remark to explain.
bool ModelRowsShow(std::initializer_list<const Row*> models, std::string_view letters) {
    for (const Row* row : models)
        for (const std::string& cell : row->cells)
            if (cell.find_first_of(letters) != std::string::npos) return true;
    return false;
}

// The end of a column's checks: what they found is kept with the column for the result
// labels; a column outside its limits, or of a point that could not be computed, shows its
// mask unless the protection is released (which shows a failed point's zeros as they are).
void SettleColumn(ReportBuilder& r, ResultArray& array, int k, std::int16_t within,
                  const ReportOptions& options, std::int16_t& resultsWithinLimits) {
    const int column = k + 1;
    const bool pointFailed = array.PointValid(column) != -1;
    if (pointFailed) within = 0;
    array.SetWithinLimits(column, within);
    if (within == -1) return;
    resultsWithinLimits = 0;
    if (!options.mnuProtect) r.MaskColumn(k, pointFailed);
}

// The intermediate-pressure test and the point-valid test of a two-stage column, with the
// column's own point-valid flag. False when the column fails here and the limit checks are
// not run.
bool PassesTwoStagePointTests(std::int16_t pointValid, float pm, float ps, float pd, std::string& warning) {
    if (pointValid != -1) {
        warning += kCrLf;
        warning += MainText(257);
        return false;
    }
    bool passed = true;
    if (pm < ps) {
        warning = MainText(251);
        passed = false;
    }
    if (pm > pd) {
        warning += kCrLf;
        warning += MainText(252);
        passed = false;
    }
    return passed;
}

}  // namespace

bool WriteReportFile(const std::string& text) {
    const std::filesystem::path path = ProgramFile(kReportFileName);
    rt::Reason why;
    if (WriteFileAtomically(path, text, &why)) return true;
    // A failed write leaves a report of an earlier calculation as it was; say which it is.
    std::error_code ec;
    const bool earlier = std::filesystem::is_regular_file(path, ec);
    const std::string name(kReportFileName);
    ReportFileProblem(
        {path,
         InDisplayLanguage(
             "結果ファイル「" + name + "」を書き込めません。" +
                 (earlier ? "前回の結果がそのまま残っています。" : "結果は書き出されませんでした。"),
             "The report file \"" + name + "\" cannot be written; " +
                 (earlier ? "it still holds the previous results." : "no report was written.")) +
             "\n" + path.string() + ": " + ReasonText(why),
         why});
    return false;
}

ReportDate LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// ---- Single stage (frmResin) --------------------------------------------------------------

std::string BuildSingleStageReport(const Props& props, SingleStageState& s, const ReportOptions& options) {
    // Every label of one report from the words files as they were when it began.
    const WordsSnapshot words;
    ApplyUnitSystem(options.mnuUnit);
    const ResultArray& a = s.SingleStageResultArray;
    ReportBuilder r(PointColumns(s.PointCount, a), kMaskSeven);
    const int n = r.Points();

    s.ModelName = BuildModelName(s.Ref, s.Cyl, s.Seri, s.BoosterFlag);
    Row& model = r.Model(MainText(104), s.ModelName);
    Row& capacity = r.Values(MainText(108), Quantity::Capacity, a, 1, true);
    Row& tons = r.Values(MainText(109), Quantity::Tons, a, 1, true);
    Row& power = r.Values(MainText(110), Quantity::Power, a, 2, true);
    Row& speed = r.Values(MainText(113), Quantity::Speed, a, 3, false);
    Row& load = r.Values(MainText(116), Quantity::Percent, a, 4, false);
    Row& tc = r.Values(MainText(119), Quantity::Temp, a, 5, false);
    Row& te = r.Values(MainText(120), Quantity::Temp, a, 6, false);
    Row& sh = r.Repeated(MainText(121), Quantity::DeltaTemp, s.Sh);
    Row& sc = r.Repeated(MainText(124), Quantity::DeltaTemp, s.Sc);
    Row& ts = r.Values(MainText(127), Quantity::Temp, a, 7, false);
    Row& ps = r.Values(MainText(129), Quantity::Pressure, a, 8, false);
    Row& pd = r.Values(MainText(130), Quantity::Pressure, a, 9, false);
    Row& suctionDrop = r.Repeated(MainText(131), Quantity::Pressure, s.SuctionDrop);
    Row& dischargeDrop = r.Repeated(MainText(132), Quantity::Pressure, s.DischargeDrop);
    Row& displacement = r.Values(MainText(133), Quantity::VolumeFlow, a, 10, false);
    Row& td = r.Values(MainText(138), Quantity::Temp, a, 11, true);
    Row& suctionVolume = r.Values(MainText(142), Quantity::VolumeFlow, a, 15, true);
    Row& dischargeVolume = r.Values(MainText(161), Quantity::VolumeFlow, a, 16, true);
    Row& flow = r.Values(MainText(142), Quantity::MassFlow, a, 12, true);
    Row& dischargeFlow = r.Values(MainText(161), Quantity::MassFlow, a, 17, true);
    Row& oilHeat = r.Values(MainText(146), Quantity::Capacity, a, 13, true);
    // Row 18 holds the COP (capacity over shaft power); its label says so.
    Row& cop = r.Values(MainText(165), Quantity::Dimensionless, a, 18, true);
    Row& volEff = r.Values(MainText(150), Quantity::Fraction, a, 14, false);
    std::vector<Row*> torques = {
        &r.Values("To", Quantity::Torque, a, 19, true),  &r.Values("Tb", Quantity::Torque, a, 20, true),
        &r.Values("ToL", Quantity::Torque, a, 21, true), &r.Values("TbL", Quantity::Torque, a, 22, true),
        &r.Values("Tu", Quantity::Torque, a, 23, true),  &r.Values("Tf", Quantity::Torque, a, 24, true)};

    // Checks and masking, column by column. The check starts the warning text afresh, so
    // it ends with the warnings of the last point.
    s.WarningText.clear();
    s.ResultsWithinLimits = -1;
    Findings found;
    for (int k = 0; k < n; ++k) {
        const int column = k + 1;
        std::int16_t within = -1;
        CheckSingleStageLimits(
            props, Flag(options.mnuOutFormProtect), s.Ref, s.Seri, s.Cyl, kSingleStageDigit,
            Cell(a, 3, column), Cell(a, 8, column), Cell(a, 9, column), Cell(a, 11, column),
            Cell(a, 2, column),
            {model.cells[k], speed.cells[k], ps.cells[k], pd.cells[k], td.cells[k], power.cells[k]},
            {within, found.drive, found.pump, found.highPressureType, found.bb, found.twelveCylinder},
            s.WarningText);
        SettleColumn(r, s.SingleStageResultArray, k, within, options, s.ResultsWithinLimits);
    }

    r.Header(BuildTitleMarker(s.VolEffFactor, s.PowerFactor, options.environmentText), MainText(100), options,
             s.Ref);
    for (const Row* row : {&model, &capacity, &tons, &power}) r.Emit(*row);
    r.Empty();
    for (const Row* row : {&speed, &load, &tc, &te, &sh, &sc, &ts, &ps, &pd, &suctionDrop, &dischargeDrop})
        r.Emit(*row);
    r.Empty();
    for (const Row* row :
         {&displacement, &td, &suctionVolume, &dischargeVolume, &flow, &dischargeFlow, &oilHeat})
        r.Emit(*row);

    r.Line("<Remarks>");
    r.Emit(cop);
    if (options.mnuEv) r.Emit(volEff);
    r.CorrectionFactors(options, s.VolEffFactor, s.PowerFactor);
    r.Empty();
    r.EvaporatorSuperheat(s.ShEvap);
    r.Empty();
    // Without the cooler of the series, the line of a repeat calculation says the
    // chosen cooler applies to every point.
    const bool several = n > 1;
    if (s.OilCoolerNeeded != 0 && s.OilCoolerDX != 0)
        r.Line(MainText(178));
    else if (s.OilCoolerNeeded != 0 && s.OilCoolerWater != 0)
        r.Line(MainText(179));
    else if (s.OilCoolerDX != 0)
        r.Line(several ? MainText(197) : MainText(178));
    else if (s.OilCoolerWater != 0)
        r.Line(several ? MainText(198) : MainText(179));
    else
        r.Line(MainText(180));

    if (IsEuropeanEdition(options)) {
        std::vector<std::string> names(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            const int column = k + 1;
            names[k] = SeparatorCell(props, s.Ref, Cell(a, 12, column), Cell(a, 11, column),
                                     Cell(a, 5, column), Cell(a, 9, column));
        }
        r.Emit(r.Names(MainText(157), std::move(names)));
    }
    if (options.torqueDetail == "on") r.TorqueBlock(torques);

    r.Empty();
    if (IsForeignRefrigerant(s.Ref)) r.Line(MainText(187));
    if (ModelRowsShow({&model}, "H")) r.Line(MainText(188));
    if (ModelRowsShow({&model}, "oO")) r.Line(MainText(189));
    if (ModelRowsShow({&model}, "B")) r.Line(MainText(190));
    if (found.drive == 0) r.Line(MainText(191));
    if (s.Cyl == 16) r.Line(MainText(203));
    if (found.twelveCylinder == 0) r.Line(MainText(235));
    if (options.mnuProtect) r.Line(MainText(192));
    if (options.mnuProtect && s.ResultsWithinLimits == 0) r.Line(MainText(193));
    if (options.mnuOutFormProtect) r.Line(MainText(194));
    if (s.Ref == "AMMONIA" && s.Seri == "K" && s.Cyl == 2) r.Line(MainText(205));
    return r.Take();
}

bool WriteSingleStageReport(const Props& props, SingleStageState& state, const ReportOptions& options) {
    return WriteReportFile(BuildSingleStageReport(props, state, options));
}

// ---- Two-stage reports: what both share -----------------------------------------------------

namespace {

// Where a two-stage report finds its quantities in its result array.
struct TwoStageRows {
    int capacity, tc, te, ts, ps, pd, vthHigh, vthLow, tm, tsh, tdHigh, tdLow, pm;
    int flowLow, flowInter, flowHigh, interHeat, evHigh, evLow;
    int suctionVolume, interVolume, dischargeVolume, powerPerCapacity;
    int subcoolHeat, gasCoolHeat, subcoolFlow, gasCoolFlow, sideLoadFlow;
    int subcoolVolume, gasCoolVolume, sideLoadVolume;
};

constexpr TwoStageRows kUnitRows{1,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 33, 34, 35, 37};
constexpr TwoStageRows kCompoundRows{1,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                     25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 38, 39, 40, 43};

// The rows both two-stage reports build the same way from their own array rows.
struct TwoStageCommonRows {
    Row* capacity;
    Row* tons;
    Row* tc;
    Row* te;
    Row* sh;
    Row* shm;
    Row* scm;
    Row* sc;
    Row* ts;
    Row* ps;
    Row* pd;
    Row* suctionDrop;
    Row* dischargeDrop;
    Row* vthHigh;
    Row* vthLow;
    Row* tm;
    Row* tsh;
    Row* tdHigh;
    Row* tdLow;
    Row* pm;
    Row* dischargeVolume;
    Row* interVolume;
    Row* suctionVolume;
    Row* flowHigh;
    Row* flowInter;
    Row* flowLow;
    Row* interHeat;
    Row* powerPerCapacity;
    Row* evHigh;
    Row* evLow;
    Row* subcoolVolume;
    Row* subcoolFlow;
    Row* subcoolHeat;
    Row* gasCoolVolume;
    Row* gasCoolFlow;
    Row* gasCoolHeat;
    Row* sideLoadVolume;
    Row* sideLoadFlow;
};

TwoStageCommonRows BuildCommonRows(ReportBuilder& r, const TwoStageStateBase& s, const ResultArray& a,
                                   const TwoStageRows& at, const ReportOptions& options) {
    TwoStageCommonRows c{};
    c.capacity = &r.Values(MainText(108), Quantity::Capacity, a, at.capacity, true);
    c.tons = &r.Values(MainText(109), Quantity::Tons, a, at.capacity, true);
    c.tc = &r.Values(MainText(119), Quantity::Temp, a, at.tc, false);
    c.te = &r.Values(MainText(120), Quantity::Temp, a, at.te, false);
    c.sh = &r.Repeated(MainText(122), Quantity::DeltaTemp, s.Sh);
    c.shm = (options.mnuIntCooler || options.mnuGasCooler)
                ? &r.Repeated(MainText(123), Quantity::DeltaTemp, s.Shm)
                : &r.RepeatedText(MainText(123), Quantity::DeltaTemp, "-");
    c.scm = options.mnuIntCooler ? &r.Repeated(MainText(125), Quantity::DeltaTemp, s.Scm)
                                 : &r.RepeatedText(MainText(125), Quantity::DeltaTemp, "-");
    c.sc = &r.Repeated(MainText(124), Quantity::DeltaTemp, s.Sc);
    c.ts = &r.Values(MainText(128), Quantity::Temp, a, at.ts, false);
    c.ps = &r.Values(MainText(129), Quantity::Pressure, a, at.ps, false);
    c.pd = &r.Values(MainText(130), Quantity::Pressure, a, at.pd, false);
    c.suctionDrop = &r.Repeated(MainText(131), Quantity::Pressure, s.SuctionDrop);
    c.dischargeDrop = &r.Repeated(MainText(132), Quantity::Pressure, s.DischargeDrop);
    c.vthHigh = &r.Values(MainText(134), Quantity::VolumeFlow, a, at.vthHigh, false);
    c.vthLow = &r.Values(MainText(135), Quantity::VolumeFlow, a, at.vthLow, false);
    c.tm = &r.Values(MainText(136), Quantity::Temp, a, at.tm, true);
    c.tsh = &r.Values(MainText(137), Quantity::Temp, a, at.tsh, true);
    c.tdHigh = &r.Values(MainText(139), Quantity::Temp, a, at.tdHigh, true);
    c.tdLow = &r.Values(MainText(140), Quantity::Temp, a, at.tdLow, true);
    // Pm comes out of the iteration like Tm: a result, masked with the results.
    c.pm = &r.Values(MainText(141), Quantity::Pressure, a, at.pm, true);
    c.dischargeVolume = &r.Values(MainText(143), Quantity::VolumeFlow, a, at.dischargeVolume, true);
    c.interVolume = &r.Values(MainText(144), Quantity::VolumeFlow, a, at.interVolume, true);
    c.suctionVolume = &r.Values(MainText(145), Quantity::VolumeFlow, a, at.suctionVolume, true);
    c.flowHigh = &r.Values(MainText(143), Quantity::MassFlow, a, at.flowHigh, true);
    c.flowInter = &r.Values(MainText(144), Quantity::MassFlow, a, at.flowInter, true);
    c.flowLow = &r.Values(MainText(145), Quantity::MassFlow, a, at.flowLow, true);
    c.interHeat = &r.Values(MainText(149), Quantity::Capacity, a, at.interHeat, true);
    // Total shaft power over the capacity in kW; the label names it so.
    c.powerPerCapacity = &r.Values(MainText(162), Quantity::Dimensionless, a, at.powerPerCapacity, true);
    c.evHigh = &r.Values(MainText(151), Quantity::Fraction, a, at.evHigh, false);
    c.evLow = &r.Values(MainText(152), Quantity::Fraction, a, at.evLow, false);
    c.subcoolVolume = &r.Values(MainText(163), Quantity::VolumeFlow, a, at.subcoolVolume, true);
    c.subcoolFlow = &r.Values(MainText(163), Quantity::MassFlow, a, at.subcoolFlow, true);
    c.subcoolHeat = &r.Values(MainText(164), Quantity::Capacity, a, at.subcoolHeat, true);
    c.gasCoolVolume = &r.Values(MainText(163), Quantity::VolumeFlow, a, at.gasCoolVolume, true);
    c.gasCoolFlow = &r.Values(MainText(163), Quantity::MassFlow, a, at.gasCoolFlow, true);
    c.gasCoolHeat = &r.Values(MainText(164), Quantity::Capacity, a, at.gasCoolHeat, true);
    c.sideLoadVolume = &r.Values(MainText(163), Quantity::VolumeFlow, a, at.sideLoadVolume, true);
    c.sideLoadFlow = &r.Values(MainText(163), Quantity::MassFlow, a, at.sideLoadFlow, true);
    return c;
}

// The rows of the temperatures, pressures and settings after the speed and load rows.
void EmitConditions(ReportBuilder& r, const TwoStageCommonRows& c) {
    for (const Row* row :
         {c.tc, c.te, c.sh, c.shm, c.scm, c.sc, c.ts, c.ps, c.pd, c.suctionDrop, c.dischargeDrop})
        r.Emit(*row);
}

// The displacements to the mass flows, ahead of the oil-cooler heat rows.
void EmitIntermediateStage(ReportBuilder& r, const TwoStageCommonRows& c) {
    for (const Row* row : {c.vthHigh, c.vthLow, c.tm, c.tsh, c.tdHigh, c.tdLow, c.pm, c.dischargeVolume,
                           c.interVolume, c.suctionVolume, c.flowHigh, c.flowInter, c.flowLow})
        r.Emit(*row);
}

// After "<Remarks>": the shaft power per capacity, the efficiencies and factors, and the
// evaporator superheat, up to the empty line before the oil-cooler lines.
void EmitRemarkRows(ReportBuilder& r, const TwoStageCommonRows& c, const TwoStageStateBase& s,
                    const ReportOptions& options) {
    r.Line("<Remarks>");
    r.Emit(*c.powerPerCapacity);
    if (options.mnuEv) {
        r.Emit(*c.evHigh);
        r.Emit(*c.evLow);
    }
    r.CorrectionFactors(options, s.VolEffFactor, s.PowerFactor);
    r.Empty();
    r.EvaporatorSuperheat(s.ShEvap);
    r.Empty();
}

// Intercooler, gas cooler, the European intercooler row and the side load.
void EmitCoolerBlocks(ReportBuilder& r, const TwoStageCommonRows& c, const TwoStageStateBase& s,
                      const ReportOptions& options, const std::vector<std::string>& intercoolerNames) {
    r.Empty();
    if (options.mnuIntCooler) {
        r.Line(MainText(170));
        for (const Row* row : {c.subcoolVolume, c.subcoolFlow, c.subcoolHeat}) r.Emit(*row);
    } else {
        r.Line(MainText(171));
    }
    if (options.mnuGasCooler) {
        r.Line(MainText(172));
        for (const Row* row : {c.gasCoolVolume, c.gasCoolFlow, c.gasCoolHeat}) r.Emit(*row);
    } else {
        r.Line(MainText(173));
    }
    if (options.mnuIntCooler && IsEuropeanEdition(options)) r.Emit(r.Names(MainText(160), intercoolerNames));
    r.Empty();
    if (s.SideLoad == 0.0f) {
        r.Line(MainText(175));
    } else {
        r.Line(MainText(174));
        r.Emit(*c.sideLoadVolume);
        r.Emit(*c.sideLoadFlow);
        r.SingleValue(MainText(153), Quantity::Capacity, s.SideLoad);
    }
}

// The oil separators of both stages (edition "Leur"): the low stage against Tm, the high
// stage against Tc.
void EmitSeparatorRows(ReportBuilder& r, const Props& props, const TwoStageStateBase& s, const ResultArray& a,
                       const TwoStageRows& at) {
    const int n = r.Points();
    std::vector<std::string> low(static_cast<std::size_t>(n)), high(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const int column = k + 1;
        low[k] = SeparatorCell(props, s.Ref, Cell(a, at.flowLow, column), Cell(a, at.tdLow, column),
                               Cell(a, at.tm, column), Cell(a, at.pm, column));
        high[k] = SeparatorCell(props, s.Ref, Cell(a, at.flowHigh, column), Cell(a, at.tdHigh, column),
                                Cell(a, at.tc, column), Cell(a, at.pd, column));
    }
    r.Empty();
    r.Emit(r.Names(MainText(158), std::move(low)));
    r.Emit(r.Names(MainText(159), std::move(high)));
}

std::vector<std::string> IntercoolerNames(int n, std::string_view refrigerant, std::string_view series,
                                          std::int16_t cylinders, const ResultArray& a,
                                          const TwoStageRows& at, int speedRow) {
    std::vector<std::string> names(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const int column = k + 1;
        names[k] =
            SelectIntercooler(refrigerant, series, cylinders, Cell(a, at.tm, column), Cell(a, at.tc, column),
                              Cell(a, speedRow, column), Cell(a, at.te, column));
    }
    return names;
}

}  // namespace

// ---- Single-unit two-stage (frmReCom) ----------------------------------------------------------

std::string BuildUnitTwoStageReport(const Props& props, UnitTwoStageState& s, const ReportOptions& options) {
    // Every label of one report from the words files as they were when it began.
    const WordsSnapshot words;
    ApplyUnitSystem(options.mnuUnit);
    const ResultArray& a = s.UnitTwoStageResultArray;
    const TwoStageRows& at = kUnitRows;
    ReportBuilder r(PointColumns(s.PointCount, a), kMaskFive);
    const int n = r.Points();

    s.ModelName = BuildModelName(s.Ref, s.Cyl, s.Seri, 0);
    Row& model = r.Model(MainText(104), s.ModelName);
    const TwoStageCommonRows c = BuildCommonRows(r, s, a, at, options);
    Row& power = r.Values(MainText(110), Quantity::Power, a, 2, true);
    Row& speed = r.Values(MainText(113), Quantity::Speed, a, 3, false);
    Row& load = r.Values(MainText(116), Quantity::Percent, a, 4, false);
    Row& oilHeat = r.Values(MainText(146), Quantity::Capacity, a, 20, true);
    Row& oilVolume = r.Values(MainText(163), Quantity::VolumeFlow, a, 36, true);
    Row& oilFlow = r.Values(MainText(163), Quantity::MassFlow, a, 32, true);
    std::vector<Row*> torques = {
        &r.Values("To", Quantity::Torque, a, 38, true),  &r.Values("Tb", Quantity::Torque, a, 39, true),
        &r.Values("ToL", Quantity::Torque, a, 40, true), &r.Values("TbL", Quantity::Torque, a, 41, true),
        &r.Values("Tu", Quantity::Torque, a, 42, true),  &r.Values("Tf", Quantity::Torque, a, 43, true)};

    s.WarningText.clear();
    s.ResultsWithinLimits = -1;
    Findings found;
    for (int k = 0; k < n; ++k) {
        const int column = k + 1;
        std::int16_t within = -1;
        if (PassesTwoStagePointTests(a.PointValid(column), Cell(a, at.pm, column), Cell(a, at.ps, column),
                                     Cell(a, at.pd, column), s.WarningText)) {
            CheckTwoStageLimits(props, Flag(options.mnuOutFormProtect), s.Ref, s.Seri, s.Cyl,
                                kUnitTwoStageDigit, Cell(a, at.te, column), Cell(a, 3, column),
                                Cell(a, at.ps, column), Cell(a, at.pm, column), Cell(a, at.pd, column),
                                Cell(a, at.tdHigh, column), Cell(a, at.tdLow, column), Cell(a, 2, column),
                                {model.cells[k], speed.cells[k], c.ps->cells[k], c.pm->cells[k],
                                 c.pd->cells[k], c.tdHigh->cells[k], c.tdLow->cells[k], power.cells[k]},
                                {within, found.drive, found.pump, found.highPressureType}, s.WarningText);
        } else {
            within = 0;
        }
        SettleColumn(r, s.UnitTwoStageResultArray, k, within, options, s.ResultsWithinLimits);
    }

    r.Header(BuildTitleMarker(s.VolEffFactor, s.PowerFactor, options.environmentText), MainText(101), options,
             s.Ref);
    for (const Row* row : {&model, c.capacity, c.tons, &power}) r.Emit(*row);
    r.Empty();
    r.Emit(speed);
    r.Emit(load);
    EmitConditions(r, c);
    r.Empty();
    EmitIntermediateStage(r, c);
    r.Emit(oilHeat);
    r.Emit(*c.interHeat);

    EmitRemarkRows(r, c, s, options);
    if (s.OilCoolerDX != 0) {
        r.Line(MainText(178));
        r.Emit(oilVolume);
        r.Emit(oilFlow);
    } else if (s.OilCoolerWater != 0) {
        r.Line(MainText(179));
    } else {
        r.Line(MainText(180));
    }
    EmitCoolerBlocks(r, c, s, options, IntercoolerNames(n, s.Ref, s.Seri, s.Cyl, a, at, 3));
    if (IsEuropeanEdition(options)) EmitSeparatorRows(r, props, s, a, at);
    if (options.torqueDetail == "on") r.TorqueBlock(torques);

    r.Empty();
    if (IsForeignRefrigerant(s.Ref)) r.Line(MainText(187));
    if (ModelRowsShow({&model}, "H")) r.Line(MainText(188));
    if (ModelRowsShow({&model}, "oO")) r.Line(MainText(189));
    if (found.drive == 0) r.Line(MainText(191));
    if (options.mnuProtect) r.Line(MainText(192));
    if (options.mnuProtect && s.ResultsWithinLimits == 0) r.Line(MainText(193));
    if (options.mnuOutFormProtect) r.Line(MainText(194));
    return r.Take();
}

bool WriteUnitTwoStageReport(const Props& props, UnitTwoStageState& state, const ReportOptions& options) {
    return WriteReportFile(BuildUnitTwoStageReport(props, state, options));
}

// ---- Compound two-stage (frmReSepa) -------------------------------------------------------------

std::string BuildCompoundTwoStageReport(const Props& props, CompoundState& s, const ReportOptions& options) {
    // Every label of one report from the words files as they were when it began.
    const WordsSnapshot words;
    ApplyUnitSystem(options.mnuUnit);
    const ResultArray& a = s.CompoundResultArray;
    const TwoStageRows& at = kCompoundRows;
    ReportBuilder r(PointColumns(s.PointCount, a), kMaskSeven);
    const int n = r.Points();

    s.ModelNameHigh = BuildModelName(s.Ref, s.CylHigh, s.SeriHigh, 0);
    s.ModelNameLow = BuildModelName(s.Ref, s.CylLow, s.SeriLow, s.BoosterFlag);
    Row& modelHigh = r.Model(MainText(105), s.ModelNameHigh);
    Row& modelLow = r.Model(MainText(106), s.ModelNameLow);
    const TwoStageCommonRows c = BuildCommonRows(r, s, a, at, options);
    Row& powerHigh = r.Values(MainText(111), Quantity::Power, a, 2, true);
    Row& powerLow = r.Values(MainText(112), Quantity::Power, a, 3, true);
    Row& speedHigh = r.Values(MainText(114), Quantity::Speed, a, 4, false);
    Row& speedLow = r.Values(MainText(115), Quantity::Speed, a, 5, false);
    Row& loadHigh = r.Values(MainText(117), Quantity::Percent, a, 6, false);
    Row& loadLow = r.Values(MainText(118), Quantity::Percent, a, 7, false);
    Row& oilHeatHigh = r.Values(MainText(147), Quantity::Capacity, a, 23, true);
    Row& oilHeatLow = r.Values(MainText(148), Quantity::Capacity, a, 24, true);
    Row& oilVolumeHigh = r.Values(MainText(163), Quantity::VolumeFlow, a, 41, true);
    Row& oilFlowHigh = r.Values(MainText(163), Quantity::MassFlow, a, 36, true);
    Row& oilVolumeLow = r.Values(MainText(163), Quantity::VolumeFlow, a, 42, true);
    Row& oilFlowLow = r.Values(MainText(163), Quantity::MassFlow, a, 37, true);

    s.WarningText.clear();
    s.ResultsWithinLimits = -1;
    Findings found;
    const std::int16_t outFormProtect = Flag(options.mnuOutFormProtect);
    for (int k = 0; k < n; ++k) {
        const int column = k + 1;
        std::int16_t within = -1;
        if (PassesTwoStagePointTests(a.PointValid(column), Cell(a, at.pm, column), Cell(a, at.ps, column),
                                     Cell(a, at.pd, column), s.WarningText)) {
            // Each machine is a single-stage machine between its own pressures; both share
            // the column's flag, and the intermediate-pressure cell collects the marks of both.
            std::string high, low;
            CheckSingleStageLimits(
                props, outFormProtect, s.Ref, s.SeriHigh, s.CylHigh, kCompoundDigit, Cell(a, 4, column),
                Cell(a, at.pm, column), Cell(a, at.pd, column), Cell(a, at.tdHigh, column),
                Cell(a, 2, column),
                {modelHigh.cells[k], speedHigh.cells[k], c.pm->cells[k], c.pd->cells[k], c.tdHigh->cells[k],
                 powerHigh.cells[k]},
                {within, found.drive, found.pump, found.highPressureType, found.bb, found.twelveCylinder},
                high);
            CheckSingleStageLimits(
                props, outFormProtect, s.Ref, s.SeriLow, s.CylLow, kCompoundDigit, Cell(a, 5, column),
                Cell(a, at.ps, column), Cell(a, at.pm, column), Cell(a, at.tdLow, column), Cell(a, 3, column),
                {modelLow.cells[k], speedLow.cells[k], c.ps->cells[k], c.pm->cells[k], c.tdLow->cells[k],
                 powerLow.cells[k]},
                {within, found.drive, found.pump, found.highPressureType, found.bb, found.twelveCylinder},
                low);
            if (!high.empty()) s.WarningText += std::string(kCrLf) + MainText(221) + high;
            if (!low.empty()) s.WarningText += std::string(kCrLf) + MainText(220) + low;
        } else {
            within = 0;
        }
        SettleColumn(r, s.CompoundResultArray, k, within, options, s.ResultsWithinLimits);
    }

    r.Header(BuildTitleMarker(s.VolEffFactor, s.PowerFactor, options.environmentText), MainText(102), options,
             s.Ref);
    for (const Row* row : {&modelHigh, &modelLow, c.capacity, c.tons, &powerHigh, &powerLow}) r.Emit(*row);
    r.Empty();
    for (const Row* row : {&speedHigh, &speedLow, &loadHigh, &loadLow}) r.Emit(*row);
    EmitConditions(r, c);
    r.Empty();
    EmitIntermediateStage(r, c);
    r.Emit(oilHeatHigh);
    r.Emit(oilHeatLow);
    r.Emit(*c.interHeat);

    EmitRemarkRows(r, c, s, options);
    const bool several = n > 1;
    // High-stage machine, then the low-stage machine without an empty line between.
    if (s.OilCoolerDXHigh != 0) {
        r.Line(s.OilCoolerNeededHigh == 0 && several ? MainText(201) : MainText(181));
        r.Emit(oilVolumeHigh);
        r.Emit(oilFlowHigh);
    } else if (s.OilCoolerWaterHigh != 0) {
        r.Line(s.OilCoolerNeededHigh == 0 && several ? MainText(202) : MainText(182));
    } else {
        r.Line(MainText(183));
    }
    if (s.OilCoolerDXLow != 0) {
        r.Line(s.OilCoolerNeededLow == 0 && several ? MainText(199) : MainText(184));
        r.Emit(oilVolumeLow);
        r.Emit(oilFlowLow);
    } else if (s.OilCoolerWaterLow != 0) {
        r.Line(s.OilCoolerNeededLow == 0 && several ? MainText(200) : MainText(185));
    } else {
        r.Line(MainText(186));
    }
    EmitCoolerBlocks(r, c, s, options, IntercoolerNames(n, s.Ref, s.SeriLow, s.CylLow, a, at, 5));
    if (IsEuropeanEdition(options)) EmitSeparatorRows(r, props, s, a, at);

    r.Empty();
    if (IsForeignRefrigerant(s.Ref)) r.Line(MainText(187));
    if (ModelRowsShow({&modelHigh, &modelLow}, "H")) r.Line(MainText(188));
    if (ModelRowsShow({&modelHigh, &modelLow}, "oO")) r.Line(MainText(189));
    if (ModelRowsShow({&modelHigh, &modelLow}, "B")) r.Line(MainText(190));
    if (found.drive == 0) r.Line(MainText(191));
    if (s.CylHigh == 16 || s.CylLow == 16) r.Line(MainText(203));
    if (found.twelveCylinder == 0) r.Line(MainText(196));
    if (options.mnuProtect) r.Line(MainText(192));
    if (options.mnuProtect && s.ResultsWithinLimits == 0) r.Line(MainText(193));
    if (options.mnuOutFormProtect) r.Line(MainText(194));
    return r.Take();
}

bool WriteCompoundTwoStageReport(const Props& props, CompoundState& state, const ReportOptions& options) {
    return WriteReportFile(BuildCompoundTwoStageReport(props, state, options));
}

}  // namespace verko::recip
