#pragma once
// Result-table tests: the performance-core folder with the language files of the program,
// a recording warning box, a fixed date, and helpers that take a table apart.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/program_folder.h"
#include "screw/calc/compound_performance.h"
#include "screw/calc/language_texts.h"
#include "screw/calc/large_compound.h"
#include "screw/calc/model_codes.h"
#include "screw/calc/result_array.h"
#include "screw/calc/result_table.h"
#include "screw/calc/single_performance.h"
#include "screw/calc/tests/core_fixture.h"

namespace verko::screw::testing {

using Row = std::vector<std::string>;

// Lines at CR LF, fields at TAB (a line "a\t\t" gives "a", "", "").
inline std::vector<Row> SplitTable(std::string_view table) {
    std::vector<Row> rows;
    std::size_t start = 0;
    while (start <= table.size()) {
        std::size_t end = table.find("\r\n", start);
        if (end == std::string_view::npos) end = table.size();
        const std::string_view line = table.substr(start, end - start);
        Row row;
        std::size_t from = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', from);
            row.emplace_back(
                line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
        rows.push_back(std::move(row));
        if (end == table.size()) break;
        start = end + 2;
    }
    return rows;
}

// Points of every table kind, with the options that add rows, as the golden result files
// hold them: the file, the calculation kind and what is set before the point is computed.
struct TableCase {
    const char* file;
    std::int16_t kind;
    void (*adjust)(ScrewState&);
};
inline const std::vector<TableCase>& TableCases() {
    static const std::vector<TableCase> cases{
        {"single_stage.txt", 3,
         [](ScrewState& s) {
             s.gShowEv = "Y";
             s.gEconomizer = "Y";
             s.gPortLoad = 20000;
         }},
        {"compound.txt", 1, [](ScrewState& s) { s.gShowEv = "YY"; }},
        {"separate_stages.txt", 2, nullptr},
        {"separate_stages_economizer_off.txt", 2, [](ScrewState& s) { s.gEconomizer = "N"; }},
        {"separate_stages_oil_separator.txt", 2, [](ScrewState& s) { s.gOilSeparator = -1; }},
        {"single_stage_r134a.txt", 3, [](ScrewState& s) { s.gRef = "R134a"; }},
        {"single_stage_all_options.txt", 3,
         [](ScrewState& s) {
             s.gOilCoolW = "N";
             s.gOilCoolA = "Y";
             s.gOilCoolD = "Y";
             s.gShowEad = "Y";
             s.gShowEis = "Y";
             s.gShAddedOn = "Y";
             s.gSh = 5;
             s.gShAdded = 3;
             s.gAnyVi = "Y";
             s.gViH = 4.2;
             s.gEvFactorH = 0.95;
             s.gPowerFactorH = 1.04;
             s.gStopInjH = -1;
             s.gRefExtended = -1;
         }},
        {"separate_stages_all_options.txt", 2,
         [](ScrewState& s) {
             s.gShowEv = "YY";
             s.gShowEad = "YY";
             s.gShowEis = "YY";
             s.gOilCoolT = "Y";
             s.gOilCoolD = "Y";
             s.gPortLoad = 10000;
             s.gEvFactorL = 1.05;
             s.gStopInjH = -1;
             s.gStopInjL = -1;
         }},
        {"compound_large_package.txt", 1,
         [](ScrewState& s) {
             s.gSeriesH = "C";
             s.gSizeH = "5040LLC";
             s.gModelKeyH = s.gModelKeyL = "-            ";  // the library's keys of the large models
             s.gQKDMode = "H";
             s.gQKDMotor = "27H";
             s.gQKDJacket = "D";
         }},
        {"single_stage_protection_off.txt", 3,
         [](ScrewState& s) {
             s.gInputProtect = 0;
             s.gOutputProtect = 0;
             s.gTc = 60;
         }},
    };
    return cases;
}

class ResultTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        for (const char* name : {"sitemjp.dat", "sitemus.dat", "scaptjp.dat", "scaptus.dat"})
            std::filesystem::copy_file(verko::testing::ShippedDataFolder() / name, PathOf(name));
        context.today = [] { return ResultDate{2026, 3, 7}; };
    }

    // A computed point of `kind` in the English display of the Japanese region, for an
    // in-house user, stored as point 1.
    ScrewState& ComputedPoint(std::int16_t kind, void (*adjust)(ScrewState&) = nullptr) {
        ScrewState& s = Defaults(kind);
        s.gEnvLine = "Ejpn_Wusa_Pjpn_Uvrk_Lfac";
        s.gEnvTitleLine = "VERKON 4.11p";
        s.gUnitSystem = "SI";
        if (adjust) adjust(s);
        Compute(s);
        // The calculation stores only points with a capacity and a power.
        EXPECT_GT(s.gCapacity, 0);
        EXPECT_GT(s.gPower, 0);
        s.gPointNo = 1;
        StoreResultColumn(s, 1);
        return s;
    }

    // Runs the core of the state's kind on its operating point, with the labels the
    // screens give it.
    void Compute(ScrewState& s) {
        DerivePressures(s);
        if (s.gCalcKind == 3) {
            CalcSinglePerformance(s);
            s.gModelLabelH = FullModelCode(s, s.gRef, s.gSeriesH, s.gSizeH, s.gVariantH, s.gPortH,
                                           s.gEconomizer, s.gOilCoolD, s.gOilCoolA, s.gPortLoad);
        } else if (s.gCalcKind == 1 && IsLargeCompoundModel(s.gSizeH)) {
            CalcCompoundPerformanceA(s);
        } else {
            CalcCompoundPerformanceB(s);
        }
        // Compression efficiencies as the point procedure works them out.
        const double k = VelmicCalls(s).Akappa(s.gRef);
        s.gEffAdiabatic = AdiabaticEfficiency(k, s.gPs, s.gPd, s.gSuctionFlow, s.gPower);
        s.gEffIsothermal = IsothermalEfficiency(s.gPs, s.gPd, s.gSuctionFlow, s.gPower);
        if (s.gCalcKind != 3) {
            s.gEffAdiabaticH = AdiabaticEfficiency(k, s.gPm, s.gPd, s.gVthH * s.gEvH, s.gPowerH);
            s.gEffIsothermalH = IsothermalEfficiency(s.gPm, s.gPd, s.gVthH * s.gEvH, s.gPowerH);
            s.gEffAdiabaticL = AdiabaticEfficiency(k, s.gPs, s.gPm, s.gVthL * s.gEvL, s.gPowerL);
            s.gEffIsothermalL = IsothermalEfficiency(s.gPs, s.gPm, s.gVthL * s.gEvL, s.gPowerL);
        }
        // The full-load efficiencies, as the point procedure keeps them from a run at full load.
        s.gEvFullLoad = s.gCalcKind == 3 ? s.gEv : s.gEvH;
        s.gEvFullLoadL = s.gEvL;
        if (s.gCalcKind == 1) {
            s.gModelLabelH = CompoundModelCode(s.gRef, s.gSizeH);
            s.gShortLabelH = ShortModelLabel(s.gModelKeyH);
            s.gShortLabelL = ShortModelLabel(s.gModelKeyL);
        }
        if (s.gCalcKind == 2) {
            s.gModelLabelH = FullModelCode(s, s.gRef, s.gSeriesH, s.gSizeH, s.gVariantH, s.gPortH,
                                           s.gEconomizer, s.gOilCoolD, s.gOilCoolA, s.gPortLoad);
            s.gModelLabelL = FullModelCode(s, s.gRef, s.gSeriesL, s.gSizeL, s.gVariantL, s.gPortL,
                                           s.gEconomizer, s.gOilCoolD, s.gOilCoolA, s.gPortLoad);
        }
    }

    std::string Table(ScrewState& s) { return ResultTableText(s, context); }

    // The row whose name is `name` (the n-th such row, from 0).
    static Row RowNamed(const std::vector<Row>& rows, std::string_view name, int nth = 0) {
        for (const Row& row : rows)
            if (!row.empty() && row[0] == name && nth-- == 0) return row;
        return {};
    }

    ResultTableContext context;
    std::string singBox;
    std::string compBox;
    ScopedTextServices services{TextServices{nullptr, &singBox, &compBox}};
};

}  // namespace verko::screw::testing
