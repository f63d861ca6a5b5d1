/*
 * Builds the result table of a calculation as text: lines joined by CR LF, each with a name, a
 * unit and one cell per point, parted by tabs. gCalcKind selects the list of rows; a row builder
 * combines a language item, a row of gResultArray, a unit conversion and a mark rule, and
 * QuantityRow turns these into cells. Marking a cell can also set the shared gWarnMark, which a
 * caption near the end of the table reads, so the main rows must be built before the optional
 * ones. The finished text is returned or written to the result file.
 */
#include "screw/calc/result_table.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/appdata/settings.h"
#include "platform/appdata/words.h"
#include "platform/runtime/atomic_file.h"
#include "screw/calc/engutil_objects.h"
#include "screw/calc/formatting.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/rilo_calls.h"
#include "screw/calc/units.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Selectors of the row builders: which check and mark rule a row follows.
enum class RowKind {
    kCapacity,          // the main capacity row
    kOther,             // no special rule
    kIntermediate,      // values at the intermediate port or of the economizer
    kSinglePortOption,  // economizer, side-load and direct-expansion rows of the single-stage table
    kMethod3,           // the rows of oil-cooling method 3 (liquid injection)
    kStandard,          // a per-cent row of a fraction
    kSpecial,           // a per-cent row of a correction factor, shown as its deviation
    kCondensing,
    kEvaporating,
    kSuction,
    kDischarge,
    kOil,
    kInjectionHigh,  // oil flow to injection of the single or high stage
    kInjectionLow,   // oil flow to injection of the low stage
    kOilPart,        // the other oil flows ("Jor", "Fsi", "Tptb", "Main", "Side", totals)
};

// Besides gEnvLine this also cuts the model keys into port letter and size. A key that is too
// short gives an empty text and no exception; the over-compression check then finds no port
// letter.
std::string_view Field(std::string_view line, std::size_t column, std::size_t length) {
    if (line.size() <= column - 1) return {};
    return line.substr(column - 1, length);
}

// A prefix test, so longer size texts that begin with "400" count as well. These sizes get three
// separate oil rows where the others get one.
bool StartsWith400(std::string_view size) {
    return size.starts_with("400");
}

bool SeriesWithInjectionRow(std::string_view series) {
    return series == "TDZ" || series == "PN/R" || series == "RW" || series == "V";
}

// Month first, then day and year, with leading zeros for month and day.
std::string DateText(const ResultDate& d) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", d.month, d.day, d.year);
    return text;
}

// localtime_r fills the struct given to it, not the static one that localtime shares between its
// callers. The struct counts years from 1900 and months from 0, hence the two corrections.
ResultDate LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// One cell while its row is built: the value in the display unit and its marks.
struct Cell {
    // A dash wins over everything else: when `dash` is set, neither the value nor the star is
    // written.
    double value = 0;
    bool star = false;
    bool dash = false;
};

// Keeps references to the state, the table text and the checks, so it must not outlive them; the
// public build functions use it as a temporary within one statement. Rows are appended, so text
// already in the table stays and the new rows follow it.
class TableBuilder {
  public:
    // A context without checks falls back to the program's own. The clock is copied and may be
    // empty; DateRow then asks the system for the day.
    TableBuilder(ScrewState& s, std::string& table, const ResultTableContext& context)
        : s_(s),
          table_(table),
          checks_(context.checks ? *context.checks : ProgramRowChecks()),
          today_(context.today) {}

    void BuildSingle();
    void BuildCompound1();
    void BuildCompound2();

  private:
    // ---- Marks ----
    bool OutputProtectOn() const { return s_.gOutputProtect == -1; }
    // For a value beyond its limit: gWarnMark is set even while output protection is off, and only
    // the "*" depends on the protection. Star, in contrast, marks the cell and leaves gWarnMark
    // alone.
    void Flag(Cell& c) {
        s_.gWarnMark = -1;
        if (OutputProtectOn()) c.star = true;
    }
    void Star(Cell& c) const {
        if (OutputProtectOn()) c.star = true;
    }
    // Tests the converted value before it is rounded for display. Zero and NaN stay unmarked.
    void MarkIfNegative(Cell& c) {
        if (c.value < 0) Flag(c);
    }
    // Liquid injection that cannot reach its oil temperature at this point.
    void Method3Dash(int point, Cell& c) const {
        // Row 10 holds the condensing temperature and row 38 the difference shown with method 3.
        // With 40 and 10 the sum is 50, so a stored temperature of 48 in row 23 gives a dash,
        // while 50 still shows the number.
        if (OutputProtectOn() && Stored(23, point) < Stored(10, point) + Stored(38, point)) c.dash = true;
    }

    double Stored(int row, int point) const { return s_.gResultArray.Value(row, point); }
    bool IsR134a() const { return s_.gRef == "R134a"; }
    bool JapaneseDisplay() const { return Field(s_.gEnvLine, 6, 4) == "Wjpn"; }
    bool RegionJapan() const { return Field(s_.gEnvLine, 11, 4) == "Pjpn"; }
    bool InHouseUser() const { return Field(s_.gEnvLine, 16, 4) == "Uvrk"; }
    bool TwoStage() const { return s_.gCalcKind == 1 || s_.gCalcKind == 2; }

    // The line break goes before a row and not after it, so the table never ends in one. Even an
    // empty row leaves two tabs, so the table is no longer empty once a first row is in and each
    // later row gets its break.
    void Append(std::string_view name, std::string_view unit, std::string_view cells) {
        if (!table_.empty()) table_ += kCrLf;
        table_ += name;
        table_ += '\t';
        table_ += unit;
        table_ += '\t';
        table_ += cells;
    }

    // The common steps of a quantity row: label, unit, and one cell a point, converted by
    // `convert` (unit, stored value) and marked by `rule` (point, stored value, cell).
    template <typename Convert, typename Rule>
    void QuantityRow(std::int16_t item, int row, std::string_view kind, Convert convert, Rule rule) {
        // `unit` is the bare text by which conversion and formatting choose their rule; `label` is
        // the bracketed form that goes into the table. Swapping them would hand "[...]" to the
        // converters.
        std::string unit;
        std::string label;
        QuantityUnit(s_, kind, unit, label);
        std::string cells;
        for (int point = 1; point <= s_.gPointNo; ++point) {
            const double stored = Stored(row, point);
            // The rule runs after the conversion and sees both values: limits are checked on the
            // stored one, in its internal unit, so the display unit has no influence on them.
            Cell c{convert(unit, stored)};
            rule(point, stored, c);
            cells += '\t';
            cells += c.dash ? DashCell() : FormatResultValue(c.value, unit) + (c.star ? "*" : "");
        }
        // Each cell brings its own leading tab, and Append writes one after the unit. Dropping the
        // first avoids an empty column: "\ta\tb" becomes "a\tb". Without points the row keeps its
        // name and unit and has no cells.
        Append(ItemText(s_, item), label, DropFirstChar(cells));
    }

    static auto NoRule() {
        return [](int, double, Cell&) {};
    }
    static auto AsIs() {
        return [](std::string_view, double v) { return v; };
    }
    // With `deviation` a factor of 1.05 goes into RatioToPercent as 0.05, and an unchanged factor
    // of 1 as 0. The subtraction is done in double before the value is narrowed to float, which
    // keeps more digits of a small deviation.
    static auto Percent(bool deviation) {
        return [deviation](std::string_view, double v) {
            return static_cast<double>(
                Convert(&engutil::_UnitConv::RatioToPercent, static_cast<float>(deviation ? v - 1 : v)));
        };
    }

    // ---- Quantity rows ----
    void DimensionlessRow(std::int16_t n, int r) { QuantityRow(n, r, "DimLess", AsIs(), NoRule()); }
    void PressureRow(std::int16_t n, int r) { QuantityRow(n, r, "Pres", PressureToDisplay, NoRule()); }
    void TemperatureRow(std::int16_t n, int r) { QuantityRow(n, r, "Temp", TempToDisplay, NoRule()); }
    void DensityRow(std::int16_t n, int r) { QuantityRow(n, r, "Density", DensityToDisplay, NoRule()); }
    void SpecHeatRow(std::int16_t n, int r) { QuantityRow(n, r, "SpecHT", SpecHeatToDisplay, NoRule()); }
    void IndicatorRow(std::int16_t n, int r) { QuantityRow(n, r, "Indi", Percent(false), NoRule()); }
    // Fixed to item 65 and result row 50, without a mark rule; the port option sections and the
    // two-stage tables share it.
    void TemperatureRowMarked() { QuantityRow(65, 50, "Temp", TempToDisplay, NoRule()); }
    void PercentRow(std::int16_t n, int r, RowKind kind) {
        QuantityRow(n, r, "Percent", Percent(kind == RowKind::kSpecial), NoRule());
    }

    // "JRt" or "TR" serves as quantity kind and unit at once, since QuantityUnit passes both
    // through unchanged. With R134a every point is flagged whatever its value, so a single point
    // is enough to set gWarnMark.
    void CapacityRow(std::string_view tonUnit) {
        QuantityRow(11, 5, tonUnit, CapacityToDisplay, [this](int, double, Cell& c) {
            if (IsR134a()) {
                Flag(c);
            } else {
                MarkIfNegative(c);
            }
        });
    }

    // The R134a flag belongs to the capacity row alone. Port option rows of the single-stage table
    // stay unmarked even below 0; the other kinds mark negative values.
    void HeatRow(std::int16_t n, int r, RowKind kind) {
        QuantityRow(n, r, "Heat", CapacityToDisplay, [this, kind](int, double, Cell& c) {
            if (kind == RowKind::kCapacity && IsR134a()) {
                Flag(c);
            } else if (kind != RowKind::kSinglePortOption) {
                MarkIfNegative(c);
            }
        });
    }

    void VolumeFlowRow(std::int16_t n, int r) {
        QuantityRow(n, r, "Volu", VolumeFlowToDisplay, [this](int, double, Cell& c) { MarkIfNegative(c); });
    }

    // Row 25, the suction mass flow, is the denominator of both ratio checks. A port flow of 320
    // against 1000 is 0.32 and is flagged by the 0.3 limit; a method 3 flow is flagged above 200.
    // Rows of these two kinds are not tested for negative values.
    void MassFlowRow(std::int16_t n, int r, RowKind kind) {
        QuantityRow(n, r, "Weight", MassFlowToDisplay, [this, kind](int point, double stored, Cell& c) {
            std::string flag;
            if (kind == RowKind::kSinglePortOption) {
                checks_.CheckRatioAbove30(s_, stored, Stored(25, point), flag);
                if (flag == "Y") Flag(c);
            } else if (kind == RowKind::kMethod3) {
                checks_.CheckRatioAbove20(s_, stored, Stored(25, point), flag);
                if (flag == "Y") Flag(c);
                // Placed after the ratio check, so a point over the limit still sets gWarnMark
                // when its cell turns into a dash.
                Method3Dash(point, c);
            } else {
                MarkIfNegative(c);
            }
        });
    }

    // Stopped injection is a setting of the whole calculation, so it turns the complete row into
    // dashes, with or without output protection. The method 3 dash is decided for each point and
    // needs the protection on.
    void OilFlowRow(std::int16_t n, int r, RowKind kind) {
        QuantityRow(n, r, "OilMass", LiquidFlowToDisplay, [this, kind](int point, double, Cell& c) {
            if (kind == RowKind::kInjectionHigh && s_.gStopInjH == -1) c.dash = true;
            if (kind == RowKind::kInjectionLow && s_.gStopInjL == -1) c.dash = true;
            if (kind == RowKind::kMethod3) Method3Dash(point, c);
        });
    }

    // Differences have their own conversion, since the zero offset between temperature scales must
    // not be applied to them. Without an economizer ("N") the intermediate rows stay in the table
    // but show dashes, so the rows below keep their places.
    void TempDiffRow(std::int16_t n, int r, RowKind kind) {
        QuantityRow(n, r, "Temp", TempDiffToDisplay, [this, kind](int point, double, Cell& c) {
            if (kind == RowKind::kIntermediate && s_.gEconomizer == "N") c.dash = true;
            if (kind == RowKind::kMethod3) Method3Dash(point, c);
        });
    }

    void TemperatureCheckRow(const std::string& size) {
        QuantityRow(28, 15, "Temp", TempToDisplay, [this, &size](int, double stored, Cell& c) {
            if (!OutputProtectOn()) return;
            std::string flag;
            // The check works on a copy, so a value pulled to the limit does not reach the table:
            // the cell shows the stored temperature, at most with a star.
            double toil = stored;
            Rilo2Calls(s_).O_KY_KK(s_.gInputProtect, size, flag, toil);
            if (flag == "RCharc") Star(c);
        });
    }

    // There is no early return for output protection here, because a "Y" must set gWarnMark even
    // while stars are off.
    void TemperatureOptionRow(std::int16_t n, int r, const std::string& series, const std::string& size) {
        QuantityRow(n, r, "Temp", TempToDisplay, [this, &series, &size](int, double stored, Cell& c) {
            if (Rilo2Calls(s_).O_T(stored, series, size) == "Y") Flag(c);
        });
    }

    // With output protection off the check is not run at all, since its answer is used only for
    // the star. `t` is a copy that the check may pull to the limit; the cell was converted from
    // the stored value before.
    void CondEvapTemperatureRow(std::int16_t n, int r, RowKind kind, const std::string& series,
                                const std::string& size, const std::string& refrigerant) {
        QuantityRow(n, r, "Temp", TempToDisplay, [&, kind](int, double stored, Cell& c) {
            if (!OutputProtectOn()) return;
            std::string flag;
            double t = stored;
            if (kind == RowKind::kCondensing) {
                checks_.CheckCondensingRange(s_, series, size, refrigerant, flag, t);
            } else {
                checks_.CheckEvaporatingRange(s_, series, size, refrigerant, flag, t);
            }
            if (flag == "RCharc") Star(c);
        });
    }

    // Calculation kind 1 has its own speed check, which takes no variant. The test on the end of
    // the flag also accepts answers with other text before "RCharc".
    void SpeedRow(std::int16_t n, int r, const std::string& size, const std::string& variant) {
        QuantityRow(n, r, "Speed", AsIs(), [&](int, double stored, Cell& c) {
            if (!OutputProtectOn()) return;
            std::string flag;
            double rpm = stored;
            if (s_.gCalcKind == 1) {
                Rilo2Calls(s_).K_N_KK(s_.gInputProtect, size, flag, rpm);
            } else {
                Rilo2Calls(s_).K_T_KK(s_.gInputProtect, size, variant, flag, rpm);
            }
            if (flag.ends_with("RCharc")) Star(c);
        });
    }

    // Fixed to item 66 and result row 49, the intermediate pressure. In the single-stage option
    // sections the row is shown without a check; in the two-stage tables both "Y" and "YY" flag
    // the cell.
    void PressureRowMarked(RowKind kind) {
        QuantityRow(66, 49, "Pres", PressureToDisplay, [this, kind](int, double stored, Cell& c) {
            if (kind == RowKind::kSinglePortOption) return;
            std::string flag;
            Rilo2Calls(s_).A_C(s_.gQKDJacket, s_.gOilCoolD, stored, s_.gSizeH, flag);
            if (flag == "Y" || flag == "YY") Flag(c);
        });
    }

    // The stage selectors of a pressure row.
    struct StageSelectors {
        // These are references into ScrewState, not copies, so a selector is valid only while the
        // state lives and follows any change of its strings.
        const std::string& series;
        const std::string& size;
        const std::string& refrigerant;
        const std::string& variant;
        const std::string& port;
    };

    // `rPd` and `rPs` name the rows with the discharge and suction pressure of the stage. Only the
    // oil branch reads them, because the oil limits depend on both; the suction and discharge
    // branches judge the stored pressure alone.
    void SuctionDischargeOilPressureRow(std::int16_t n, int r, int rPd, int rPs, RowKind kind,
                                        const StageSelectors& stage) {
        QuantityRow(n, r, "Pres", PressureToDisplay, [&, kind](int point, double stored, Cell& c) {
            if (!OutputProtectOn()) return;
            std::string flag;
            double p = stored;
            Rilo2Calls rilo2(s_);
            if (kind == RowKind::kSuction) {
                rilo2.A_K_KK(s_.gInputProtect, stage.series, stage.size, stage.refrigerant, stage.variant,
                             flag, p);
            } else if (kind == RowKind::kDischarge) {
                rilo2.A_T_KK(s_.gInputProtect, stage.series, stage.size, stage.refrigerant, stage.variant,
                             flag, p);
            } else {
                const double k = VelmicCalls(s_).Akappa(stage.refrigerant);
                rilo2.A_KY_KK(s_.gInputProtect, k, stage.series, stage.size, stage.variant,
                              Stored(rPd, point), Stored(rPs, point), stage.refrigerant, stage.port, flag, p);
            }
            if (flag == "RCharc") Star(c);
        });
    }

    // The rows a power row's checks read, and the stage they concern.
    struct PowerChecks {
        // Holds row numbers and not values, so that one set serves all points. The texts are owned
        // copies, unlike those of StageSelectors, because the first compound table passes pieces
        // cut out of the model keys.
        int suctionPressureRow;
        int dischargePressureRow;
        int loadRow;
        int speedRow;
        std::string stage;
        std::string port;
        std::string size;
    };

    // A null `checks` is meant for totals, which belong to no single stage: they are tested only
    // for negative values. The pointer is used only during the call, so a local object of the
    // caller is enough.
    void PowerRow(std::int16_t n, int r, const PowerChecks* checks) {
        QuantityRow(
            n, r, "Power", [this](std::string_view unit, double v) { return PowerToDisplay(s_, unit, v); },
            [this, checks](int point, double stored, Cell& c) {
                if (checks == nullptr) {
                    MarkIfNegative(c);
                    return;
                }
                const PowerChecks& k = *checks;
                // The checks run in order and the first hit ends the rule, so a cell gets one star
                // at most. Suction flow (row 25) and port flow (row 51) are the same for both
                // stages; pressures, load and port letter come from the stage.
                std::string flag =
                    checks_.CheckOverCompression(s_, s_.gRef, k.port, Stored(k.suctionPressureRow, point),
                                                 Stored(k.dischargePressureRow, point), Stored(25, point),
                                                 Stored(51, point), Stored(k.loadRow, point), k.stage);
                if (flag == "Y") {
                    Flag(c);
                    return;
                }
                // `flag` is used again here; at this point it holds "N" or the empty text. The
                // motor check gets the stored power, not the converted one. After it, R134a flags
                // the cell even when the motor is large enough.
                checks_.CheckMotorCapacity(s_, k.size, Stored(k.speedRow, point), stored, flag);
                if (flag == "Y" || IsR134a()) {
                    Flag(c);
                    return;
                }
                MarkIfNegative(c);
            });
    }

    // ---- Other rows ----
    void VersionRow(std::int16_t item) { Append(ItemText(s_, item), kProgramVersion, s_.gEnvTitleLine); }
    void DateRow() { Append(ItemText(s_, 3), "", DateText(today_ ? today_() : LocalToday())); }
    // The text is read from point 1 alone and stands for the whole table.
    void ModelRow(std::int16_t item, int row) {
        Append(ItemText(s_, item), "", s_.gResultArray.Text(row, 1));
    }
    void RefrigerantRow() { Append(ItemText(s_, 9), "", s_.gRef); }
    void CaptionOnlyRow(std::int16_t item) { Append(ItemText(s_, item), "", ""); }
    // Not a blank line in the strict sense: it still carries its two tabs, so each line has the
    // same leading columns.
    void EmptyRow() { Append("", "", ""); }
    void WarningTextRow() {
        // The row is added even when the text pointer is null, then with an empty name, so the
        // number of rows does not depend on the language texts.
        const TextServices& texts = CurrentTextServices();
        const std::string* box = TwoStage() ? texts.compWarningBox : texts.singWarningBox;
        Append(box ? *box : std::string(), "", "");
    }

    // Capacity in the heat unit, in Japanese refrigeration tons (Japanese display only) and in
    // refrigeration tons.
    void CapacityRows() {
        HeatRow(10, 5, RowKind::kCapacity);
        if (JapaneseDisplay()) CapacityRow("JRt");
        CapacityRow("TR");
    }

    void TwoStageMiddleRows();
    void AddOptionalResultRows();

    ScrewState& s_;
    std::string& table_;
    ResultRowChecks& checks_;
    ResultClock today_;
};

// The order of the calls is the order of the lines in the table. Each call pairs a language item
// with a result row; the two numberings are independent, so item 12 shows row 7.
void TableBuilder::BuildSingle() {
    const StageSelectors high{s_.gSeriesH, s_.gSizeH, s_.gRef, s_.gVariantH, s_.gPortH};
    VersionRow(0);
    DateRow();
    ModelRow(4, 63);
    RefrigerantRow();
    CapacityRows();
    // The only stage is treated as "H": suction pressure in row 16, discharge pressure in row 17,
    // load in row 9 and speed in row 8.
    const PowerChecks power{16, 17, 9, 8, "H", s_.gPortH, s_.gSizeH};
    PowerRow(12, 7, &power);
    EmptyRow();
    SpeedRow(15, 8, s_.gSizeH, s_.gVariantH);
    IndicatorRow(18, 9);
    CondEvapTemperatureRow(21, 10, RowKind::kCondensing, s_.gSeriesH, s_.gSizeH, s_.gRef);
    CondEvapTemperatureRow(22, 11, RowKind::kEvaporating, s_.gSeriesH, s_.gSizeH, s_.gRef);
    TempDiffRow(23, 12, RowKind::kOther);
    TempDiffRow(24, 13, RowKind::kOther);
    TemperatureRow(25, 14);
    TemperatureCheckRow(s_.gSizeH);
    SuctionDischargeOilPressureRow(29, 16, 17, 16, RowKind::kSuction, high);
    SuctionDischargeOilPressureRow(30, 17, 17, 16, RowKind::kDischarge, high);
    SuctionDischargeOilPressureRow(31, 18, 17, 16, RowKind::kOil, high);
    PressureRow(91, 19);
    PressureRow(92, 20);
    EmptyRow();
    VolumeFlowRow(32, 21);
    PercentRow(35, 22, RowKind::kStandard);
    TemperatureOptionRow(38, 23, s_.gSeriesH, s_.gSizeH);
    VolumeFlowRow(41, 24);
    VolumeFlowRow(71, 90);
    MassFlowRow(41, 25, RowKind::kOther);
    MassFlowRow(71, 77, RowKind::kOther);
    // Series outside this list get neither the injection row nor the oil rows that go with it.
    // Within the list, a size beginning with "400" shows rows 84 to 86 in place of row 27.
    if (SeriesWithInjectionRow(s_.gSeriesH)) {
        OilFlowRow(45, 26, RowKind::kInjectionHigh);
        if (StartsWith400(s_.gSizeH)) {
            OilFlowRow(142, 84, RowKind::kOilPart);
            OilFlowRow(145, 85, RowKind::kOilPart);
            OilFlowRow(148, 86, RowKind::kOilPart);
        } else {
            OilFlowRow(48, 27, RowKind::kOilPart);
        }
    }
    if (s_.gSeriesH == "TDZ" && !StartsWith400(s_.gSizeH)) OilFlowRow(51, 28, RowKind::kOilPart);
    OilFlowRow(54, 29, RowKind::kOilPart);
    HeatRow(57, 30, RowKind::kOther);
    SpecHeatRow(78, 102);
    DensityRow(79, 103);
    AddOptionalResultRows();
}

// Rows 18 to 46 of both two-stage tables: temperatures, pressures, flows.
void TableBuilder::TwoStageMiddleRows() {
    // Only the high stage has selectors here, since the three checked pressure rows below are
    // judged with the high stage's series, size and port.
    const StageSelectors high{s_.gSeriesH, s_.gSizeH, s_.gRef, s_.gVariantH, s_.gPortH};
    CondEvapTemperatureRow(21, 10, RowKind::kCondensing, s_.gSeriesH, s_.gSizeH, s_.gRef);
    CondEvapTemperatureRow(22, 11, RowKind::kEvaporating, s_.gSeriesH, s_.gSizeH, s_.gRef);
    TempDiffRow(23, 12, RowKind::kOther);
    TempDiffRow(67, 39, RowKind::kIntermediate);
    TempDiffRow(68, 40, RowKind::kIntermediate);
    TempDiffRow(24, 13, RowKind::kOther);
    TemperatureRow(27, 56);
    TemperatureCheckRow(s_.gSizeH);
    SuctionDischargeOilPressureRow(29, 16, 17, 49, RowKind::kSuction, high);
    SuctionDischargeOilPressureRow(30, 17, 17, 49, RowKind::kDischarge, high);
    // For the oil check the suction side is row 49, the intermediate pressure, because the high
    // stage draws from there; the single-stage table passes row 16 at the same place.
    SuctionDischargeOilPressureRow(31, 18, 17, 49, RowKind::kOil, high);
    PressureRow(91, 19);
    PressureRow(92, 20);
    EmptyRow();
    VolumeFlowRow(33, 6);
    VolumeFlowRow(34, 31);
    PercentRow(36, 67, RowKind::kStandard);
    PercentRow(37, 46, RowKind::kStandard);
    TemperatureRowMarked();
    TemperatureRow(26, 55);
    TemperatureOptionRow(39, 78, s_.gSeriesH, s_.gSizeH);
    TemperatureOptionRow(40, 79, s_.gSeriesL, s_.gSizeL);
    PressureRowMarked(RowKind::kIntermediate);
    VolumeFlowRow(44, 90);
    VolumeFlowRow(42, 91);
    VolumeFlowRow(43, 24);
    MassFlowRow(44, 77, RowKind::kOther);
    MassFlowRow(42, 51, RowKind::kIntermediate);
    MassFlowRow(43, 25, RowKind::kOther);
}

// Serves calculation kind 1, which has one speed row and three model rows. The total power comes
// first and without stage checks, followed by the power of each stage with them.
void TableBuilder::BuildCompound1() {
    VersionRow(1);
    DateRow();
    ModelRow(4, 63);
    ModelRow(7, 65);
    ModelRow(8, 66);
    RefrigerantRow();
    CapacityRows();
    PowerRow(12, 7, nullptr);
    // Size and port letter of each stage are taken from the model keys: characters 1 to 3 are the
    // size and character 10 is the port letter. The second compound table takes them from separate
    // state fields instead.
    const std::string keyH = s_.gModelKeyH;
    const std::string keyL = s_.gModelKeyL;
    // Row 49 links the stages: it is the suction pressure here and the discharge pressure of the
    // low stage below. The high stage compresses from row 49 to row 17, the low stage from row 16
    // to row 49.
    const PowerChecks high{
        49, 17, 33, 8, "H", std::string(Field(keyH, 10, 1)), std::string(Field(keyH, 1, 3))};
    const PowerChecks low{
        16, 49, 9, 36, "L", std::string(Field(keyL, 10, 1)), std::string(Field(keyL, 1, 3))};
    PowerRow(13, 82, &high);
    PowerRow(14, 83, &low);
    EmptyRow();
    SpeedRow(15, 8, s_.gSizeH, s_.gVariantH);
    IndicatorRow(19, 33);
    IndicatorRow(20, 9);
    DimensionlessRow(111, 68);
    TwoStageMiddleRows();
    // Large compound models show none of these three rows; the same test also switches their
    // over-compression check off.
    if (!IsLargeCompoundModel(s_.gSizeH)) {
        OilFlowRow(47, 69, RowKind::kInjectionLow);
        OilFlowRow(49, 27, RowKind::kOilPart);
        OilFlowRow(50, 70, RowKind::kOilPart);
    }
    OilFlowRow(55, 29, RowKind::kOilPart);
    OilFlowRow(56, 72, RowKind::kOilPart);
    OilFlowRow(54, 73, RowKind::kOilPart);
    HeatRow(57, 30, RowKind::kOther);
    SpecHeatRow(78, 102);
    DensityRow(79, 103);
    AddOptionalResultRows();
}

// Serves calculation kind 2, where each stage has its own series, size, port and speed row. The
// total power follows the stage rows here, under item 112, whereas the first compound table puts
// it before them under item 12.
void TableBuilder::BuildCompound2() {
    VersionRow(2);
    DateRow();
    ModelRow(5, 63);
    ModelRow(6, 64);
    RefrigerantRow();
    CapacityRows();
    const PowerChecks high{49, 17, 33, 8, "H", s_.gPortH, s_.gSizeH};
    const PowerChecks low{16, 49, 9, 36, "L", s_.gPortL, s_.gSizeL};
    PowerRow(13, 82, &high);
    PowerRow(14, 83, &low);
    PowerRow(112, 7, nullptr);
    EmptyRow();
    SpeedRow(16, 8, s_.gSizeH, s_.gVariantH);
    SpeedRow(17, 36, s_.gSizeL, s_.gVariantL);
    IndicatorRow(19, 33);
    IndicatorRow(20, 9);
    DimensionlessRow(111, 68);
    TwoStageMiddleRows();
    // The series of the high stage decides on its injection row and on the oil rows that go with
    // it. The low stage has no such condition: its rows always appear, and only the size selects
    // between three rows and one.
    const bool highInjection = SeriesWithInjectionRow(s_.gSeriesH);
    if (highInjection) OilFlowRow(46, 26, RowKind::kInjectionHigh);
    OilFlowRow(47, 69, RowKind::kInjectionLow);
    if (highInjection) {
        if (StartsWith400(s_.gSizeH)) {
            OilFlowRow(143, 84, RowKind::kOilPart);
            OilFlowRow(146, 85, RowKind::kOilPart);
            OilFlowRow(149, 86, RowKind::kOilPart);
        } else {
            OilFlowRow(49, 27, RowKind::kOilPart);
        }
    }
    if (StartsWith400(s_.gSizeL)) {
        OilFlowRow(144, 87, RowKind::kOilPart);
        OilFlowRow(147, 88, RowKind::kOilPart);
        OilFlowRow(150, 89, RowKind::kOilPart);
    } else {
        OilFlowRow(50, 70, RowKind::kOilPart);
    }
    // The two stages are tested separately, so a machine with TDZ in one stage only gets one of
    // these rows. Sizes beginning with "400" are left out, as in the single-stage table.
    if (s_.gSeriesH == "TDZ" && !StartsWith400(s_.gSizeH)) OilFlowRow(52, 28, RowKind::kOilPart);
    if (s_.gSeriesL == "TDZ" && !StartsWith400(s_.gSizeL)) OilFlowRow(53, 71, RowKind::kOilPart);
    OilFlowRow(55, 29, RowKind::kOilPart);
    OilFlowRow(56, 72, RowKind::kOilPart);
    OilFlowRow(54, 73, RowKind::kOilPart);
    HeatRow(58, 74, RowKind::kOther);
    HeatRow(59, 75, RowKind::kOther);
    SpecHeatRow(78, 102);
    DensityRow(79, 103);
    CaptionOnlyRow(s_.gOilSeparator == -1 ? 102 : 101);
    AddOptionalResultRows();
}

// Shared end of all three tables. Each section depends on a setting of the state, so the number of
// rows varies and a reader of the table cannot rely on fixed line numbers from here on.
void TableBuilder::AddOptionalResultRows() {
    const bool twoStage = TwoStage();
    const bool single = s_.gCalcKind == 3;

    EmptyRow();
    DimensionlessRow(60, 52);

    // The three display settings follow one pattern: "Y" adds a single row, "YY" an empty row and
    // a detailed group, and any other text adds nothing.
    if (s_.gShowEv == "Y") PercentRow(88, 47, RowKind::kStandard);
    if (s_.gShowEv == "YY") {
        EmptyRow();
        PercentRow(89, 61, RowKind::kStandard);
        PercentRow(90, 62, RowKind::kStandard);
    }
    if (s_.gShowEad == "Y") PercentRow(86, 1, RowKind::kStandard);
    if (s_.gShowEad == "YY") {
        EmptyRow();
        PercentRow(86, 1, RowKind::kStandard);
        PercentRow(105, 95, RowKind::kStandard);
        PercentRow(106, 2, RowKind::kStandard);
    }
    if (s_.gShowEis == "Y") PercentRow(87, 3, RowKind::kStandard);
    if (s_.gShowEis == "YY") {
        EmptyRow();
        PercentRow(87, 3, RowKind::kStandard);
        PercentRow(107, 96, RowKind::kStandard);
        PercentRow(108, 4, RowKind::kStandard);
    }

    EmptyRow();
    // One of the two captions always appears; the temperature difference of row 37 follows only
    // the first.
    if (s_.gShAddedOn == "Y") {
        CaptionOnlyRow(62);
        TempDiffRow(23, 37, RowKind::kOther);
    } else {
        CaptionOnlyRow(63);
    }

    EmptyRow();
    if (s_.gOilCoolW == "Y") CaptionOnlyRow(93);
    if (s_.gOilCoolT == "Y") CaptionOnlyRow(94);

    if (s_.gOilCoolD == "Y") {
        CaptionOnlyRow(73);
        // The two-stage tables have already shown the intermediate temperature and pressure among
        // their middle rows, so only the flows follow. The single-stage table has not, and repeats
        // both in each port option section that is active.
        if (twoStage) {
            VolumeFlowRow(70, 93);
            MassFlowRow(70, 48, RowKind::kIntermediate);
        } else if (single) {
            TemperatureRowMarked();
            PressureRowMarked(RowKind::kSinglePortOption);
            VolumeFlowRow(70, 93);
            MassFlowRow(70, 48, RowKind::kSinglePortOption);
        }
    }

    if (s_.gOilCoolA == "Y") {
        CaptionOnlyRow(76);
        // All three rows use the method 3 rule, so a point that misses its oil temperature shows a
        // dash in each of them, never in just one.
        TempDiffRow(77, 38, RowKind::kMethod3);
        OilFlowRow(70, 54, RowKind::kMethod3);
        MassFlowRow(70, 53, RowKind::kMethod3);
    }

    if (s_.gEconomizer == "Y") {
        EmptyRow();
        // The temperature differences of rows 39 and 40 are missing in the two-stage branch
        // because the middle rows already contain them. The single-stage branch uses the port
        // option kind, which checks the mass flow against the 0.3 limit and leaves the heat row
        // unmarked.
        if (twoStage) {
            CaptionOnlyRow(104);
            VolumeFlowRow(70, 92);
            MassFlowRow(70, 42, RowKind::kIntermediate);
            HeatRow(72, 76, RowKind::kOther);
        } else if (single) {
            CaptionOnlyRow(64);
            TemperatureRowMarked();
            PressureRowMarked(RowKind::kSinglePortOption);
            TempDiffRow(67, 39, RowKind::kSinglePortOption);
            TempDiffRow(68, 40, RowKind::kSinglePortOption);
            VolumeFlowRow(70, 92);
            MassFlowRow(70, 42, RowKind::kSinglePortOption);
            HeatRow(72, 76, RowKind::kSinglePortOption);
        }
    } else if (twoStage) {
        EmptyRow();
        CaptionOnlyRow(141);
    }

    // A port load of exactly 0 means no section. The branches divide as in the economizer section:
    // checks on the ratio for a single stage, on negative values for two stages.
    if (s_.gPortLoad > 0) {
        EmptyRow();
        CaptionOnlyRow(74);
        if (twoStage) {
            VolumeFlowRow(70, 94);
            MassFlowRow(70, 43, RowKind::kIntermediate);
            HeatRow(75, 41, RowKind::kOther);
        } else if (single) {
            TemperatureRowMarked();
            PressureRowMarked(RowKind::kSinglePortOption);
            VolumeFlowRow(70, 94);
            MassFlowRow(70, 43, RowKind::kSinglePortOption);
            HeatRow(75, 41, RowKind::kSinglePortOption);
        }
    }

    // The comparison is exact, so even a factor of 1.001 counts as changed. The section also needs
    // gIndicateFactors at -1. Its rows show deviations: a factor of 0.98 is passed on as -0.02.
    const bool factorsChanged =
        s_.gEvFactorH != 1 || s_.gPowerFactorH != 1 || s_.gEvFactorL != 1 || s_.gPowerFactorL != 1;
    if (factorsChanged && s_.gIndicateFactors == -1) {
        EmptyRow();
        CaptionOnlyRow(126);
        if (twoStage) {
            PercentRow(119, 57, RowKind::kSpecial);
            PercentRow(120, 59, RowKind::kSpecial);
            PercentRow(121, 58, RowKind::kSpecial);
            PercentRow(122, 60, RowKind::kSpecial);
        } else if (single) {
            PercentRow(123, 57, RowKind::kSpecial);
            PercentRow(124, 59, RowKind::kSpecial);
        }
    }

    if (s_.gAnyVi == "Y") {
        EmptyRow();
        DimensionlessRow(83, 44);
        CaptionOnlyRow(98);
    }

    EmptyRow();
    // In the two-stage kinds either stage is enough for the caption, and it appears once even if
    // both match. In the single-stage kind the fields of the low stage are ignored.
    const bool tdz400High = s_.gSeriesH == "TDZ" && StartsWith400(s_.gSizeH);
    const bool tdz400Low = s_.gSeriesL == "TDZ" && StartsWith400(s_.gSizeL);
    if ((single && tdz400High) || (twoStage && (tdz400High || tdz400Low))) CaptionOnlyRow(95);

    // Large compound models of series "C" share the captions of "10T/11T". Motor and jacket are
    // tested independently, so mode "H" can add one caption for each. The three extra flow and
    // heat rows with jacket "D" are for the large compound models alone.
    const bool largeCompound = s_.gSeriesH == "C" && IsLargeCompoundModel(s_.gSizeH);
    if (s_.gSeriesH == "10T/11T" || largeCompound) {
        if (s_.gQKDMode == "O" || s_.gQKDMode == "F") {
            CaptionOnlyRow(113);
        } else if (s_.gQKDMode == "H") {
            if (s_.gQKDMotor == "22H") CaptionOnlyRow(133);
            if (s_.gQKDMotor == "27H") CaptionOnlyRow(134);
            if (s_.gQKDMotor == "37H") CaptionOnlyRow(135);
            if (s_.gQKDJacket == "W") CaptionOnlyRow(114);
            if (s_.gQKDJacket == "H") CaptionOnlyRow(115);
            if (s_.gQKDJacket == "D") {
                CaptionOnlyRow(116);
                if (largeCompound) {
                    VolumeFlowRow(70, 97);
                    MassFlowRow(70, 98, RowKind::kIntermediate);
                    HeatRow(72, 99, RowKind::kOther);
                }
            }
        }
    }

    // The single-stage caption names no stage, so the item differs between the kinds; for the low
    // stage one item is enough.
    if (s_.gStopInjH == -1) CaptionOnlyRow(twoStage ? 109 : 80);
    if (s_.gStopInjL == -1) CaptionOnlyRow(110);

    // Both captions tell the reader that a protection is released. With output protection off they
    // also explain why no cell carries a star.
    if (s_.gInputProtect == 0) CaptionOnlyRow(81);
    if (s_.gOutputProtect == 0) CaptionOnlyRow(82);

    if (s_.gOldRotorH == "Y") CaptionOnlyRow(s_.gCalcKind == 2 ? 117 : 84);
    if (s_.gOldRotorL == "Y" && s_.gCalcKind == 2) CaptionOnlyRow(118);

    if (IsR134a() && s_.gOilKind == "EO") CaptionOnlyRow(100);
    if (IsR134a() && s_.gOilKind == "MO") CaptionOnlyRow(99);
    if (s_.gRefExtended == -1) CaptionOnlyRow(85);

    // Reads gWarnMark, so it has to come after the rows that can set it. The table code sets the
    // mark and never clears it, so a mark left from before the table was begun also brings this
    // caption.
    if (OutputProtectOn() && RegionJapan() && InHouseUser() && s_.gWarnMark == -1) CaptionOnlyRow(61);

    WarningTextRow();

    // These rows stand after the warning caption. Their marks cannot come too late for it, because
    // with R134a the capacity rows at the top have already flagged every point.
    if (single && IsR134a() && RegionJapan() && InHouseUser()) {
        CaptionOnlyRow(69);
        HeatRow(10, 100, RowKind::kOther);
        PowerRow(12, 101, nullptr);
    }
}

}  // namespace

// Same layout as the builder's Append, but it returns a new text and leaves `table` as it was. A
// change of separators has to be made in both places.
std::string AppendTableRow(std::string_view table, std::string_view name, std::string_view unit,
                           std::string_view cells) {
    std::string out(table);
    if (!out.empty()) out += kCrLf;
    out += name;
    out += '\t';
    out += unit;
    out += '\t';
    out += cells;
    return out;
}

std::string DashCell() {
    return "-";
}

// Seventeen significant digits are enough for a double to survive the way through text, so
// FormatResultCell can read back exactly the same number.
std::string StarCell(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return std::string(text) + "*";
}

std::string StarCell(std::string_view text) {
    return std::string(text) + "*";
}

// Removes the leading tab of a list of cells; an empty list stays empty, where a plain substr(1)
// would throw.
std::string DropFirstChar(std::string_view text) {
    return text.empty() ? std::string() : std::string(text.substr(1));
}

// Takes "-", a number or a number with a star, and returns the cell with its leading tab. "12.5*"
// is cut at the star, read as 12.5, formatted for the unit and given its star again. Text that is
// no number is read by strtod as 0.
std::string FormatResultCell(std::string_view cell, std::string_view unit) {
    if (cell == "-") return "\t-";
    const std::string number(cell.substr(0, cell.find('*')));
    const double value = std::strtod(number.c_str(), nullptr);
    std::string out = "\t" + FormatResultValue(value, unit);
    if (cell.ends_with('*')) out += '*';
    return out;
}

// `unitText` goes to the converters and `unitLabel` into the table. The kinds are compared letter
// by letter, so a row builder must spell them exactly as here.
void QuantityUnit(const ScrewState& s, std::string_view kind, std::string& unitText, std::string& unitLabel) {
    if (kind == "Heat") {
        unitText = HeatUnitOfSystem(s);
    } else if (kind == "Power") {
        unitText = PowerUnitOfSystem(s);
    } else if (kind == "Speed") {
        unitText = CaptionText(s, 167);
    } else if (kind == "Indi") {
        unitText = CaptionText(s, 156);
    } else if (kind == "Temp") {
        unitText = TempUnitOfSystem(s);
    } else if (kind == "Pres") {
        unitText = PressureUnitOfSystem(s);
    } else if (kind == "Volu") {
        unitText = VolumeFlowUnitOfSystem(s);
    } else if (kind == "Percent") {
        unitText = CaptionText(s, 155);
    } else if (kind == "Weight") {
        unitText = MassFlowUnitOfSystem(s);
    } else if (kind == "OilMass") {
        unitText = LiquidFlowUnitOfSystem(s);
    } else if (kind == "DimLess") {
        unitText = CaptionText(s, 169);
    } else if (kind == "JRt" || kind == "TR") {
        unitText = std::string(kind);
    } else if (kind == "SpecHT") {
        unitText = SpecHeatUnitOfSystem(s);
    } else if (kind == "Density") {
        unitText = DensityUnitOfSystem(s);
    } else {
        // An unknown kind clears both texts, so no unit of an earlier call stays behind in the
        // caller's strings.
        unitText.clear();
        unitLabel.clear();
        return;
    }
    // A unit text in parentheses, as the load indicator's "(%)" beside its box on the screen,
    // is put in the brackets without them.
    const bool parenthesised = unitText.size() >= 2 && unitText.front() == '(' && unitText.back() == ')';
    unitLabel = "[" + (parenthesised ? unitText.substr(1, unitText.size() - 2) : unitText) + "]";
}

void BuildSingleResultTable(ScrewState& s, std::string& table, const ResultTableContext& context) {
    TableBuilder(s, table, context).BuildSingle();
}

void BuildCompoundResultTable1(ScrewState& s, std::string& table, const ResultTableContext& context) {
    TableBuilder(s, table, context).BuildCompound1();
}

void BuildCompoundResultTable2(ScrewState& s, std::string& table, const ResultTableContext& context) {
    TableBuilder(s, table, context).BuildCompound2();
}

// The snapshot has to live until the table is complete, even though no line uses its name. A
// calculation kind other than 1, 2 or 3 gives an empty text. Building the table is not free of
// side effects: the marks may set gWarnMark in `s`.
std::string ResultTableText(ScrewState& s, const ResultTableContext& context) {
    // Every row name of one table from the language files as they were when it began.
    const appdata::WordsSnapshot words;
    std::string table;
    switch (s.gCalcKind) {
        case 1:
            BuildCompoundResultTable1(s, table, context);
            break;
        case 2:
            BuildCompoundResultTable2(s, table, context);
            break;
        case 3:
            BuildSingleResultTable(s, table, context);
            break;
        default:
            break;
    }
    return table;
}

// The file holds the line "IS", then the table, then a closing line break, which the table itself
// does not have. The text is built completely before the file is touched, so an exception while
// building leaves an existing file as it was.
void WriteResultFile(ScrewState& s, const ResultTableContext& context) {
    const std::string table = ResultTableText(s, context);
    std::string content;
    content.reserve(table.size() + 8);
    content += "IS";
    content += kCrLf;
    content += table;
    content += kCrLf;
    const std::filesystem::path path = appdata::ProgramFolder() / std::string(kResultFileName);
    rt::Reason why;
    // A failed write is not passed over in silence: the reason is handed on in the exception
    // together with the path.
    if (!rt::WriteFileAtomically(path, content, &why)) throw ResultFileFault(path, why);
}

// The base class is constructed before the members, so the message is composed while `path` and
// `why` are still intact; only then are they moved. The message is always in English, and the kept
// reason allows a text in another language.
ResultFileFault::ResultFileFault(std::filesystem::path path, rt::Reason why)
    : std::runtime_error("The result file " + path.string() +
                         " cannot be written: " + appdata::ReasonText(why, appdata::WordsLanguage::kEnglish)),
      path_(std::move(path)),
      why_(std::move(why)) {}

}  // namespace verko::screw
