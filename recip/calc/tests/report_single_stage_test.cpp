// The report file of the single-stage screen: layout, cells, limit marks, masking,
// remark lines, the European rows and the torque block.

#include <gtest/gtest.h>

#include "recip/calc/tests/report_file_support.h"

namespace verko::recip {
namespace {

using namespace reporttest;

// ---- Single-stage report -------------------------------------------------------------------

TEST_F(ReportFileTest, SingleStageCleanPointWholeFile) {
    // The whole file is compared as a list of lines, so a row added, dropped or moved shows up
    // here. The other tests mostly look rows up by label and would miss a change of order.
    SingleStageState s = SingleStage();
    // Planted so that the empty text expected below has to come from the report itself and not
    // from the default of the state.
    s.WarningText = "stale";
    // T142 and T161 each stand twice, first as a volume flow and then as a mass flow, so a lookup
    // by label needs the occurrence as well. The COP follows from the cells above it: 100.0 Mcal/h
    // is 116.3 kW, and divided by 30.0 kW that gives 3.88.
    const std::vector<std::string> expected = {
        "< TitleJ >",
        "T100",
        "T156\t4.1\t2000-09-29",
        "",
        "<Data>",
        "T103\t03-07-2024",
        "T107\tR22",
        "T104\tF4HA2\t",
        "T108\t[Mcal/h]\t100.0",
        "T109\t[JRt]\t30.1",
        "T110\t[kW]\t30.0",
        "",
        "T113\t[Rpm]\t 1200",
        "T116\t[%]\t100",
        "T119\t[degC]\t35.0",
        "T120\t[degC]\t-10.0",
        "T121\t[degC]\t5.00",
        "T124\t[degC]\t5.00",
        "T127\t[degC]\t-5.00",
        "T129\t[kgf/cm2A]\t3.60",
        "T130\t[kgf/cm2A]\t13.8",
        "T131\t[kgf/cm2A]\t0.00",
        "T132\t[kgf/cm2A]\t0.00",
        "",
        "T133\t[m3/h]\t200",
        "T138\t[degC]\t90.0",
        "T142\t[m3/h]\t150",
        "T161\t[m3/h]\t40.0",
        "T142\t[Kgf/h]\t2200",
        "T161\t[Kgf/h]\t2200",
        "T146\t[Mcal/h]\t5.00",
        "<Remarks>",
        "T165\t[-]\t3.88",
        "",
        "T177",
        "",
        "T180",
        "",
    };
    EXPECT_EQ(WriteSingle(s), expected);
    EXPECT_EQ(s.ModelName, "F4HA2");
    EXPECT_EQ(s.ResultsWithinLimits, -1);
    EXPECT_EQ(s.WarningText, "");  // each report starts from an empty warning text
    EXPECT_EQ(App().gUnitSystem, "GI");
    EXPECT_EQ(App().gPressureUnit, "kgf/cm2A");
    // Replaced whole, no temporary file left behind.
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"MaiWordR.txt", "SubWordR.txt", "datarres.tmp"}));
    EXPECT_TRUE(problems.empty());
}

// The decimal is dropped when it rounds to zero: 1000.04 gives " 1000", while 987.65 gives "
// 987.7". 700.25 is exact in binary and still becomes " 700.3", so a half is rounded up here and
// not to the even digit. The leading blank is part of the cell.
TEST_F(ReportFileTest, SpeedCellsHaveOneDecimalAndALeadingBlank) {
    const struct {
        float speed;
        const char* cell;
    } cases[] = {{1450, " 1450"}, {987.65f, " 987.7"}, {1000.04f, " 1000"}, {0, " 0"}, {700.25f, " 700.3"}};
    for (const auto& c : cases) {
        SingleStageState s = SingleStage();
        s.SingleStageResultArray.At(3, 1) = c.speed;
        options.mnuProtect = true;  // the speed may leave the envelope; keep the cells
        // Leaves the limit marks off, so that the cell is the bare number. With protection
        // released alone, a speed of 0 reads " 0*", as the test of the failed zero column shows.
        options.mnuOutFormProtect = true;
        EXPECT_EQ(RowOf(WriteSingle(s), "T113"), (std::vector<std::string>{"T113", "[Rpm]", c.cell}))
            << c.speed;
    }
}

TEST_F(ReportFileTest, UnitSystemsNameTheirUnitsAndConvert) {
    const struct {
        std::int16_t item;
        const char* system;
        std::vector<std::string> capacity, tons, power, pd, td, volume, mass, sh;
    } cases[] = {
        {0,
         "SI",
         {"T108", "[kW]", "116.3"},
         {"T109", "[TR]", "33.1"},
         {"T110", "[kW]", "30.0"},
         {"T130", "[MPaA]", "1.35"},
         {"T138", "[degC]", "90.0"},
         {"T142", "[m3/h]", "150"},
         {"T142", "[Kg/h]", "2200"},
         {"T121", "[degC]", "5.00"}},
        {1,
         "GI",
         {"T108", "[Mcal/h]", "100.0"},
         {"T109", "[JRt]", "30.1"},
         {"T110", "[kW]", "30.0"},
         {"T130", "[kgf/cm2A]", "13.8"},
         {"T138", "[degC]", "90.0"},
         {"T142", "[m3/h]", "150"},
         {"T142", "[Kgf/h]", "2200"},
         {"T121", "[degC]", "5.00"}},
        {2,
         "FI",
         {"T108", "[kBTU/H]", "396.8"},
         {"T109", "[TR]", "33.1"},
         {"T110", "[HP]", "40.2"},
         {"T130", "[PSIA]", "196"},
         {"T138", "[F]", "194"},
         {"T142", "[CFM]", "88.3"},
         {"T142", "[LB/H]", "4850"},
         {"T121", "[F]", "9.00"}},
    };
    for (const auto& c : cases) {
        SingleStageState s = SingleStage();
        options.mnuUnit = c.item;
        options.torqueDetail = "on";
        const std::vector<std::string> lines = WriteSingle(s);
        EXPECT_EQ(App().gUnitSystem, c.system);
        EXPECT_EQ(RowOf(lines, "T108"), c.capacity) << c.system;
        EXPECT_EQ(RowOf(lines, "T109"), c.tons) << c.system;
        EXPECT_EQ(RowOf(lines, "T110"), c.power) << c.system;
        EXPECT_EQ(RowOf(lines, "T130"), c.pd) << c.system;
        EXPECT_EQ(RowOf(lines, "T138"), c.td) << c.system;
        EXPECT_EQ(RowOf(lines, "T142"), c.volume) << c.system;
        // The second T142 row is the mass flow; the first, checked just above, is the volume flow.
        EXPECT_EQ(RowOf(lines, "T142", 1), c.mass) << c.system;
        EXPECT_EQ(RowOf(lines, "T121"), c.sh) << c.system;
        // The speed is shown the same in every system.
        EXPECT_EQ(RowOf(lines, "T113"), (std::vector<std::string>{"T113", "[Rpm]", " 1200"})) << c.system;
    }
    // No item checked: the unit system stays as it is.
    SingleStageState s = SingleStage();
    // The loop ended on item 2, so FI is the system still held by App(). Changing the order of the
    // cases changes what this last check must expect.
    options.mnuUnit = -1;
    EXPECT_EQ(RowOf(WriteSingle(s), "T108")[1], "[kBTU/H]");
    EXPECT_EQ(App().gUnitSystem, "FI");
}

TEST_F(ReportFileTest, TorqueBlockInEachUnitAndUnchangedByARewrite) {
    const struct {
        std::int16_t item;
        const char* unit;
        std::vector<std::string> to, tf;
    } cases[] = {
        // 10 and 15 kgf.m times 9.80665, 1 and 7.232892184773199.
        {0, "[N.m]", {"To", "[N.m]", "98.1"}, {"Tf", "[N.m]", "147"}},
        {1, "[Kgf.m]", {"To", "[Kgf.m]", "10.0"}, {"Tf", "[Kgf.m]", "15.0"}},
        {2, "[lbf.ft]", {"To", "[lbf.ft]", "72.3"}, {"Tf", "[lbf.ft]", "108"}},
    };
    options.torqueDetail = "on";
    for (const auto& c : cases) {
        options.mnuUnit = c.item;
        SingleStageState s = SingleStage();
        const std::vector<std::string> first = WriteSingle(s);
        const int at = IndexOf(first, "S850");
        // IndexOf gives -1 for a line that is not there, and the line before the block is read
        // next, so the index must be above zero before going on.
        ASSERT_GT(at, 0) << c.unit;
        EXPECT_EQ(first[at - 1], "");
        const char* labels[] = {"To", "Tb", "ToL", "TbL", "Tu", "Tf"};
        for (int i = 0; i < 6; ++i) {
            // The six rows follow S850 directly and in this fixed order, each with a label, a unit
            // and one cell for the single point.
            const std::vector<std::string> row = Fields(first[at + 1 + i]);
            ASSERT_EQ(row.size(), 3u);
            EXPECT_EQ(row[0], labels[i]);
            EXPECT_EQ(row[1], c.unit);
        }
        EXPECT_EQ(RowOf(first, "To"), c.to);
        EXPECT_EQ(RowOf(first, "Tf"), c.tf);
        // The stored torques stay as they were: a second rewrite gives the same file.
        EXPECT_EQ(s.SingleStageResultArray.At(19, 1), 10.0f);
        EXPECT_EQ(WriteSingle(s), first);
    }
    // Without the detail there is no block.
    options.torqueDetail = "off";
    SingleStageState s = SingleStage();
    EXPECT_EQ(IndexOf(WriteSingle(s), "S850"), -1);
}

TEST_F(ReportFileTest, DischargePressureAboveItsLimitMasksTheColumn) {
    // Series L with a suction pressure of 7: only the discharge pressure crosses its limit.
    SingleStageState s = SingleStage();
    s.Seri = "L";
    // Raising the suction pressure from 3.6 to 7 brings Pd - Ps down to 14.5, where it would be
    // 17.9. This keeps the pressure-difference check out of the result.
    s.SingleStageResultArray.At(8, 1) = 7.0f;
    s.SingleStageResultArray.At(9, 1) = 21.5f;  // above 21.0332
    options.torqueDetail = "on";
    const std::vector<std::string> lines = WriteSingle(s);
    EXPECT_EQ(s.ResultsWithinLimits, 0);
    EXPECT_EQ(s.WarningText, Warnings({222}));
    // Rows calculated for the point are masked, the torque block included. T142 and T161 are
    // checked apart because both of their occurrences must be masked.
    for (const char* label :
         {"T108", "T109", "T110", "T138", "T146", "T165", "To", "Tb", "ToL", "TbL", "Tu", "Tf"})
        EXPECT_EQ(RowOf(lines, label).back(), "XXXXXXX") << label;
    for (int occurrence : {0, 1}) {
        EXPECT_EQ(RowOf(lines, "T142", occurrence).back(), "XXXXXXX");
        EXPECT_EQ(RowOf(lines, "T161", occurrence).back(), "XXXXXXX");
    }
    // Operating conditions, pressures, superheats and displacement stay readable in a masked
    // column, so the reader still sees which value left its limit: the "*" stands on T130.
    const std::pair<const char*, const char*> kept[] = {
        {"T113", " 1200"}, {"T116", "100"},  {"T119", "35.0"},  {"T120", "-10.0"},
        {"T121", "5.00"},  {"T124", "5.00"}, {"T127", "-5.00"}, {"T129", "7.00"},
        {"T130", "21.5*"}, {"T131", "0.00"}, {"T132", "0.00"},  {"T133", "200"}};
    for (const auto& [label, cell] : kept) EXPECT_EQ(RowOf(lines, label).back(), cell) << label;
    EXPECT_EQ(RowOf(lines, "T104"), (std::vector<std::string>{"T104", "F4L2", ""}));
    // A "*" brings no remark line of its own while protection is on.
    EXPECT_EQ(TrailingRemarks(lines), std::vector<std::string>{});

    // Marks left out: the same masking, the plain pressure, remark 194.
    options.mnuOutFormProtect = true;
    const std::vector<std::string> unmarked = WriteSingle(s);
    EXPECT_EQ(RowOf(unmarked, "T130").back(), "21.5");
    EXPECT_EQ(RowOf(unmarked, "T108").back(), "XXXXXXX");
    EXPECT_EQ(s.WarningText, Warnings({222}));
    EXPECT_EQ(TrailingRemarks(unmarked), std::vector<std::string>{"T194"});
}

TEST_F(ReportFileTest, ProtectionReleasedShowsTheValuesWithTheirMarks) {
    SingleStageState s = SingleStage();
    s.Seri = "L";
    s.SingleStageResultArray.At(8, 1) = 7.0f;
    s.SingleStageResultArray.At(9, 1) = 21.5f;
    s.SingleStageResultArray.At(11, 1) = 125.0f;  // above 120 for R22
    // With protection released, remark 192 is there whether or not a point fails, and 193 joins it
    // when a point is outside its limits. The clean point at the end of this test shows 192 alone.
    options.mnuProtect = true;
    const std::vector<std::string> lines = WriteSingle(s);
    EXPECT_EQ(s.ResultsWithinLimits, 0);
    // Each crossed limit adds its own warning, 222 for the discharge pressure and 225 for the
    // discharge temperature.
    EXPECT_EQ(s.WarningText, Warnings({222, 225}));
    EXPECT_EQ(RowOf(lines, "T108").back(), "100.0");
    EXPECT_EQ(RowOf(lines, "T130").back(), "21.5*");
    EXPECT_EQ(RowOf(lines, "T138").back(), "125*");
    EXPECT_EQ(TrailingRemarks(lines), (std::vector<std::string>{"T192", "T193"}));

    // Protection released and every point inside: 192 alone.
    SingleStageState clean = SingleStage();
    EXPECT_EQ(TrailingRemarks(WriteSingle(clean)), std::vector<std::string>{"T192"});
}

TEST_F(ReportFileTest, FailedZeroColumnWithProtectionShowsFormattedZeros) {
    SingleStageState s = SingleStage();
    // Everything is zero, the pressures too, so a pressure ratio would be zero over zero. The
    // report must still show plain formatted zeros and count the point as outside its limits.
    for (int row = 1; row <= kSingleStageResultRows; ++row) s.SingleStageResultArray.At(row, 1) = 0.0f;
    options.mnuProtect = true;
    const std::vector<std::string> lines = WriteSingle(s);
    EXPECT_EQ(s.ResultsWithinLimits, 0);
    EXPECT_EQ(RowOf(lines, "T108").back(), "0.00");
    EXPECT_EQ(RowOf(lines, "T113").back(), " 0*");
    EXPECT_EQ(RowOf(lines, "T165").back(), "0.000");
    // Remark 189 belongs to the pump finding, which a speed of 0 sets off just as 700 does in the
    // table of findings below.
    EXPECT_EQ(TrailingRemarks(lines), (std::vector<std::string>{"T189", "T192", "T193"}));

    // Kept as a point that could not be computed: the same zeros, and the column counts as
    // outside its limits for the result labels.
    s.SingleStageResultArray.SetPointValid(1, 0);
    const std::vector<std::string> failed = WriteSingle(s);
    EXPECT_EQ(RowOf(failed, "T113").back(), " 0*");
    EXPECT_EQ(RowOf(failed, "T165").back(), "0.000");
    EXPECT_EQ(s.SingleStageResultArray.WithinLimits(1), 0);
}

TEST_F(ReportFileTest, SingleStageMarksFindingsAndRemarks) {
    // Each case sets the refrigerant, series, cylinder count and one result cell on the fixture's
    // point. A "+" alone does not put the point outside its limits: 1600 on series C gives "
    // 1600+" and -1. With 1800.5 on series K the speed limit is crossed as well, so the cell ends
    // in "*+" and the flag is 0. In the last case 13.8 over 1.3 is a ratio of about 10.6, marked
    // "/" without any remark.
    const struct {
        const char* name;
        const char* ref;
        const char* seri;
        std::int16_t cyl;
        int row;
        float value;
        std::vector<std::string> model;  // model row
        const char* markedLabel;
        const char* markedCell;
        std::vector<std::string> remarks;
        // The expected ResultsWithinLimits: -1 stands for yes and 0 for no.
        std::int16_t within;
    } cases[] = {
        // Belt limit only: "+" on the speed, not masked, remark 191.
        {"belt", "R22", "K", 4, 3, 1800.5f, {"T104", "F4K2", ""}, "T113", " 1800.5*+", {"T191"}, 0},
        {"belt alone", "R22", "C", 4, 3, 1600, {"T104", "F4C2", ""}, "T113", " 1600+", {"T191"}, -1},
        {"pump", "R22", "HA", 4, 3, 700, {"T104", "F4HA2", "o"}, "T113", " 700", {"T189"}, -1},
        {"BB", "R22", "HA", 4, 8, 5.5f, {"T104", "F4HA2", "B"}, "T129", "5.50", {"T190"}, -1},
        {"H type", "R22", "K", 8, 9, 17, {"T104", "F8K2", "H"}, "T130", "17.0", {"T188"}, -1},
        {"power", "R22", "HA", 4, 2, 80, {"T104", "F4HA2", ""}, "T110", "80.0+", {"T191"}, -1},
        {"twelve-cylinder K", "R22", "K", 12, 3, 1200, {"T104", "F12K2", ""}, "T113", " 1200", {"T235"}, -1},
        {"sixteen cylinders",
         "R22",
         "HB",
         16,
         3,
         1000,
         {"T104", "F16HB2", ""},
         "T113",
         " 1000",
         {"T203"},
         -1},
        {"blend R404A", "R404A", "HA", 4, 3, 1200, {"T104", "F4HA", ""}, "T113", " 1200", {"T187"}, -1},
        {"two-cylinder K ammonia",
         "AMMONIA",
         "K",
         2,
         3,
         1200,
         {"T104", "N2K", ""},
         "T113",
         " 1200",
         {"T205"},
         -1},
        {"ratio", "R22", "HA", 4, 8, 1.3f, {"T104", "F4HA2", ""}, "T129", "1.30/", {}, 0},
    };
    for (const auto& c : cases) {
        SingleStageState s = SingleStage();
        s.Ref = c.ref;
        s.Seri = c.seri;
        s.Cyl = c.cyl;
        s.SingleStageResultArray.At(c.row, 1) = c.value;
        if (std::string_view(c.ref) == "AMMONIA") s.SingleStageResultArray.At(11, 1) = 100;
        const std::vector<std::string> lines = WriteSingle(s);
        // The last field of the model row is the letter of the point: "o" goes with remark 189,
        // "B" with 190 and "H" with 188. It is empty when no such finding applies.
        EXPECT_EQ(RowOf(lines, "T104"), c.model) << c.name;
        EXPECT_EQ(RowOf(lines, c.markedLabel).back(), c.markedCell) << c.name;
        EXPECT_EQ(TrailingRemarks(lines), c.remarks) << c.name;
        EXPECT_EQ(s.ResultsWithinLimits, c.within) << c.name;
    }
}

// The model row has one letter for each point, while the warning text collects every finding of
// that point. This test checks the two against each other: which letter survives, which remarks
// still have something to explain, and that the warnings stay in the order of the checks.
TEST_F(ReportFileTest, LaterModelMarkWinsAndWarningsKeepTheirOrder) {
    SingleStageState s = SingleStage();
    s.Seri = "K";
    s.Cyl = 8;
    s.SingleStageResultArray.At(3, 1) = 2000;  // Rpm and Belt
    s.SingleStageResultArray.At(9, 1) = 22;    // inside 25.0332 for K with R22, but at least 17: H type
    std::vector<std::string> lines = WriteSingle(s);
    // 224 stands for the speed, 230 for the belt and 234 for the H type. The last one stays in the
    // warning text although its letter is emptied from the masked column.
    EXPECT_EQ(s.WarningText, Warnings({224, 230, 234}));
    EXPECT_EQ(RowOf(lines, "T113").back(), " 2000*+");
    EXPECT_EQ(RowOf(lines, "T104").back(), "");  // the "H" of a masked column is emptied
    // ... and no remark explains a letter no column shows; the "+" of the speed stays.
    EXPECT_EQ(TrailingRemarks(lines), (std::vector<std::string>{"T191"}));
    // The state is the same; only the masking is gone, so the letter comes back and remark 188
    // with it.
    options.mnuProtect = true;
    lines = WriteSingle(s);
    EXPECT_EQ(RowOf(lines, "T104").back(), "H");
    // Only the first two remarks are compared. The std::min keeps the end of the range inside a
    // list that comes back too short, so the check fails instead of reading past the end.
    const std::vector<std::string> released = TrailingRemarks(lines);
    EXPECT_EQ(std::vector<std::string>(released.begin(),
                                       released.begin() + std::min<std::size_t>(2, released.size())),
              (std::vector<std::string>{"T188", "T191"}));

    // Pump, then BB on one point: the later letter wins.
    SingleStageState p = SingleStage();
    p.Seri = "HA";
    p.SingleStageResultArray.At(3, 1) = 700;   // Pump (and Rpm min 650: inside)
    p.SingleStageResultArray.At(8, 1) = 5.5f;  // BB
    options.mnuProtect = true;
    const std::vector<std::string> marked = WriteSingle(p);
    EXPECT_EQ(RowOf(marked, "T104").back(), "B");
    // Both findings stay in the text, 231 for the pump and 233 for BB, though the row shows only
    // the "B".
    EXPECT_EQ(p.WarningText, Warnings({231, 233}));
    // No "o" shows, so no remark explains one.
    EXPECT_EQ(TrailingRemarks(marked), (std::vector<std::string>{"T190", "T192"}));

    // Output marking released: the pump point gets no letter, and no remark on it.
    SingleStageState pump = SingleStage();
    pump.Seri = "HA";
    pump.SingleStageResultArray.At(3, 1) = 700;
    // Has to be switched off again, because the parts above left protection released and remark
    // 192 would then appear.
    options.mnuProtect = false;
    options.mnuOutFormProtect = true;
    const std::vector<std::string> unmarked = WriteSingle(pump);
    EXPECT_EQ(RowOf(unmarked, "T104").back(), "");
    EXPECT_EQ(TrailingRemarks(unmarked), std::vector<std::string>{"T194"});
}

// Masking is decided column by column: point 1 keeps its values between two points that fail for
// different reasons or stand beside them.
TEST_F(ReportFileTest, OnlyTheFailedColumnIsMaskedAndTheWarningsAreThoseOfTheLastPoint) {
    SingleStageState s = SingleStage(3);
    s.SingleStageResultArray.At(9, 2) = 22.0f;  // point 2: Pd and Pd - Ps
    s.SingleStageResultArray.At(3, 3) = 1451;   // point 3: Rpm and Belt
    const std::vector<std::string> lines = WriteSingle(s);
    EXPECT_EQ(RowOf(lines, "T108"),
              (std::vector<std::string>{"T108", "[Mcal/h]", "100.0", "XXXXXXX", "XXXXXXX"}));
    // Two marks on one cell: "*" for the discharge pressure itself and "-" for the difference,
    // 22.0 - 3.6 = 18.4.
    EXPECT_EQ(RowOf(lines, "T130"),
              (std::vector<std::string>{"T130", "[kgf/cm2A]", "13.8", "22.0*-", "13.8"}));
    EXPECT_EQ(RowOf(lines, "T113"), (std::vector<std::string>{"T113", "[Rpm]", " 1200", " 1200", " 1451*+"}));
    EXPECT_EQ(RowOf(lines, "T104"), (std::vector<std::string>{"T104", "F4HA2", "", "", ""}));
    // Only the speed and belt findings of point 3 are left; 222, which point 2 sets off with its
    // discharge pressure, is gone because the text starts anew for each point.
    EXPECT_EQ(s.WarningText, Warnings({224, 230}));
    EXPECT_EQ(s.ResultsWithinLimits, 0);
}

TEST_F(ReportFileTest, RepeatCalculationOfTwelvePointsGivesTwelveCells) {
    SingleStageState s = SingleStage(12);
    s.SingleStageResultArray.At(2, 7) = 80;  // power on one point: the remark once
    s.SingleStageResultArray.At(2, 9) = 90;
    s.OilCoolerDX = -1;
    const std::vector<std::string> lines = WriteSingle(s);
    const int data = IndexOf(lines, "<Data>");
    const int remarks = IndexOf(lines, "<Remarks>");
    ASSERT_EQ(data, 4);
    // The three lines from "<Data>" on are the marker, the date and the refrigerant, which have no
    // cell for each point. From the model row down, a filled line has a label, a unit or model
    // name, and twelve cells.
    EXPECT_EQ(Fields(lines[data + 3]).size(), 14u);  // the model row: n + 2 fields
    for (int i = data + 3; i < remarks; ++i) {
        if (!lines[i].empty()) {
            EXPECT_EQ(Fields(lines[i]).size(), 14u) << lines[i];
        }
    }
    EXPECT_EQ(RowOf(lines, "T165").size(), 14u);
    EXPECT_EQ(CountLines(lines, "T191"), 1);
    // The cells start at index 2, after label and unit, so point 7 is at index 8.
    EXPECT_EQ(RowOf(lines, "T110")[8], "80.0+");
    EXPECT_EQ(CountLines(lines, "T197"), 1);  // oil cooler chosen, not the series' own, n > 1
}

// A cooler that the series needs gives 178 or 179 for any number of points. One that was merely
// chosen gives the same lines for a single point, but 197 or 198 for several. With no cooler set
// the line is 180.
TEST_F(ReportFileTest, OilCoolerLineByFlagsAndPointCount) {
    const struct {
        std::int16_t needed, dx, water;
        int points;
        const char* line;
    } cases[] = {
        {-1, -1, 0, 1, "T178"}, {-1, -1, 0, 3, "T178"}, {-1, 0, -1, 1, "T179"}, {-1, 0, -1, 3, "T179"},
        {0, -1, 0, 1, "T178"},  {0, -1, 0, 3, "T197"},  {0, 0, -1, 1, "T179"},  {0, 0, -1, 3, "T198"},
        {0, 0, 0, 1, "T180"},   {0, 0, 0, 3, "T180"},
    };
    for (const auto& c : cases) {
        SingleStageState s = SingleStage(c.points);
        s.OilCoolerNeeded = c.needed;
        s.OilCoolerDX = c.dx;
        s.OilCoolerWater = c.water;
        const std::vector<std::string> remarks = RemarksPart(WriteSingle(s));
        // "<Remarks>", COP, empty, superheat, empty, the oil-cooler line.
        ASSERT_GE(remarks.size(), 6u);
        // The failure text runs the three flags together, so "0-10 n=3" means not needed, DX
        // chosen, no water cooler, three points.
        EXPECT_EQ(remarks[5], c.line) << c.needed << c.dx << c.water << " n=" << c.points;
    }
}

// The efficiency option decides whether the T150 row and the factor block appear at all. Within
// it, one factor other than 1 is enough to show both: here 95 stands next to a plain 100. A
// superheat in the evaporator changes line T177 to T176 and adds a T121 row below it.
TEST_F(ReportFileTest, EfficiencyFactorsAndEvaporatorSuperheat) {
    SingleStageState s = SingleStage();
    s.ShEvap = 3;
    s.VolEffFactor = 0.95f;
    s.PowerFactor = 1.0f;
    options.mnuEv = true;
    std::vector<std::string> remarks = RemarksPart(WriteSingle(s));
    const std::vector<std::string> expected = {"<Remarks>",
                                               "T165\t[-]\t3.88",
                                               "T150\t[%]\t75",
                                               "T195",
                                               "T154\t[%]\t95",
                                               "T155\t[%]\t100",
                                               "",
                                               "T176",
                                               "T121\t[degC]\t3.00",
                                               "",
                                               "T180",
                                               ""};
    EXPECT_EQ(remarks, expected);
    // The star before the title goes with factor rows that are shown; at the end of this test,
    // with the rows hidden, it stands behind the title instead.
    EXPECT_EQ(WriteSingle(s)[0], "<*TitleJ >");

    // Efficiency shown, both factors 1: no factor rows.
    s.VolEffFactor = 1.0f;
    remarks = RemarksPart(WriteSingle(s));
    EXPECT_EQ(IndexOf(remarks, "T195"), -1);
    EXPECT_EQ(remarks[2], "T150\t[%]\t75");
    // Efficiency not shown: no efficiency row and no factors, whatever they are.
    options.mnuEv = false;
    // A factor other than 1, so that the missing T195 is due to the option and not to factors that
    // have no effect.
    s.PowerFactor = 1.1f;
    const std::vector<std::string> lines = WriteSingle(s);
    EXPECT_EQ(RowOf(lines, "T150"), std::vector<std::string>{});
    EXPECT_EQ(IndexOf(lines, "T195"), -1);
    EXPECT_EQ(lines[0], "< TitleJ*>");
}

// Only the group starting with P changes between the cases, and it alone picks the letter. An
// unknown code such as Pxxx leaves the title without a letter and does not fail.
TEST_F(ReportFileTest, TitleMarkerFollowsTheCatalogueMode) {
    const struct {
        const char* environment;
        const char* marker;
    } cases[] = {
        {"Ejpn_Wjpn_Plab_Upcg_Lfac", "< TitleN >"}, {"Ejpn_Wjpn_Pusa_Upcg_Lfac", "< TitleU >"},
        {"Ejpn_Wjpn_Peur_Upcg_Lfac", "< TitleE >"}, {"Ejpn_Wjpn_Paus_Upcg_Lfac", "< TitleA >"},
        {"Ejpn_Wjpn_Pjpn_Upcg_Lfac", "< TitleJ >"}, {"Ejpn_Wjpn_Pxxx_Upcg_Lfac", "< Title >"},
    };
    for (const auto& c : cases) {
        options.environmentText = c.environment;
        SingleStageState s = SingleStage();
        EXPECT_EQ(WriteSingle(s)[0], c.marker);
    }
}

TEST_F(ReportFileTest, EuropeanOilSeparatorRow) {
    const Props& props = TestProps();
    options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Leur";
    SingleStageState s = SingleStage(3);
    ResultArray& a = s.SingleStageResultArray;
    // Point 1: a discharge gas flow of 30 m3/h, between QRB-80 and QRB-100, nearer 100.
    const double v = props.Zsvol("R22", 90, 13.8f);
    // The volume is the divisor below, and a zero would put an infinite flow into the array.
    ASSERT_GT(v, 0);
    // The stored value is a mass flow. Dividing 30 by the specific volume at 90 degC and 13.8
    // makes the report arrive at 30 m3/h again when it multiplies by the same volume.
    a.At(12, 1) = static_cast<float>(30.0 / v);
    // Point 2: discharge temperature at the condensing temperature.
    a.At(11, 2) = 35;
    a.At(5, 2) = 35;
    // Point 3: far too little gas; and the column fails (Pd), which never masks this row.
    a.At(12, 3) = 1;
    a.At(9, 3) = 22;
    const std::vector<std::string> lines = WriteSingle(s);
    // "N.A." is filled up with blanks to seven characters, the length of "QRB-100" and of the
    // mask; the blanks belong to the expected cell.
    EXPECT_EQ(RowOf(lines, "T157"),
              (std::vector<std::string>{"T157", "[-]", "QRB-100", "------", "N.A.   "}));
    // The row stands right after the oil-cooler line.
    const int at = IndexOf(lines, "T180");
    ASSERT_GT(at, 0);
    EXPECT_TRUE(lines[at + 1].starts_with("T157\t"));

    // A refrigerant the library does not know has no specific volume: "N.A.".
    SingleStageState unknown = SingleStage();
    unknown.Ref = "R999";
    options.mnuProtect = true;
    EXPECT_EQ(RowOf(WriteSingle(unknown), "T157"), (std::vector<std::string>{"T157", "[-]", "N.A.   "}));

    // Other editions: no row.
    options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Lfac";
    SingleStageState plain = SingleStage();
    EXPECT_EQ(RowOf(WriteSingle(plain), "T157"), std::vector<std::string>{});
}

TEST_F(ReportFileTest, HeaderLinesAndDate) {
    // The report takes its date from this function, which lets the test fix the day. It is written
    // as month, day and year, so a day above 12 shows a swap of the first two. The date on the
    // T156 line does not follow it.
    options.today = [] { return ReportDate{1999, 12, 31}; };
    options.versionText = "4.1  XE";
    SingleStageState s = SingleStage();
    s.Ref = "AMMONIA";
    s.SingleStageResultArray.At(11, 1) = 100;
    const std::vector<std::string> lines = WriteSingle(s);
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(lines[2], "T156\t4.1  XE\t2000-09-29");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "<Data>");
    EXPECT_EQ(lines[5], "T103\t12-31-1999");
    EXPECT_EQ(lines[6], "T107\tAMMONIA");
    EXPECT_EQ(lines[7], "T104\tN4HA\t");
    EXPECT_EQ(CountLines(lines, "<Data>"), 1);
    EXPECT_EQ(CountLines(lines, "<Remarks>"), 1);
    // The local clock gives a date of ten characters.
    const ReportDate today = LocalToday();
    // The real clock gives another day on each run, so only the ranges can be checked.
    EXPECT_GE(today.year, 2024);
    EXPECT_TRUE(today.month >= 1 && today.month <= 12 && today.day >= 1 && today.day <= 31);
}

TEST_F(ReportFileTest, NoPointsGiveTheLayoutWithoutCells) {
    // A plain state without the fixture's values, so refrigerant, series and cylinder count are
    // set by hand for the model name.
    SingleStageState s;
    s.Ref = "R22";
    s.Seri = "HA";
    s.Cyl = 4;
    s.PointCount = 0;
    const std::vector<std::string> lines = WriteSingle(s);
    // The tab after the model name comes with the cell of the first point, so without points the
    // line ends at the name.
    EXPECT_EQ(lines[7], "T104\tF4HA2");
    EXPECT_EQ(RowOf(lines, "T108"), (std::vector<std::string>{"T108", "[Mcal/h]"}));
    // With no point to fail, the result counts as within its limits.
    EXPECT_EQ(s.ResultsWithinLimits, -1);
}

TEST_F(ReportFileTest, NonFiniteStoredValuesAreMaskedNotWritten) {
    SingleStageState s = SingleStage(2);
    s.SingleStageResultArray.At(1, 1) = std::numeric_limits<float>::quiet_NaN();
    s.SingleStageResultArray.At(3, 2) = std::numeric_limits<float>::infinity();
    s.SingleStageResultArray.At(13, 2) = -std::numeric_limits<float>::infinity();
    // Released protection normally shows the values of a failing column; values that are not
    // finite must be masked even then.
    options.mnuProtect = true;
    options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Leur";
    options.torqueDetail = "on";
    const std::string text = BuildSingleStageReport(TestProps(), s, options);
    std::string lower = text;
    // Lower case lets one search find "NaN" and "nan" alike. The lambda takes an unsigned char
    // because std::tolower is undefined for negative values other than EOF, which a plain char can
    // hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    EXPECT_EQ(lower.find("nan"), std::string::npos);
    EXPECT_EQ(lower.find("inf"), std::string::npos);
    const std::vector<std::string> lines = Lines(text);
    EXPECT_EQ(RowOf(lines, "T108")[2], "XXXXXXX");
    // Index 3 is the second point. Only the start is compared, since limit marks may follow the
    // mask.
    EXPECT_TRUE(RowOf(lines, "T113")[3].starts_with("XXXXXXX"));
}

TEST_F(ReportFileTest, AFileThatCannotBeWrittenIsReported) {
    // A folder in the report file's place: the new file cannot take its name.
    fs::create_directory(PathOf(kReportFileName));
    // The file inside keeps the folder from being empty, and finding its content unchanged
    // afterwards shows that the failed write did not clear the place.
    WriteFile("datarres.tmp/kept", "x");
    SingleStageState s = SingleStage();
    s.SingleStageResultArray.At(9, 1) = 22;
    EXPECT_FALSE(WriteSingleStageReport(TestProps(), s, options));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("datarres.tmp"), std::string::npos);
    EXPECT_EQ(ReadFile("datarres.tmp/kept"), "x");
    // The same three names as after a successful report: the failed attempt leaves no temporary
    // file behind.
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"MaiWordR.txt", "SubWordR.txt", "datarres.tmp"}));
    // The state is updated all the same.
    EXPECT_EQ(s.ResultsWithinLimits, 0);
    EXPECT_EQ(s.ModelName, "F4HA2");
}

}  // namespace
}  // namespace verko::recip
