// Reports over the envelope of every series stay finite.

#include <gtest/gtest.h>

#include "recip/calc/tests/report_file_support.h"

namespace verko::recip {
namespace {

using namespace reporttest;

// ---- Sweep over the envelope ----------------------------------------------------------------

struct SweepPoint {
    // Condensing temperature, evaporating temperature and speed. The grid fills them by position,
    // so the order of the fields matters.
    float tc, te, rpm;
};

// Three speeds, three condensing and four evaporating temperatures give 36 points, so each sweep
// report has 36 columns. The lowest condensing temperature, 20, lies above the highest evaporating
// one, 10, which keeps the pressure ratio of each point above 1.
std::vector<SweepPoint> SweepGrid() {
    std::vector<SweepPoint> grid;
    for (const float rpm : {400.0f, 1000.0f, 1800.0f})
        for (const float tc : {20.0f, 35.0f, 50.0f})
            for (const float te : {-50.0f, -30.0f, -10.0f, 10.0f}) grid.push_back({tc, te, rpm});
    return grid;
}

// Values as a calculation would leave them: saturation pressures, an ideal discharge
// temperature, flows from the displacement and the specific volume. A point whose
// properties fail stays a column of zeros, as a failed point does.
struct Stage {
    float ps = 0, pd = 0, ts = 0, td = 0, vth = 0, ev = 0, flow = 0, suctionVolume = 0, dischargeVolume = 0,
          power = 0, capacity = 0;
};

// Each step builds on the one before: pressures from the two temperatures, discharge temperature
// from the pressures, then displacement, volumetric efficiency, flows, capacity and power. The
// values need only be plausible; the sweeps check that the report copes with them, not that they
// are right.
Stage SweepStage(const Props& props, std::string_view ref, std::string_view series, std::int16_t cylinders,
                 float rpm, float tIn, float tOut) {
    Stage st;
    try {
        st.ps = static_cast<float>(props.Zpres(ref, tIn));
        st.pd = static_cast<float>(props.Zpres(ref, tOut));
        st.ts = tIn + 5;
        st.td = CalcIdealDischargeTemp(props.Kappa(ref), st.ts, st.ps, st.pd);
        float d = 0.1f, l = 0.1f;
        // The displacement comes back in st.vth; d and l are there only because the call needs
        // them.
        CalcDisplacement(series, rpm, cylinders, st.vth, d, l);
        // Falls with the pressure ratio: a ratio of 3 gives 0.81. The floor of 0.05 takes over
        // above a ratio of about 28, where the formula would head for zero and then turn the flow
        // negative.
        st.ev = std::max(0.05f, 0.9f - 0.03f * st.pd / st.ps);
        st.suctionVolume = st.ev * st.vth;
        st.flow = static_cast<float>(st.suctionVolume / props.Zsvol(ref, st.ts, st.ps));
        // The mass flow is the same at both ends of the stage, so the discharge volume is that
        // flow times the specific volume at discharge conditions.
        st.dischargeVolume = static_cast<float>(st.flow * props.Zsvol(ref, st.td, st.pd));
        st.capacity =
            st.flow * static_cast<float>(props.Zgent(ref, st.ts, st.ps) - props.Zlent(ref, tOut - 5));
        // The logarithm is positive only when tOut lies above tIn, which holds for each pair the
        // sweeps pass in.
        st.power = st.flow * 0.02f * std::log(st.pd / st.ps);
    } catch (const rt::ArithmeticFault&) {
        // Throws away what was already filled in before the fault, so the column is zero
        // throughout and not half calculated. Other exceptions pass through and fail the test.
        st = Stage{};
    }
    return st;
}

// Looks for the traces of a value that is not finite in the text itself, since that is where a
// conversion or a ratio inside the report would show it. The text in what names the model or value
// that failed, as one test goes through many reports.
void ExpectFiniteReport(const std::string& text, const std::string& what, int points) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(lower.find("nan"), std::string::npos) << what;
    EXPECT_EQ(lower.find("inf"), std::string::npos) << what;
    const std::vector<std::string> lines = Lines(text);
    ASSERT_GT(lines.size(), 8u) << what;
    EXPECT_EQ(Fields(lines[7]).size(), static_cast<std::size_t>(points + 2)) << what;
}

// Not each series takes all of these; the sweeps ask IsRefrigerantAllowed and pass over the rest.
const char* const kSweepRefrigerants[] = {"AMMONIA", "R22",       "R134a", "R404A", "R507A",
                                          "PROPANE", "PROPYLENE", "R12",   "R502"};

// Variants 0 to 5 pair each of the three unit systems once with protection on and once with
// protection off. The gas-cooler option is the opposite of mnuProtect, so a variant has one or the
// other. The remaining options stay fixed to bring in as many rows as possible.
void SetSweepOptions(ReportOptions& options, int variant) {
    options.mnuUnit = static_cast<std::int16_t>(variant % 3);
    options.mnuProtect = variant % 2 == 0;
    options.mnuEv = true;
    options.mnuIntCooler = true;
    options.mnuGasCooler = variant % 2 == 1;
    options.torqueDetail = "on";
    options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Leur";
}

TEST_F(ReportFileTest, SweepSingleStageEveryModelGivesFiniteReports) {
    const Props& props = TestProps();
    const std::vector<SweepPoint> grid = SweepGrid();
    int reports = 0;
    for (std::int16_t i = 1; i <= 8; ++i) {
        const std::string series = SingleStageSeriesItem(-1, i);
        for (std::int16_t j = 1;; ++j) {
            const std::optional<std::string> cyl = CylinderCountOption(series, j);
            // Item 0 of the list holds the number of options as text. The loop has no limit of its
            // own and ends at a missing option or past that number; the test for a missing one
            // must come first, because the value is read right after.
            if (!cyl || j > std::stoi(*CylinderCountOption(series, 0))) break;
            const auto cylinders = static_cast<std::int16_t>(std::stoi(*cyl));
            for (const char* ref : kSweepRefrigerants) {
                if (IsRefrigerantAllowed(ref, series, cylinders) == 0) continue;
                SingleStageState s = SingleStage(static_cast<int>(grid.size()));
                s.Ref = ref;
                s.Seri = series;
                s.Cyl = cylinders;
                s.OilCoolerDX = -1;
                ResultArray& a = s.SingleStageResultArray;
                for (std::size_t k = 0; k < grid.size(); ++k) {
                    const SweepPoint& p = grid[k];
                    const Stage st = SweepStage(props, ref, series, cylinders, p.rpm, p.te, p.tc);
                    const int c = static_cast<int>(k) + 1;
                    // Listed in the order of the result rows, with values[0] going to row 1. There
                    // must be one entry for each of the kSingleStageResultRows rows, as the copy
                    // below reads that many. The COP turns kcal/h into kW by 1.163 / 1000 and is
                    // set to 0 without power, so a failed point does not bring a NaN of its own
                    // into the test. The last six entries are torques.
                    const float values[] = {st.capacity,
                                            st.power,
                                            p.rpm,
                                            100,
                                            p.tc,
                                            p.te,
                                            st.ts,
                                            st.ps,
                                            st.pd,
                                            st.vth,
                                            st.td,
                                            st.flow,
                                            st.capacity * 0.05f,
                                            st.ev,
                                            st.suctionVolume,
                                            st.dischargeVolume,
                                            st.flow,
                                            st.power > 0 ? st.capacity * 1.163f / 1000 / st.power : 0,
                                            20,
                                            15,
                                            12,
                                            9,
                                            30,
                                            8};
                    for (int row = 1; row <= kSingleStageResultRows; ++row) a.At(row, c) = values[row - 1];
                }
                SetSweepOptions(options, reports);
                // The text is built in memory and no file is written.
                const std::string text = BuildSingleStageReport(props, s, options);
                ExpectFiniteReport(text, std::string(ref) + " " + *cyl + series,
                                   static_cast<int>(grid.size()));
                ++reports;
            }
        }
    }
    // Guards the sweep itself: if the lists came back empty or each refrigerant were refused, the
    // loops would check nothing and still pass.
    EXPECT_GT(reports, 60);
}

TEST_F(ReportFileTest, SweepTwoStageEveryModelGivesFiniteReports) {
    const Props& props = TestProps();
    const std::vector<SweepPoint> grid = SweepGrid();
    int reports = 0;
    // Single-unit machines: series and cylinder codes of the two-stage list.
    for (std::int16_t i = 1; i <= 8; ++i) {
        const std::string series = TwoStageSeriesItem(-1, i);
        const int codes = std::stoi(*TwoStageCylinderCode(series, 0));
        for (std::int16_t j = 1; j <= codes; ++j) {
            // The code names the arrangement of the cylinders. The refrigerant check wants their
            // total, so the code is converted for it below, while the state keeps the code.
            const auto code = static_cast<std::int16_t>(std::stoi(*TwoStageCylinderCode(series, j)));
            for (const char* ref : kSweepRefrigerants) {
                if (IsRefrigerantAllowed(ref, series, TotalCylindersFromCode(code)) == 0) continue;
                UnitTwoStageState s = UnitTwoStage(static_cast<int>(grid.size()));
                s.Ref = ref;
                s.Seri = series;
                s.Cyl = code;
                s.SideLoad = 3000;
                s.OilCoolerDX = -1;
                ResultArray& a = s.UnitTwoStageResultArray;
                for (std::size_t k = 0; k < grid.size(); ++k) {
                    const SweepPoint& p = grid[k];
                    // The intermediate temperature is the middle of the two, for example 0 for 50
                    // and -50. It is the outlet of the low stage and the inlet of the high stage,
                    // and since it lies strictly between them both stages have a ratio above 1.
                    const float tm = (p.tc + p.te) / 2;
                    // The stages use four and two cylinders whatever the code says, so the flows
                    // do not follow the model named in the report.
                    const Stage low = SweepStage(props, ref, series, 4, p.rpm, p.te, tm);
                    const Stage high = SweepStage(props, ref, series, 2, p.rpm, tm, p.tc);
                    const int c = static_cast<int>(k) + 1;
                    const float power = low.power + high.power;
                    // In row order again, one entry for each two-stage row. Row 18 is what the
                    // high stage carries beyond the low stage. Row 27 is power over capacity, the
                    // inverse of the ratio in the single-stage table, so here the capacity is the
                    // divisor that must not be zero.
                    const float values[] = {low.capacity,
                                            power,
                                            p.rpm,
                                            100,
                                            p.tc,
                                            p.te,
                                            low.ts,
                                            low.ps,
                                            high.pd,
                                            high.vth,
                                            low.vth,
                                            tm,
                                            high.ts,
                                            high.td,
                                            low.td,
                                            low.pd,
                                            low.flow,
                                            high.flow - low.flow,
                                            high.flow,
                                            low.capacity * 0.04f,
                                            low.capacity * 0.2f,
                                            high.ev,
                                            low.ev,
                                            low.suctionVolume,
                                            high.suctionVolume * 0.1f,
                                            high.dischargeVolume,
                                            low.capacity > 0 ? power / (low.capacity * 1.163f / 1000) : 0,
                                            low.capacity * 0.1f,
                                            low.capacity * 0.05f,
                                            low.flow * 0.1f,
                                            low.flow * 0.05f,
                                            low.flow * 0.02f,
                                            low.flow * 0.03f,
                                            high.suctionVolume * 0.01f,
                                            high.suctionVolume * 0.005f,
                                            high.suctionVolume * 0.002f,
                                            high.suctionVolume * 0.003f,
                                            30,
                                            25,
                                            20,
                                            15,
                                            40,
                                            12};
                    for (int row = 1; row <= kTwoStageResultRows; ++row) a.At(row, c) = values[row - 1];
                }
                SetSweepOptions(options, reports);
                ExpectFiniteReport(BuildUnitTwoStageReport(props, s, options),
                                   std::string(ref) + " " + series + std::to_string(code),
                                   static_cast<int>(grid.size()));
                ++reports;

                // The same values as a compound pair of single-stage machines.
                CompoundState cs = Compound(static_cast<int>(grid.size()));
                cs.Ref = ref;
                // A compound pair is built from single-stage machines, so the DV series are
                // replaced by HB; the other series names are used as they are.
                cs.SeriHigh = series == "DV" || series == "DVH" || series == "DVX" ? "HB" : series;
                cs.SeriLow = cs.SeriHigh;
                cs.CylHigh = 4;
                cs.CylLow = 8;
                cs.SideLoad = 3000;
                cs.OilCoolerDXHigh = -1;
                cs.OilCoolerWaterLow = -1;
                ResultArray& b = cs.CompoundResultArray;
                for (int c = 1; c <= static_cast<int>(grid.size()); ++c) {
                    for (int row = 1; row <= kTwoStageResultRows; ++row) b.At(row, c) = 0;
                    const auto at = [&](int row) { return a.At(row, c); };
                    // The compound layout has separate rows for the high and the low stage where
                    // the unit layout has one. Total power is split 0.6 to 0.4, the speed is
                    // repeated, and rows 20, 32 and 36 are halved, so that the parts add up to the
                    // old value. The five extra rows take the room of the torque entries, and rows
                    // 38 and up are not carried over.
                    const float values[] = {
                        at(1),         at(2) * 0.6f, at(2) * 0.4f, at(3),  at(3),         100,
                        100,           at(5),        at(6),        at(7),  at(8),         at(9),
                        at(10),        at(11),       at(12),       at(13), at(14),        at(15),
                        at(16),        at(17),       at(18),       at(19), at(20) * 0.5f, at(20) * 0.5f,
                        at(21),        at(22),       at(23),       at(24), at(25),        at(26),
                        at(27),        at(28),       at(29),       at(30), at(31),        at(32) * 0.5f,
                        at(32) * 0.5f, at(33),       at(34),       at(35), at(36) * 0.5f, at(36) * 0.5f,
                        at(37)};
                    for (int row = 1; row <= kTwoStageResultRows; ++row) b.At(row, c) = values[row - 1];
                }
                ExpectFiniteReport(BuildCompoundTwoStageReport(props, cs, options),
                                   std::string(ref) + " compound " + cs.SeriHigh,
                                   static_cast<int>(grid.size()));
                ++reports;
            }
        }
    }
    // Each pass counts two reports, one for the unit machine and one for the compound pair, so
    // this asks for more than twenty passes.
    EXPECT_GT(reports, 40);
}

TEST_F(ReportFileTest, SweepExtremeStoredValuesStayFinite) {
    // Both zeros, values near the bottom and the top of the float range, and absolute zero in
    // degC. 3.4e38 is just below the largest float, so a conversion such as the 3.968 from Mcal/h
    // to kBTU/H would overflow if it were done in float.
    const float extremes[] = {0.0f, -0.0f, 1e-38f, -1e-30f, 3.4e38f, -3.4e38f, 1e7f, -273.15f};
    for (const float x : extremes) {
        for (std::int16_t unit = 0; unit < 3; ++unit) {
            options.mnuUnit = unit;
            options.mnuProtect = true;
            options.mnuEv = true;
            options.torqueDetail = "on";
            options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Leur";
            options.mnuIntCooler = true;
            options.mnuGasCooler = true;
            SingleStageState s = SingleStage(1);
            UnitTwoStageState u = UnitTwoStage(1);
            CompoundState c = Compound(1);
            // The same value in each row makes the derived figures extreme as well: with 0 a ratio
            // of two rows is zero over zero, and a difference of two rows is always zero.
            for (int row = 1; row <= kSingleStageResultRows; ++row) s.SingleStageResultArray.At(row, 1) = x;
            for (int row = 1; row <= kTwoStageResultRows; ++row) {
                u.UnitTwoStageResultArray.At(row, 1) = x;
                c.CompoundResultArray.At(row, 1) = x;
            }
            // The values that live in the state outside the result array go through conversions of
            // their own, so they get the extreme value too.
            s.Sh = u.Sh = c.Sh = x;
            s.ShEvap = u.ShEvap = c.ShEvap = x;
            u.SideLoad = c.SideLoad = x;
            s.VolEffFactor = u.PowerFactor = x;
            // std::to_string writes six decimals, so 1e-38 appears as 0.000000, just like zero;
            // the failure text alone does not tell these two apart.
            const std::string what = "value " + std::to_string(x) + " unit " + std::to_string(unit);
            ExpectFiniteReport(BuildSingleStageReport(TestProps(), s, options), what, 1);
            ExpectFiniteReport(BuildUnitTwoStageReport(TestProps(), u, options), what, 1);
            ExpectFiniteReport(BuildCompoundTwoStageReport(TestProps(), c, options), what, 1);
        }
    }
}

}  // namespace
}  // namespace verko::recip
