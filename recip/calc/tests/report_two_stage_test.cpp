// The report files of the two two-stage screens: rows, intermediate-pressure checks,
// option blocks, warnings of both machines and repeat columns.

#include <gtest/gtest.h>

#include "recip/calc/tests/report_file_support.h"

namespace verko::recip {
namespace {

using namespace reporttest;

// ---- Single-unit two-stage report ----------------------------------------------------------

TEST_F(ReportFileTest, UnitTwoStageCleanPointRowsInOrder) {
    // With both coolers switched on, rows 123 and 125 carry temperatures and the blocks under T170
    // and T172 appear. The DX flag selects T178 with its two flow rows.
    UnitTwoStageState s = UnitTwoStage();
    // The report has to clear a text left by an earlier run; the last check of this test expects
    // an empty one after a clean point.
    s.WarningText = "stale";
    options.mnuIntCooler = true;
    options.mnuGasCooler = true;
    options.mnuEv = true;
    s.OilCoolerDX = -1;
    const std::vector<std::string> lines = WriteUnit(s);
    // The whole file is compared, empty lines included, because labels such as T143 to T145 occur
    // twice, first in m3/h and then in Kgf/h, and only their place tells them apart. The tab that
    // ends the T104 row is the empty finding cell of the single point.
    const std::vector<std::string> expected = {
        "< TitleJ >",
        "T101",
        "T156\t4.1\t2000-09-29",
        "",
        "<Data>",
        "T103\t03-07-2024",
        "T107\tR22",
        "T104\tF62HB2\t",
        "T108\t[Mcal/h]\t60.0",
        "T109\t[JRt]\t18.1",
        "T110\t[kW]\t40.0",
        "",
        "T113\t[Rpm]\t 1000",
        "T116\t[%]\t100",
        "T119\t[degC]\t35.0",
        "T120\t[degC]\t-35.0",
        "T122\t[degC]\t5.00",
        "T123\t[degC]\t3.00",
        "T125\t[degC]\t4.00",
        "T124\t[degC]\t5.00",
        "T128\t[degC]\t-30.0",
        "T129\t[kgf/cm2A]\t1.35",
        "T130\t[kgf/cm2A]\t13.8",
        "T131\t[kgf/cm2A]\t0.00",
        "T132\t[kgf/cm2A]\t0.00",
        "",
        "T134\t[m3/h]\t100",
        "T135\t[m3/h]\t300",
        "T136\t[degC]\t-3.00",
        "T137\t[degC]\t5.00",
        "T139\t[degC]\t80.0",
        "T140\t[degC]\t70.0",
        "T141\t[kgf/cm2A]\t4.50",
        "T143\t[m3/h]\t30.0",
        "T144\t[m3/h]\t20.0",
        "T145\t[m3/h]\t220",
        "T143\t[Kgf/h]\t1800",
        "T144\t[Kgf/h]\t400.0",
        "T145\t[Kgf/h]\t1400",
        "T146\t[Mcal/h]\t3.00",
        "T149\t[Mcal/h]\t20.0",
        "<Remarks>",
        "T162\t[-]\t0.570",
        "T151\t[%]\t80",
        "T152\t[%]\t70",
        "",
        "T177",
        "",
        "T178",
        "T163\t[m3/h]\t3.00",
        "T163\t[Kgf/h]\t60.00",
        "",
        "T170",
        "T163\t[m3/h]\t8.00",
        "T163\t[Kgf/h]\t160.0",
        "T164\t[Mcal/h]\t8.00",
        "T172",
        "T163\t[m3/h]\t6.00",
        "T163\t[Kgf/h]\t120.0",
        "T164\t[Mcal/h]\t6.00",
        "",
        "T175",
        "",
    };
    EXPECT_EQ(lines, expected);
    // Writing the report also updates the screen state: the composed model name, the overall limit
    // flag and the warning text are results of the call, not only the lines.
    EXPECT_EQ(s.ModelName, "F62HB2");
    EXPECT_EQ(s.ResultsWithinLimits, -1);
    EXPECT_EQ(s.WarningText, "");
}

TEST_F(ReportFileTest, UnitTwoStageIntermediatePressureTests) {
    const struct {
        const char* name;
        float pm;
        std::int16_t pointValid;
        std::string warning;
        std::string releasedPm;  // the Pm cell with the protection released
    } cases[] = {
        {"Pm below Ps", 1.0f, -1, "T251", "1.00"},
        {"Pm above Pd", 14.0f, -1, "\r\nT252", "14.0"},
        {"point not valid", 4.5f, 0, "\r\nT257", "4.50"},
    };
    for (const auto& c : cases) {
        UnitTwoStageState s = UnitTwoStage();
        s.UnitTwoStageResultArray.At(16, 1) = c.pm;
        s.UnitTwoStageResultArray.At(3, 1) = 1300;  // Rpm above 1200: would be marked if checked
        s.PointValid = c.pointValid;
        // Validity is held twice, once for the screen and once per column of the result array.
        // Both are set so that they agree, as they would for a single calculated point.
        s.UnitTwoStageResultArray.SetPointValid(1, c.pointValid);
        std::vector<std::string> lines = WriteUnit(s);
        EXPECT_EQ(s.WarningText, c.warning) << c.name;
        EXPECT_EQ(s.ResultsWithinLimits, 0) << c.name;
        EXPECT_EQ(RowOf(lines, "T108").back(), "XXXXX") << c.name;
        EXPECT_EQ(RowOf(lines, "T136").back(), "XXXXX") << c.name;
        EXPECT_EQ(RowOf(lines, "T141").back(), "XXXXX") << c.name;  // Pm a result like Tm
        // The conditions stay, without marks as no check ran; a failed point has none to show.
        const bool failed = c.pointValid != -1;
        EXPECT_EQ(RowOf(lines, "T113").back(), failed ? "XXXXX" : " 1300") << c.name;
        EXPECT_EQ(RowOf(lines, "T119").back(), failed ? "XXXXX" : "35.0") << c.name;
        EXPECT_EQ(RowOf(lines, "T124").back(), "5.00") << c.name;  // a setting of the screen
        EXPECT_EQ(TrailingRemarks(lines), std::vector<std::string>{}) << c.name;
        // The verdict is also stored per column in the result array, beside the flag for the whole
        // report.
        EXPECT_EQ(s.UnitTwoStageResultArray.WithinLimits(1), 0) << c.name;
        // With the protection released the values stay, a failed point's as they are.
        options.mnuProtect = true;
        lines = WriteUnit(s);
        EXPECT_EQ(RowOf(lines, "T108").back(), "60.0") << c.name;
        EXPECT_EQ(RowOf(lines, "T141").back(), c.releasedPm) << c.name;
        EXPECT_EQ(TrailingRemarks(lines), (std::vector<std::string>{"T192", "T193"})) << c.name;
        // The options belong to the fixture and outlive the loop body, so the release must be
        // taken back or the next case would start without masking.
        options.mnuProtect = false;
    }
    // A zero column of a failed point while the flag says valid: checked with its zeros.
    UnitTwoStageState zero = UnitTwoStage();
    zero.Seri = "HA";  // a series with a pump limit
    for (int row = 1; row <= kTwoStageResultRows; ++row) zero.UnitTwoStageResultArray.At(row, 1) = 0;
    options.mnuProtect = true;
    const std::vector<std::string> lines = WriteUnit(zero);
    // One warning is a line break plus a four-character text, six characters in all, so this
    // compares only the first of the warnings.
    EXPECT_EQ(zero.WarningText.substr(0, 6), Warnings({224}));
    EXPECT_EQ(RowOf(lines, "T108").back(), "0.00");
    EXPECT_EQ(RowOf(lines, "T104").back(), "O");  // pump finding, capital O on this screen
}

TEST_F(ReportFileTest, AFailedPointOfARunMasksOnlyItsOwnColumn) {
    // Three points, the last one failed: stored as zeros with its own flag, and the screen's
    // flag left by that last point.
    const auto fail = [](TwoStageStateBase& s, ResultArray& a, int column) {
        // Column numbers count from 1, as do the rows. Clearing the whole column imitates a
        // calculation that stored nothing usable, and the separate flag is what tells the report
        // to mask it.
        for (int row = 1; row <= kTwoStageResultRows; ++row) a.At(row, column) = 0;
        a.SetPointValid(column, 0);
        s.PointValid = 0;
    };
    // In a split row, field 0 is the label, field 1 the unit, and the points start at field 2.
    // Index 2 is therefore point 1, which must keep its value, and back() is the failed third
    // point. The mask is a parameter because the single-unit report writes five X and the compound
    // report seven.
    const auto expectOnlyTheLastMasked = [](const std::vector<std::string>& lines, const std::string& mask) {
        EXPECT_EQ(RowOf(lines, "T108"), (std::vector<std::string>{"T108", "[Mcal/h]", "60.0", "60.0", mask}));
        EXPECT_EQ(RowOf(lines, "T136").back(), mask);
        EXPECT_EQ(RowOf(lines, "T136")[2], "-3.00");
    };
    {
        SCOPED_TRACE("single-unit two-stage");
        UnitTwoStageState s = UnitTwoStage(3);
        fail(s, s.UnitTwoStageResultArray, 3);
        const std::vector<std::string> lines = WriteUnit(s);
        expectOnlyTheLastMasked(lines, "XXXXX");
        // The finding cells, one per point after the model name, stay empty: a failed point is not
        // checked and so has no finding to show.
        EXPECT_EQ(RowOf(lines, "T104"), (std::vector<std::string>{"T104", "F62HB2", "", "", ""}));
        EXPECT_EQ(s.WarningText, Warnings({257}));
        // One failed point is enough to clear the flag for the whole report, although the other
        // two columns print normally.
        EXPECT_EQ(s.ResultsWithinLimits, 0);
    }
    {
        SCOPED_TRACE("compound");
        CompoundState s = Compound(3);
        fail(s, s.CompoundResultArray, 3);
        const std::vector<std::string> lines = WriteCompound(s);
        expectOnlyTheLastMasked(lines, "XXXXXXX");
        EXPECT_EQ(s.WarningText, Warnings({257}));
        EXPECT_EQ(s.ResultsWithinLimits, 0);
    }
    {
        SCOPED_TRACE("the failed point first");
        UnitTwoStageState s = UnitTwoStage(3);
        fail(s, s.UnitTwoStageResultArray, 1);
        // A later point that succeeded leaves the screen's flag at valid. Only the flag stored for
        // column 1 still records the failure, so the mask must come from the array and not from
        // the screen.
        s.PointValid = -1;
        const std::vector<std::string> lines = WriteUnit(s);
        EXPECT_EQ(RowOf(lines, "T108"),
                  (std::vector<std::string>{"T108", "[Mcal/h]", "XXXXX", "60.0", "60.0"}));
    }
}

TEST_F(ReportFileTest, UnitTwoStageChecksMarkTheirCells) {
    UnitTwoStageState s = UnitTwoStage();
    s.Seri = "DV";
    s.UnitTwoStageResultArray.At(16, 1) = 1.4f;    // Pm over Ps below 2: fine; Pd / Pm 9.9
    // 125 exceeds the limit of 120, so the cell shows "125*" and warning 225 is collected.
    // Protection is released below, since otherwise the mask would hide the marked value.
    s.UnitTwoStageResultArray.At(14, 1) = 125.0f;  // TdHigh above 120
    options.mnuProtect = true;
    const std::vector<std::string> lines = WriteUnit(s);
    EXPECT_EQ(s.WarningText, Warnings({225, 234}));
    EXPECT_EQ(RowOf(lines, "T139").back(), "125*");
    EXPECT_EQ(RowOf(lines, "T104"), (std::vector<std::string>{"T104", "DV 62", "H"}));
    EXPECT_EQ(TrailingRemarks(lines), (std::vector<std::string>{"T188", "T192", "T193"}));

    // Ratio of the high stage marks Pm and Pd; the difference marks Ps and Pd.
    UnitTwoStageState r = UnitTwoStage();
    // Pm at 1.6 stays between Ps 1.35 and Pd 17.0, so the intermediate-pressure tests pass and the
    // ordinary checks run. A slash marks a ratio and a dash a difference. Pd takes part in both
    // and collects "/-", while Pm shows only the slash and Ps only the dash.
    r.UnitTwoStageResultArray.At(9, 1) = 17.0f;  // Pd - Ps = 15.65 above 15.5
    r.UnitTwoStageResultArray.At(16, 1) = 1.6f;  // Pd / Pm = 10.6 above 10
    const std::vector<std::string> marked = WriteUnit(r);
    EXPECT_EQ(r.WarningText, Warnings({227, 228}));
    EXPECT_EQ(RowOf(marked, "T141").back(), "1.60/");
    EXPECT_EQ(RowOf(marked, "T130").back(), "17.0/-");
    EXPECT_EQ(RowOf(marked, "T129").back(), "1.35-");
    EXPECT_EQ(RowOf(marked, "T136").back(), "-3.00");  // protection released: not masked
}

TEST_F(ReportFileTest, UnitTwoStageOptionBlocksAndSideLoad) {
    UnitTwoStageState s = UnitTwoStage(2);
    // The European edition alone does not bring row 160; it also needs the intercooler option,
    // which is still off for the first two reports of this test.
    options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Leur";
    std::vector<std::string> lines = WriteUnit(s);
    // Both coolers off: "-" in rows 123 and 125, texts 171 and 173, no intercooler row.
    EXPECT_EQ(RowOf(lines, "T123"), (std::vector<std::string>{"T123", "[degC]", "-", "-"}));
    EXPECT_EQ(RowOf(lines, "T125"), (std::vector<std::string>{"T125", "[degC]", "-", "-"}));
    EXPECT_EQ(CountLines(lines, "T171"), 1);
    EXPECT_EQ(CountLines(lines, "T173"), 1);
    EXPECT_EQ(RowOf(lines, "T160"), std::vector<std::string>{});
    EXPECT_EQ(CountLines(lines, "T175"), 1);
    // The gas cooler alone shows Shm but not Scm.
    options.mnuGasCooler = true;
    lines = WriteUnit(s);
    EXPECT_EQ(RowOf(lines, "T123"), (std::vector<std::string>{"T123", "[degC]", "3.00", "3.00"}));
    EXPECT_EQ(RowOf(lines, "T125"), (std::vector<std::string>{"T125", "[degC]", "-", "-"}));
    // Intercooler on in edition "Leur": row 160 after the gas-cooler block.
    options.mnuIntCooler = true;
    // The side load is entered in units a thousand times smaller than the printed ones, so 5000
    // appears as 5.00 Mcal/h. A load other than zero replaces the single line T175 with the block
    // under T174.
    s.SideLoad = 5000;
    // Only point 2 gets side-load flows: row 33 is the mass flow and row 37 the volume flow. Point
    // 1 must then print 0.00 in its own column, which shows that the values are read per point.
    s.UnitTwoStageResultArray.At(33, 2) = 70;
    s.UnitTwoStageResultArray.At(37, 2) = 3.5f;
    lines = WriteUnit(s);
    // The expected name comes from the same selection function, so this checks the arguments
    // passed and the place of the row, not the selection itself. The prefix check ensures that a
    // real model name is compared and not an empty or dashed text.
    const std::string name = SelectIntercooler("R22", "HB", 62, -3, 35, 1000, -35);
    EXPECT_TRUE(name.starts_with("TVN-")) << name;
    EXPECT_EQ(RowOf(lines, "T160"), (std::vector<std::string>{"T160", "[-]", name, name}));
    const int gas = IndexOf(lines, "T172");
    ASSERT_GT(gas, 0);
    // The block under T172 has three rows of its own, two flows and a heat load, so row 160 is the
    // fourth line after its heading. The assertion before it keeps a heading that was not found,
    // index -1, from being used as an offset.
    EXPECT_TRUE(lines[gas + 4].starts_with("T160\t"));
    const int side = IndexOf(lines, "T174");
    ASSERT_GT(side, 0);
    EXPECT_EQ(lines[side - 1], "");
    EXPECT_EQ(lines[side + 1], "T163\t[m3/h]\t0.00\t3.50");
    EXPECT_EQ(lines[side + 2], "T163\t[Kgf/h]\t0.00\t70.00");
    // The load belongs to the screen and not to a point, so it is printed once even though the
    // report has two columns.
    EXPECT_EQ(lines[side + 3], "T153\t[Mcal/h]\t5.00");
}

TEST_F(ReportFileTest, UnitTwoStageSeparatorsOilCoolerAndTorques) {
    const Props& props = TestProps();
    UnitTwoStageState s = UnitTwoStage(2);
    options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Leur";
    options.torqueDetail = "on";
    options.mnuProtect = true;  // the discharge temperatures moved below leave the envelope
    ResultArray& a = s.UnitTwoStageResultArray;
    // Low stage 60 m3/h of gas (QRB-125); the high stage at Tc gives "------".
    a.At(17, 1) = static_cast<float>(60.0 / props.Zsvol("R22", 70, 4.5f));
    // A discharge temperature equal to the condensing temperature of 35 gives no separator name
    // but dashes. Point 2 does the same for the low stage with Tm at -3, so each stage shows one
    // name and one dashed cell.
    a.At(14, 1) = 35;
    // Point 2: low stage at Tm, high stage 30 m3/h (QRB-100).
    a.At(15, 2) = -3;
    // The high stage is worked back at its own discharge state, 80 degC and 13.8 kgf/cm2A. The
    // low-stage state would give a different mass flow for the same 30 m3/h.
    a.At(19, 2) = static_cast<float>(30.0 / props.Zsvol("R22", 80, 13.8f));
    s.OilCoolerWater = -1;
    const std::vector<std::string> lines = WriteUnit(s);
    EXPECT_EQ(RowOf(lines, "T158"), (std::vector<std::string>{"T158", "[-]", "QRB-125", "------"}));
    EXPECT_EQ(RowOf(lines, "T159"), (std::vector<std::string>{"T159", "[-]", "------", "QRB-100"}));
    EXPECT_EQ(CountLines(lines, "T179"), 1);
    EXPECT_EQ(RowOf(lines, "T163"), std::vector<std::string>{});  // no oil-cooler or cooler rows
    const int at = IndexOf(lines, "S850");
    ASSERT_GT(at, 0);
    // The torque rows follow their heading directly: the first is To and the sixth Tf, with one
    // value per point. The heading itself stands one line below the separator rows, hence the
    // offset of -2 after this.
    EXPECT_EQ(lines[at + 1], "To\t[Kgf.m]\t20.0\t20.0");
    EXPECT_EQ(lines[at + 6], "Tf\t[Kgf.m]\t25.0\t25.0");
    EXPECT_TRUE(lines[at - 2].starts_with("T159\t"));
    // Neither oil-cooler flag: text 180.
    s.OilCoolerWater = 0;
    EXPECT_EQ(CountLines(WriteUnit(s), "T180"), 1);
}

// ---- Compound two-stage report --------------------------------------------------------------

TEST_F(ReportFileTest, CompoundCleanPointRowsInOrder) {
    // The compound report has two machines, so model, power, speed and capacity percentage each
    // take two rows, and the high stage comes first. Neither cooler option is set here, which
    // gives "-" in rows 123 and 125 and the texts T171 and T173. With no oil-cooler flag set, T183
    // and T186 stand for the high and the low stage.
    CompoundState s = Compound();
    s.BoosterFlag = -1;
    s.WarningText = "stale";
    const std::vector<std::string> lines = WriteCompound(s);
    const std::vector<std::string> expected = {
        "< TitleJ >",
        "T102",
        "T156\t4.1\t2000-09-29",
        "",
        "<Data>",
        "T103\t03-07-2024",
        "T107\tR22",
        "T105\tF4HA2\t",
        "T106\tF6HB2B\t",
        "T108\t[Mcal/h]\t60.0",
        "T109\t[JRt]\t18.1",
        "T111\t[kW]\t25.0",
        "T112\t[kW]\t15.0",
        "",
        "T114\t[Rpm]\t 1000",
        "T115\t[Rpm]\t 1200",
        "T117\t[%]\t100",
        "T118\t[%]\t100",
        "T119\t[degC]\t35.0",
        "T120\t[degC]\t-35.0",
        "T122\t[degC]\t5.00",
        "T123\t[degC]\t-",
        "T125\t[degC]\t-",
        "T124\t[degC]\t5.00",
        "T128\t[degC]\t-30.0",
        "T129\t[kgf/cm2A]\t1.35",
        "T130\t[kgf/cm2A]\t13.8",
        "T131\t[kgf/cm2A]\t0.00",
        "T132\t[kgf/cm2A]\t0.00",
        "",
        "T134\t[m3/h]\t100",
        "T135\t[m3/h]\t300",
        "T136\t[degC]\t-3.00",
        "T137\t[degC]\t5.00",
        "T139\t[degC]\t80.0",
        "T140\t[degC]\t70.0",
        "T141\t[kgf/cm2A]\t4.50",
        "T143\t[m3/h]\t30.0",
        "T144\t[m3/h]\t20.0",
        "T145\t[m3/h]\t220",
        "T143\t[Kgf/h]\t1800",
        "T144\t[Kgf/h]\t400.0",
        "T145\t[Kgf/h]\t1400",
        "T147\t[Mcal/h]\t2.00",
        "T148\t[Mcal/h]\t1.00",
        "T149\t[Mcal/h]\t20.0",
        "<Remarks>",
        "T162\t[-]\t0.570",
        "",
        "T177",
        "",
        "T183",
        "T186",
        "",
        "T171",
        "T173",
        "",
        "T175",
        "",
    };
    EXPECT_EQ(lines, expected);
    // Each machine gets its own composed name in the state, matching the T105 and T106 rows above.
    EXPECT_EQ(s.ModelNameHigh, "F4HA2");
    EXPECT_EQ(s.ModelNameLow, "F6HB2B");
    EXPECT_EQ(s.ResultsWithinLimits, -1);
    EXPECT_EQ(s.WarningText, "");
}

TEST_F(ReportFileTest, CompoundWarningsOfBothMachines) {
    CompoundState s = Compound();
    s.CompoundResultArray.At(4, 1) = 1500;  // high-stage speed above 1450 (Rpm, Belt)
    s.CompoundResultArray.At(18, 1) = 125;  // low-stage discharge temperature
    const std::vector<std::string> lines = WriteCompound(s);
    // The warnings are grouped by machine under a heading, T221 for the high stage and T220 for
    // the low stage. The high stage comes first whatever the order of the rows in the array.
    EXPECT_EQ(s.WarningText, "\r\nT221" + Warnings({224, 230}) + "\r\nT220" + Warnings({225}));
    // The speed is an input condition, so it stays visible and carries both of its marks, "*" and
    // "+". The discharge temperature is a result, so with protection active it is masked even
    // though it caused one of the warnings.
    EXPECT_EQ(RowOf(lines, "T114").back(), " 1500*+");
    EXPECT_EQ(RowOf(lines, "T140").back(), "XXXXXXX");
    EXPECT_EQ(RowOf(lines, "T105").back(), "");
    EXPECT_EQ(TrailingRemarks(lines), std::vector<std::string>{"T191"});

    // The intermediate-pressure cell collects the marks of both machines: it is the
    // suction pressure of the high stage and the discharge pressure of the low stage.
    CompoundState both = Compound();
    both.CompoundResultArray.At(19, 1) = 7.5f;  // high stage (HA): suction above 7.0332 and BB
    both.CompoundResultArray.At(11, 1) = 0.7f;  // low stage: ratio 10.7 above 10
    options.mnuProtect = true;
    const std::vector<std::string> marked = WriteCompound(both);
    EXPECT_EQ(RowOf(marked, "T141").back(), "7.50*/");
    EXPECT_EQ(RowOf(marked, "T105").back(), "B");  // BB of the high stage (HA, 5.0332)
    EXPECT_EQ(both.WarningText, "\r\nT221" + Warnings({223, 233}) + "\r\nT220" + Warnings({227}));
    EXPECT_EQ(TrailingRemarks(marked), (std::vector<std::string>{"T190", "T192", "T193"}));

    // The Pm tests replace the warnings collected before.
    CompoundState two = Compound(2);
    two.CompoundResultArray.At(4, 1) = 1500;
    two.CompoundResultArray.At(19, 2) = 1.0f;
    WriteCompound(two);
    EXPECT_EQ(two.WarningText, "T251");
}

TEST_F(ReportFileTest, CompoundRepeatOfThreePointsAndOilCoolerLines) {
    // The texts depend on three things per stage. DX gives T181 or T184 with two flow rows, water
    // gives T182 or T185, and neither flag gives T183 or T186. If the needed flag is 0 in a run of
    // three points, DX changes to T201 or T199 and water to T202 or T200. A single point with the
    // flag at 0 keeps the usual text, and so does a stage with neither flag. The last two cases
    // mix the stages to show that each is decided separately.
    const struct {
        std::int16_t neededHigh, dxHigh, waterHigh, neededLow, dxLow, waterLow;
        int points;
        std::vector<std::string> lines;  // after the empty line that follows the superheat
    } cases[] = {
        {-1,
         -1,
         0,
         -1,
         -1,
         0,
         3,
         {"T181", "T163\t[m3/h]\t2.00\t2.00\t2.00", "T163\t[Kgf/h]\t40.00\t40.00\t40.00", "T184",
          "T163\t[m3/h]\t1.00\t1.00\t1.00", "T163\t[Kgf/h]\t20.00\t20.00\t20.00", ""}},
        {-1, 0, -1, -1, 0, -1, 3, {"T182", "T185", ""}},
        {0, 0, -1, 0, 0, -1, 1, {"T182", "T185", ""}},
        {0, 0, -1, 0, 0, -1, 3, {"T202", "T200", ""}},
        {0,
         -1,
         0,
         0,
         -1,
         0,
         1,
         {"T181", "T163\t[m3/h]\t2.00", "T163\t[Kgf/h]\t40.00", "T184", "T163\t[m3/h]\t1.00",
          "T163\t[Kgf/h]\t20.00", ""}},
        {0,
         -1,
         0,
         0,
         0,
         0,
         3,
         {"T201", "T163\t[m3/h]\t2.00\t2.00\t2.00", "T163\t[Kgf/h]\t40.00\t40.00\t40.00", "T186", ""}},
        {0,
         0,
         0,
         0,
         -1,
         0,
         3,
         {"T183", "T199", "T163\t[m3/h]\t1.00\t1.00\t1.00", "T163\t[Kgf/h]\t20.00\t20.00\t20.00", ""}},
    };
    for (const auto& c : cases) {
        CompoundState s = Compound(c.points);
        s.OilCoolerNeededHigh = c.neededHigh;
        s.OilCoolerDXHigh = c.dxHigh;
        s.OilCoolerWaterHigh = c.waterHigh;
        s.OilCoolerNeededLow = c.neededLow;
        s.OilCoolerDXLow = c.dxLow;
        s.OilCoolerWaterLow = c.waterLow;
        const std::vector<std::string> lines = WriteCompound(s);
        EXPECT_EQ(Fields(lines[7]).size(), static_cast<std::size_t>(c.points + 2));
        EXPECT_EQ(Fields(lines[8]).size(), static_cast<std::size_t>(c.points + 2));
        const std::vector<std::string> remarks = RemarksPart(lines);
        // The first five lines are the remarks heading, the superheat block and its empty lines;
        // the oil-cooler texts start after them. This has to be an ASSERT, because the iterator
        // range below would run past the end of a shorter list.
        ASSERT_GE(remarks.size(), 5 + c.lines.size());
        EXPECT_EQ(std::vector<std::string>(remarks.begin() + 5, remarks.begin() + 5 + c.lines.size()),
                  c.lines)
            << c.neededHigh << c.dxHigh << c.waterHigh << " " << c.neededLow << c.dxLow << c.waterLow
            << " n=" << c.points;
    }
}

// A sixteen-cylinder machine brings T203 from either stage, so both positions are tried. The
// torque option is on throughout, yet the S850 block of the single-unit report must not appear
// here.
TEST_F(ReportFileTest, CompoundRemarksAndNoTorqueBlock) {
    const struct {
        const char* name;
        const char* seriHigh;
        std::int16_t cylHigh;
        const char* seriLow;
        std::int16_t cylLow;
        std::vector<std::string> remarks;
    } cases[] = {
        {"sixteen-cylinder low stage", "HA", 4, "HB", 16, {"T203"}},
        {"sixteen-cylinder high stage", "HB", 16, "HB", 6, {"T203"}},
        {"twelve-cylinder K", "K", 12, "HB", 6, {"T196"}},
    };
    options.torqueDetail = "on";
    for (const auto& c : cases) {
        CompoundState s = Compound();
        s.SeriHigh = c.seriHigh;
        s.CylHigh = c.cylHigh;
        s.SeriLow = c.seriLow;
        s.CylLow = c.cylLow;
        const std::vector<std::string> lines = WriteCompound(s);
        EXPECT_EQ(TrailingRemarks(lines), c.remarks) << c.name;
        EXPECT_EQ(IndexOf(lines, "S850"), -1) << c.name;
        EXPECT_EQ(CountLines(lines, "T235"), 0) << c.name;
    }
    // A blend together with the output-form option gives two remarks, and their order is checked
    // as well.
    CompoundState blend = Compound();
    blend.Ref = "R507A";
    options.mnuOutFormProtect = true;
    EXPECT_EQ(TrailingRemarks(WriteCompound(blend)), (std::vector<std::string>{"T187", "T194"}));
}

TEST_F(ReportFileTest, CompoundEuropeanRowsUseTheLowStage) {
    const Props& props = TestProps();
    CompoundState s = Compound();
    // Row 22 is the high-stage mass flow and row 20 the low-stage one, each worked back from a gas
    // volume at its own discharge state. Using different volumes, 30 and 60 m3/h, gives two
    // different separator names, so swapped stages would be noticed in rows 158 and 159.
    s.CompoundResultArray.At(22, 1) = static_cast<float>(30.0 / props.Zsvol("R22", 80, 13.8f));
    s.CompoundResultArray.At(20, 1) = static_cast<float>(60.0 / props.Zsvol("R22", 70, 4.5f));
    s.CylLow = 42;  // as a two-stage code: the low-stage count picks the coefficients
    options.environmentText = "Ejpn_Wjpn_Peur_Upcg_Leur";
    options.mnuIntCooler = true;
    const std::vector<std::string> lines = WriteCompound(s);
    EXPECT_EQ(RowOf(lines, "T158"), (std::vector<std::string>{"T158", "[-]", "QRB-125"}));
    EXPECT_EQ(RowOf(lines, "T159"), (std::vector<std::string>{"T159", "[-]", "QRB-100"}));
    // Speed of the low-stage machine (row 5), its series and count.
    EXPECT_EQ(RowOf(lines, "T160").back(), SelectIntercooler("R22", "HB", 42, -3, 35, 1200, -35));
    // The two machines run at 1000 and 1200 rpm. This confirms that the speeds lead to different
    // intercoolers; if they gave the same name, the check above could not tell which machine's
    // speed was used.
    EXPECT_NE(RowOf(lines, "T160").back(), SelectIntercooler("R22", "HB", 42, -3, 35, 1000, -35));
}

}  // namespace
}  // namespace verko::recip
