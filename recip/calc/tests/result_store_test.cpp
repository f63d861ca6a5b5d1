// The result arrays of the three calculation screens: which quantity each row holds,
// storing a point into one column, the zero column of a failed two-stage point, the
// one-column run of the calculate command, and the flags the command sets before a point.

#include "recip/calc/points/result_store.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "recip/calc/points/program_state.h"
#include "recip/calc/points/screen_state.h"

namespace verko::recip {
namespace {

// A distinct value for every field a row may take, so that two rows that swapped their
// sources would both fail.
template <typename State>
struct Field {
    // Row number in the result array, counted from 1. The expected value is derived from it
    // through SourceValue, so a wrong number here shows up as a mismatch in ExpectStored.
    int row;
    // A pointer to member lets one table both fill a state object in FillFields and say which row
    // its value must reach. Only float members fit this type.
    float State::*value;
};

// Each table is written from the row layouts of the three arrays.
const std::vector<Field<SingleStageState>> kSingleStageFields = {
    {1, &SingleStageState::Capacity},
    {2, &SingleStageState::ShaftPower},
    {3, &SingleStageState::Rpm},
    {5, &SingleStageState::Tc},
    {6, &SingleStageState::Te},
    {7, &SingleStageState::Ts},
    {8, &SingleStageState::Ps},
    {9, &SingleStageState::Pd},
    {10, &SingleStageState::Vth},
    {11, &SingleStageState::Td},
    {12, &SingleStageState::Flow},
    {13, &SingleStageState::OilCoolerHeat},
    {14, &SingleStageState::Ev},
    {15, &SingleStageState::SuctionVolume},
    {16, &SingleStageState::DischargeVolume},
    {17, &SingleStageState::DischargeFlow},
    {18, &SingleStageState::Cop},
};

// Rows 4 and 38 to 43 are left out: the tests check the load through UnitTwoStageRow::kLoad and
// the torques against what SetTorques wrote. The 36 entries here, one load and six torques make up
// the 43 rows of the array.
const std::vector<Field<UnitTwoStageState>> kUnitTwoStageFields = {
    {1, &UnitTwoStageState::Capacity},
    {2, &UnitTwoStageState::ShaftPower},
    {3, &UnitTwoStageState::Rpm},
    {5, &UnitTwoStageState::Tc},
    {6, &UnitTwoStageState::Te},
    {7, &UnitTwoStageState::Ts},
    {8, &UnitTwoStageState::Ps},
    {9, &UnitTwoStageState::Pd},
    {10, &UnitTwoStageState::VthHigh},
    {11, &UnitTwoStageState::VthLow},
    {12, &UnitTwoStageState::Tm},
    {13, &UnitTwoStageState::Tsh},
    {14, &UnitTwoStageState::TdHigh},
    {15, &UnitTwoStageState::TdLow},
    {16, &UnitTwoStageState::Pm},
    {17, &UnitTwoStageState::FlowLow},
    {18, &UnitTwoStageState::FlowInter},
    {19, &UnitTwoStageState::FlowHigh},
    {20, &UnitTwoStageState::OilCoolerHeat},
    {21, &UnitTwoStageState::InterHeat},
    {22, &UnitTwoStageState::EvHigh},
    {23, &UnitTwoStageState::EvLow},
    {24, &UnitTwoStageState::SuctionVolume},
    {25, &UnitTwoStageState::InterVolume},
    {26, &UnitTwoStageState::DischargeVolume},
    {27, &UnitTwoStageState::PowerPerCapacity},
    {28, &UnitTwoStageState::SubcoolHeat},
    {29, &UnitTwoStageState::GasCoolHeat},
    {30, &UnitTwoStageState::SubcoolFlow},
    {31, &UnitTwoStageState::GasCoolFlow},
    {32, &UnitTwoStageState::OilCoolerFlow},
    {33, &UnitTwoStageState::SideLoadFlow},
    {34, &UnitTwoStageState::SubcoolVolume},
    {35, &UnitTwoStageState::GasCoolVolume},
    {36, &UnitTwoStageState::OilCoolerVolume},
    {37, &UnitTwoStageState::SideLoadVolume},
};

// Rows 6 and 7 are left out because the two loads, LoadHigh and LoadLow, are checked separately.
// The 41 entries and these two loads give 43 rows, the same number as the unit two-stage array
// although there are no torques here.
const std::vector<Field<CompoundState>> kCompoundFields = {
    {1, &CompoundState::Capacity},
    {2, &CompoundState::ShaftPowerHigh},
    {3, &CompoundState::ShaftPowerLow},
    {4, &CompoundState::RpmHigh},
    {5, &CompoundState::RpmLow},
    {8, &CompoundState::Tc},
    {9, &CompoundState::Te},
    {10, &CompoundState::Ts},
    {11, &CompoundState::Ps},
    {12, &CompoundState::Pd},
    {13, &CompoundState::VthHigh},
    {14, &CompoundState::VthLow},
    {15, &CompoundState::Tm},
    {16, &CompoundState::Tsh},
    {17, &CompoundState::TdHigh},
    {18, &CompoundState::TdLow},
    {19, &CompoundState::Pm},
    {20, &CompoundState::FlowLow},
    {21, &CompoundState::FlowInter},
    {22, &CompoundState::FlowHigh},
    {23, &CompoundState::OilCoolerHeatHigh},
    {24, &CompoundState::OilCoolerHeatLow},
    {25, &CompoundState::InterHeat},
    {26, &CompoundState::EvHigh},
    {27, &CompoundState::EvLow},
    {28, &CompoundState::SuctionVolume},
    {29, &CompoundState::InterVolume},
    {30, &CompoundState::DischargeVolume},
    {31, &CompoundState::PowerPerCapacity},
    {32, &CompoundState::SubcoolHeat},
    {33, &CompoundState::GasCoolHeat},
    {34, &CompoundState::SubcoolFlow},
    {35, &CompoundState::GasCoolFlow},
    {36, &CompoundState::OilCoolerFlowHigh},
    {37, &CompoundState::OilCoolerFlowLow},
    {38, &CompoundState::SideLoadFlow},
    {39, &CompoundState::SubcoolVolume},
    {40, &CompoundState::GasCoolVolume},
    {41, &CompoundState::OilCoolerVolumeHigh},
    {42, &CompoundState::OilCoolerVolumeLow},
    {43, &CompoundState::SideLoadVolume},
};

// Row 18 gives 1018, for example. The values are whole numbers that a float holds exactly, so the
// tests can compare with EXPECT_EQ, and they stay clear of 0 and of the load steps, which go up to
// 100.
float SourceValue(int row) {
    return 1000.0f + static_cast<float>(row);
}

// Writes the expected value of each table entry into the state before a store. Members without an
// entry, such as the loads, keep what they had and must be set by the test itself.
template <typename State>
void FillFields(State& state, const std::vector<Field<State>>& fields) {
    for (const Field<State>& f : fields) state.*(f.value) = SourceValue(f.row);
}

// Gives the six torques consecutive values. They live in the shared Program() state and not in the
// screen state, so they outlast a test; a test whose result depends on them has to call this
// first.
void SetTorques(float first) {
    // The order of this list is the order of the torque rows. With first = 1019, gTorqueTo gets
    // 1019 and gTorqueTf gets 1024, which are the SourceValue numbers of rows 19 to 24.
    float* torques[] = {&Program().gTorqueTo,  &Program().gTorqueTb, &Program().gTorqueToL,
                        &Program().gTorqueTbL, &Program().gTorqueTu, &Program().gTorqueTf};
    for (float* torque : torques) *torque = first++;
}

// Every row of column `column` holds the value of its source; the other columns stay 0.
template <typename State>
void ExpectStored(const ResultArray& a, const std::vector<Field<State>>& fields, int column) {
    // Exact comparison is right here: a store copies the float and does no arithmetic on it.
    for (const Field<State>& f : fields)
        EXPECT_EQ(a.At(f.row, column), SourceValue(f.row)) << "row " << f.row;
    // Checking the neighbours catches a store that writes into a wrong or an additional column.
    // The loops start at 1, so row 0 and column 0 are not covered by this helper.
    for (int c = 1; c <= a.Columns(); ++c) {
        if (c == column) continue;
        for (int row = 1; row <= a.Rows(); ++row)
            EXPECT_EQ(a.At(row, c), 0.0f) << "row " << row << " col " << c;
    }
}

// Walks the row descriptions of the three arrays and checks that they are numbered without gaps,
// labelled without duplicates and carry the expected unit.
TEST(ResultStoreTest, RowTablesCoverEveryRowOnceWithItsUnit) {
    struct Case {
        std::span<const ResultRow> rows;
        // Expected number of rows: 24 is 17 table fields, one load and six torques; 43 is 36 + 1 +
        // 6 for the unit two-stage array and 41 + 2 for the compound one.
        int count;
    };
    for (const Case& c : {Case{SingleStageResultRows(), 24}, Case{UnitTwoStageResultRows(), 43},
                          Case{CompoundResultRows(), 43}}) {
        // ASSERT and not EXPECT, because the unit checks further down index these spans by row
        // number and would read past the end of a table that is too short.
        ASSERT_EQ(static_cast<int>(c.rows.size()), c.count);
        std::set<std::string_view> labels;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            // Row n must sit at index n - 1. The lookup of the unit cases below relies on exactly
            // this.
            EXPECT_EQ(c.rows[i].row, static_cast<int>(i) + 1);
            EXPECT_FALSE(c.rows[i].label.empty());
            // A repeated label is swallowed by the set, so its size then falls below the number of
            // rows.
            labels.insert(c.rows[i].label);
        }
        EXPECT_EQ(labels.size(), c.rows.size()) << "two rows share a label";
    }

    // Units of the rows whose quantity is not obvious from the neighbours.
    struct UnitCase {
        std::span<const ResultRow> rows;
        int row;
        ResultUnit unit;
        const char* name;
    };
    // Each entry also pins the printed name of its unit, so a case fails if either the unit of the
    // row or the text for that unit changes.
    const UnitCase units[] = {
        {SingleStageResultRows(), 1, ResultUnit::kCapacity, "kcal/h"},
        {SingleStageResultRows(), 4, ResultUnit::kLoad, "%"},
        {SingleStageResultRows(), 14, ResultUnit::kFraction, "fraction"},
        {SingleStageResultRows(), 18, ResultUnit::kRatio, "-"},
        {SingleStageResultRows(), 24, ResultUnit::kTorque, "kgf.m"},
        {UnitTwoStageResultRows(), 16, ResultUnit::kPressure, "kgf/cm2 abs"},
        {UnitTwoStageResultRows(), 27, ResultUnit::kRatio, "-"},
        {UnitTwoStageResultRows(), 33, ResultUnit::kMassFlow, "kg/h"},
        {UnitTwoStageResultRows(), 37, ResultUnit::kVolumeFlow, "m3/h"},
        {UnitTwoStageResultRows(), 38, ResultUnit::kTorque, "kgf.m"},
        {CompoundResultRows(), 5, ResultUnit::kSpeed, "rpm"},
        {CompoundResultRows(), 7, ResultUnit::kLoad, "%"},
        {CompoundResultRows(), 27, ResultUnit::kFraction, "fraction"},
        {CompoundResultRows(), 31, ResultUnit::kRatio, "-"},
        {CompoundResultRows(), 43, ResultUnit::kVolumeFlow, "m3/h"},
    };
    for (const UnitCase& u : units) {
        SCOPED_TRACE(u.row);
        EXPECT_EQ(u.rows[static_cast<std::size_t>(u.row - 1)].unit, u.unit);
        EXPECT_EQ(ResultUnitName(u.unit), u.name);
    }
    // These two units do not occur in the cases above, so their names are checked here.
    EXPECT_EQ(ResultUnitName(ResultUnit::kTemperature), "degC");
    EXPECT_EQ(ResultUnitName(ResultUnit::kPower), "kW");
    // The compound array has no torque rows.
    for (const ResultRow& row : CompoundResultRows()) EXPECT_NE(row.unit, ResultUnit::kTorque);
}

// Stores one point into the middle of three columns, so that both neighbours can show a stray
// write. Every row from 1 to 24 is checked by one of three routes: the load, the torques or the
// field table.
TEST(ResultStoreTest, SingleStageStoreWritesEveryRowIntoItsColumn) {
    SingleStageState s;
    FillFields(s, kSingleStageFields);
    s.Load = 66;
    s.PointValid = 0;  // the single-stage store takes the point as it stands
    // Starting at 1019 makes the torque for row r equal to SourceValue(r) for r = 19 to 24.
    SetTorques(1019);
    s.SingleStageResultArray.Redim(kSingleStageResultRows, 3);
    StoreSingleStageResult(s, 2);

    const ResultArray& a = s.SingleStageResultArray;
    EXPECT_EQ(a.At(SingleStageRow::kLoad, 2), 66.0f);  // the load step as a number
    // The torque rows are not in kSingleStageFields, so ExpectStored would not notice if they were
    // missing.
    for (int row = 19; row <= 24; ++row) EXPECT_EQ(a.At(row, 2), SourceValue(row)) << "torque row " << row;
    ExpectStored(a, kSingleStageFields, 2);
    // Row 0 and column 0 are never written.
    for (int row = 0; row <= a.Rows(); ++row) EXPECT_EQ(a.At(row, 0), 0.0f);
    // Together with the loop before it this covers the whole border: column 0 in every row and row
    // 0 in every column.
    for (int c = 0; c <= a.Columns(); ++c) EXPECT_EQ(a.At(0, c), 0.0f);
}

// Same check for the unit two-stage array, where the store depends on PointValid: only a point
// marked -1 has its values copied here.
TEST(ResultStoreTest, UnitTwoStageStoreWritesRowsOneToFortyThree) {
    UnitTwoStageState s;
    FillFields(s, kUnitTwoStageFields);
    s.Load = 50;
    // -1 is the mark of a valid point. With 0 or 1 the store would write zeros, as the
    // failed-point test shows.
    s.PointValid = -1;
    // The six torque rows start at 38 in this array, so 1038 to 1043 match SourceValue for rows 38
    // to 43.
    SetTorques(1038);
    s.UnitTwoStageResultArray.Redim(kTwoStageResultRows, 2);
    StoreUnitTwoStageResult(s, 1);

    const ResultArray& a = s.UnitTwoStageResultArray;
    EXPECT_EQ(a.At(UnitTwoStageRow::kLoad, 1), 50.0f);
    for (int row = 38; row <= 43; ++row) EXPECT_EQ(a.At(row, 1), SourceValue(row)) << "torque row " << row;
    ExpectStored(a, kUnitTwoStageFields, 1);
}

// The two machines have separate loads, powers and speeds. Distinct loads of 100 and 75 reveal a
// store that swaps the high and low stage.
TEST(ResultStoreTest, CompoundStoreWritesBothMachinesAndNoTorques) {
    CompoundState s;
    FillFields(s, kCompoundFields);
    s.LoadHigh = 100;
    s.LoadLow = 75;
    s.PointValid = -1;
    SetTorques(5000);  // the compound screen has no torques: nothing of these is stored
    s.CompoundResultArray.Redim(kTwoStageResultRows, 2);
    StoreCompoundResult(s, 2);

    const ResultArray& a = s.CompoundResultArray;
    EXPECT_EQ(a.At(CompoundRow::kLoadHigh, 2), 100.0f);
    EXPECT_EQ(a.At(CompoundRow::kLoadLow, 2), 75.0f);
    ExpectStored(a, kCompoundFields, 2);
    // The largest value a correct store can leave is 1043, from row 43. Anything from 5000 up
    // could only have come from the torques.
    for (int row = 1; row <= a.Rows(); ++row) EXPECT_LT(a.At(row, 2), 5000.0f);
}

// A failed point must overwrite its column with zeros instead of leaving old or half-computed
// numbers in it, and the array must remember the failure for that column alone.
TEST(ResultStoreTest, FailedTwoStagePointStoresAColumnOfZeros) {
    // Both 0 and 1 count as failure. Only -1 means valid, so a plain test for non-zero would
    // wrongly accept 1.
    for (const std::int16_t valid : {std::int16_t{0}, std::int16_t{1}}) {
        SCOPED_TRACE(valid);
        // The torques are set to 7 to 12 so that a store which zeroes the fields but still copies
        // the torques is caught in rows 38 to 43.
        SetTorques(7);
        UnitTwoStageState unit;
        // The fields hold usable numbers on purpose: the zeros must come from PointValid and not
        // from empty sources.
        FillFields(unit, kUnitTwoStageFields);
        unit.Load = 100;
        unit.PointValid = valid;
        unit.UnitTwoStageResultArray.Redim(kTwoStageResultRows, 2);
        // An earlier point in the column goes as well.
        for (int row = 1; row <= kTwoStageResultRows; ++row) unit.UnitTwoStageResultArray.At(row, 2) = 9;
        // A mark in the other column, which has to survive the clearing of column 2.
        unit.UnitTwoStageResultArray.At(1, 1) = 3;
        StoreUnitTwoStageResult(unit, 2);
        for (int row = 1; row <= kTwoStageResultRows; ++row)
            EXPECT_EQ(unit.UnitTwoStageResultArray.At(row, 2), 0.0f) << "row " << row;
        EXPECT_EQ(unit.UnitTwoStageResultArray.At(1, 1), 3.0f);
        // The column keeps its own failure; the report masks it and only it.
        EXPECT_NE(unit.UnitTwoStageResultArray.PointValid(2), -1);
        // Column 1 was never stored, yet it reads as valid after Redim: only a failed store marks
        // a column.
        EXPECT_EQ(unit.UnitTwoStageResultArray.PointValid(1), -1);

        CompoundState compound;
        FillFields(compound, kCompoundFields);
        compound.LoadHigh = compound.LoadLow = 100;
        compound.PointValid = valid;
        compound.CompoundResultArray.Redim(kTwoStageResultRows, 1);
        // The 9s stand in for an earlier result, so rows that the store skips would stay visible.
        for (int row = 1; row <= kTwoStageResultRows; ++row) compound.CompoundResultArray.At(row, 1) = 9;
        StoreCompoundResult(compound, 1);
        for (int row = 1; row <= kTwoStageResultRows; ++row)
            EXPECT_EQ(compound.CompoundResultArray.At(row, 1), 0.0f) << "row " << row;
        EXPECT_NE(compound.CompoundResultArray.PointValid(1), -1);
        // A point computed afterwards in the same column is valid again.
        compound.PointValid = -1;
        // The second store has to reset the failure mark of the column as well as fill it,
        // otherwise a good recalculation would stay masked.
        StoreCompoundResult(compound, 1);
        EXPECT_EQ(compound.CompoundResultArray.PointValid(1), -1);
    }
}

// A column beyond the dimensioned range throws instead of growing the array or dropping the point.
// Callers have to dimension the array before they store.
TEST(ResultStoreTest, AColumnOutsideTheArrayIsRefused) {
    SingleStageState single;
    single.SingleStageResultArray.Redim(kSingleStageResultRows, 1);
    EXPECT_THROW(StoreSingleStageResult(single, 2), std::out_of_range);
    // A negative column is refused too, and must not wrap round to a large index.
    EXPECT_THROW(StoreSingleStageResult(single, -1), std::out_of_range);
    UnitTwoStageState unit;  // never dimensioned
    unit.PointValid = -1;
    EXPECT_THROW(StoreUnitTwoStageResult(unit, 1), std::out_of_range);
    CompoundState compound;
    // With PointValid 0 the store takes the path that writes zeros; the range has to be enforced
    // there as well as for valid points.
    compound.PointValid = 0;
    compound.CompoundResultArray.Redim(kTwoStageResultRows, 1);
    EXPECT_THROW(StoreCompoundResult(compound, 2), std::out_of_range);
}

// StartSinglePointRun has to be repeatable after a longer run: it sets PointCount to 1 and
// dimensions the array again, which also discards the old contents.
TEST(ResultStoreTest, ASinglePointRunHasExactlyOneFreshColumn) {
    // What a repeat calculation of 12 points left behind.
    SingleStageState single;
    single.PointCount = 12;
    single.SingleStageResultArray.Redim(kSingleStageResultRows, 12);
    // Column 1 exists before and after the call, so this value shows whether the array was really
    // cleared or only shortened.
    single.SingleStageResultArray.At(1, 1) = 5;
    StartSinglePointRun(single);
    EXPECT_EQ(single.PointCount, 1);
    EXPECT_EQ(single.SingleStageResultArray.Rows(), 24);
    EXPECT_EQ(single.SingleStageResultArray.Columns(), 1);
    EXPECT_EQ(single.SingleStageResultArray.At(1, 1), 0.0f);

    UnitTwoStageState unit;
    unit.PointCount = 4;
    unit.UnitTwoStageResultArray.Redim(kTwoStageResultRows, 4);
    StartSinglePointRun(unit);
    EXPECT_EQ(unit.PointCount, 1);
    EXPECT_EQ(unit.UnitTwoStageResultArray.Rows(), 43);
    EXPECT_EQ(unit.UnitTwoStageResultArray.Columns(), 1);

    // Here nothing was dimensioned before, so the call also has to work on a fresh state.
    CompoundState compound;
    StartSinglePointRun(compound);
    EXPECT_EQ(compound.PointCount, 1);
    EXPECT_EQ(compound.CompoundResultArray.Rows(), 43);
    EXPECT_EQ(compound.CompoundResultArray.Columns(), 1);
}

// Traces the three relations: Ts = Te + Sh = -15 + 5 = -10, Ps = Pe - SuctionDrop = 2.41 - 0.2 =
// 2.21 and Pd = Pc + DischargeDrop = 13.8 + 0.5 = 14.3. Pe and Pc are inputs and must be set
// before the call.
TEST(ResultStoreTest, SuctionAndDischargeConditionsOfAPoint) {
    SingleStageState s;
    s.Te = -15;
    s.Sh = 5;
    s.Pe = 2.41f;
    s.SuctionDrop = 0.2f;
    s.Pc = 13.8f;
    s.DischargeDrop = 0.5f;
    PrepareSuctionAndDischarge(s);
    EXPECT_FLOAT_EQ(s.Ts, -10.0f);
    EXPECT_FLOAT_EQ(s.Ps, 2.21f);
    EXPECT_FLOAT_EQ(s.Pd, 14.3f);

    // Superheat and both drops are left as constructed, and the results then equal Te, Pe and Pc.
    CompoundState c;
    c.Te = -30;
    c.Pe = 1.2f;
    c.Pc = 12;
    PrepareSuctionAndDischarge(c);
    EXPECT_FLOAT_EQ(c.Ts, -30.0f);
    EXPECT_FLOAT_EQ(c.Ps, 1.2f);
    EXPECT_FLOAT_EQ(c.Pd, 12.0f);
}

// The flag is the inverse of the argument: false gives -1 and true gives 0.
TEST(ResultStoreTest, TwoStageBoosterFlagFollowsTheSingleStageValveEntry) {
    UnitTwoStageState unit;
    SetTwoStageBoosterFlag(false, unit);
    EXPECT_EQ(unit.BoosterFlag, -1);
    SetTwoStageBoosterFlag(true, unit);
    EXPECT_EQ(unit.BoosterFlag, 0);
    CompoundState compound;
    SetTwoStageBoosterFlag(false, compound);
    EXPECT_EQ(compound.BoosterFlag, -1);
}

// The three positions of the menu array are standard, direct expansion and water, in that order.
// Exactly one is set in each of these constants.
constexpr std::array<bool, 3> kStandard = {true, false, false};
constexpr std::array<bool, 3> kDirect = {false, true, false};
constexpr std::array<bool, 3> kWater = {false, false, true};

// With the standard entry the choice depends on refrigerant and series; a direct or water entry
// overrides it. AMMONIA with HA, for example, gives water by default but direct expansion with
// kDirect.
TEST(ResultStoreTest, UnitTwoStageOilCoolerFlags) {
    struct Case {
        const char* ref;
        const char* series;
        std::array<bool, 3> menu;
        // Expected flags use -1 for set and 0 for clear.
        std::int16_t dx;
        std::int16_t water;
    };
    const Case cases[] = {
        {"AMMONIA", "DV", kStandard, -1, 0},  // the table: direct expansion for DV
        {"AMMONIA", "DV", kWater, 0, -1},    {"AMMONIA", "HA", kStandard, 0, -1},
        {"AMMONIA", "HA", kDirect, -1, 0},   {"R22", "HA", kStandard, -1, 0},
        {"R22", "C", kStandard, 0, 0},  // no cooler of the series
        {"R22", "C", kDirect, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ref) + " " + c.series);
        UnitTwoStageState s;
        s.Ref = c.ref;
        s.Seri = c.series;
        // 5 is neither -1 nor 0, so a flag that the function leaves untouched fails the
        // comparison. This matters for R22 with C, where both flags must be cleared explicitly.
        s.OilCoolerDX = s.OilCoolerWater = 5;  // whatever an earlier series left
        SetUnitTwoStageOilCoolerFlags(c.menu, s);
        EXPECT_EQ(s.OilCoolerDX, c.dx);
        EXPECT_EQ(s.OilCoolerWater, c.water);
    }
}

// Each stage is decided from its own series while one menu choice applies to both. The combined
// flag is -1 as soon as one of the two stages uses direct expansion.
TEST(ResultStoreTest, CompoundOilCoolerFlagsOfBothStagesAndTheCombinedFlag) {
    struct Stage {
        // The needed flag is separate because a stage can do without a cooler. It is then 0
        // together with the other two.
        std::int16_t needed, dx, water;
    };
    struct Case {
        const char* ref;
        const char* high;
        const char* low;
        std::array<bool, 3> menu;
        Stage h;
        Stage l;
        std::int16_t either;
    };
    // R22 with K shows the effect of the menu: under kStandard the stage needs no cooler, while
    // kWater gives it one, with needed and water both -1. Swapping HA and K between the stages
    // checks that each result follows its own series.
    const Case cases[] = {
        {"AMMONIA", "HA", "C", kStandard, {-1, 0, -1}, {-1, 0, -1}, 0},
        {"R22", "HA", "K", kStandard, {-1, -1, 0}, {0, 0, 0}, -1},
        {"R22", "K", "HA", kStandard, {0, 0, 0}, {-1, -1, 0}, -1},
        {"R22", "HA", "K", kWater, {-1, 0, -1}, {-1, 0, -1}, 0},
        {"AMMONIA", "L", "C", kDirect, {-1, -1, 0}, {-1, -1, 0}, -1},
        {"PROPANE", "K", "C", kStandard, {0, 0, 0}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ref) + " " + c.high + "/" + c.low);
        CompoundState s;
        s.Ref = c.ref;
        s.SeriHigh = c.high;
        s.SeriLow = c.low;
        // Neither -1 nor 0, so the combined flag has to be written even when no stage uses direct
        // expansion.
        s.OilCoolerDXEither = 7;
        SetCompoundOilCoolerFlags(c.menu, s);
        EXPECT_EQ(s.OilCoolerNeededHigh, c.h.needed);
        EXPECT_EQ(s.OilCoolerDXHigh, c.h.dx);
        EXPECT_EQ(s.OilCoolerWaterHigh, c.h.water);
        EXPECT_EQ(s.OilCoolerNeededLow, c.l.needed);
        EXPECT_EQ(s.OilCoolerDXLow, c.l.dx);
        EXPECT_EQ(s.OilCoolerWaterLow, c.l.water);
        EXPECT_EQ(s.OilCoolerDXEither, c.either);
    }
}

}  // namespace
}  // namespace verko::recip
