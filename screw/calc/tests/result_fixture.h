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
