#include <gtest/gtest.h>

#include "screw/calc/rilo_calls.h"
#include "screw/calc/tests/screw_folder_fixture.h"
#include "screw/calc/velmic_calls.h"

namespace verko::screw {
namespace {

class LibraryCallsTest : public testing::ScrewFolderTest {};

TEST_F(LibraryCallsTest, SuccessfulCallsDeliverTheirOutputs) {
    Rilo3Calls rilo3(S());
    EXPECT_EQ(rilo3.K_G("125", "S     ", "L  "), "125S     L   ");
    EXPECT_EQ(rilo3.Vi("KB "), 2.2);

    std::string low = "x", high = "x";
    double rpm = -1;
    rilo3.K_S1("1612LSC-MBL-62", low, high, rpm);
    EXPECT_EQ(low, "160L     MB 6");
    EXPECT_EQ(high, "125S     L  6");
    EXPECT_EQ(rpm, 3150);

    // Cycle 1 leaves L and P as they were.
    std::string seri, model, d, l = "keepL", p = "keepP", speed;
    rilo3.K_S3(1, "C", "5040LLC", seri, model, d, l, p, speed);
    EXPECT_EQ(seri, "C");
    EXPECT_EQ(d, "5040LLC");
    EXPECT_EQ(l, "keepL");
    EXPECT_EQ(p, "keepP");

    // A limit check hands back its flag and the corrected value; protection is passed as
    // the program holds it.
    Rilo2Calls rilo2(S());
    std::string flag = "?";
    double vi = 6.5;
    rilo2.Vi(flag, vi);
    EXPECT_EQ(flag, "Y");
    EXPECT_EQ(vi, 5.8);
    double rpm2 = 5000;
    rilo2.K_T_KK(-1, "160", "L     ", flag, rpm2);
    EXPECT_EQ(flag, "Y2");
    EXPECT_EQ(rpm2, 4500);
    rpm2 = 5000;
    rilo2.K_T_KK(0, "160", "L     ", flag, rpm2);
    EXPECT_EQ(flag, "Y2RCharc");  // kept, and marked out of range
    EXPECT_EQ(rpm2, 5000);
    std::int16_t pump = 7;
    double dpoil = 0;
    rilo2.P_RW("AMMONIA", 1.31, "160", 6, 3, pump, dpoil);
    EXPECT_EQ(pump, -1);
    EXPECT_GT(dpoil, 0);

    // A full-load point hands back all three results through the copies.
    VelmicCalls velmic(S());
    std::string gas = "AMMONIA", series = "TDZ", key = rilo3.K_G("160", "L     ", "M  "), profile = "O",
                speedReg = "1.0", oil = "EO", err = "x";
    double k = velmic.Akappa(gas), z = 0, viNom = 3.65, rpm3 = 2950, tc = 35, te = -15, ts = -15, toil = 40;
    double pd = velmic.Zpres(gas, tc), ps = velmic.Zpres(gas, te), poil = 0, sh = 0, sg = 0, vis = 0;
    double ev = -1, kw = -1, vth = -1;
    bool lim = false;
    Rilo1Calls(S()).S_T(gas, gas, k, z, series, key, profile, viNom, rpm3, speedReg, tc, te, ts, toil, pd, ps,
                        poil, oil, sh, sg, vis, lim, ev, kw, vth, err);
    EXPECT_GT(ev, 0.6);
    EXPECT_LT(ev, 1);
    EXPECT_GT(kw, 0);
    EXPECT_GT(vth, 0);
    EXPECT_EQ(err, "");

    ComboModel combo;
    velmic.EntryComboBox_AddItem(combo);
    ASSERT_EQ(combo.items.size(), 20u);
    EXPECT_EQ(combo.items.front(), "AMMONIA");
    EXPECT_EQ(combo.items.back(), "R410A");
    EXPECT_EQ(velmic.GetComboBox_ListIndex("R134a"), 2);
    EXPECT_EQ(velmic.GetComboBox_ListIndex("WATER"), 20);
}

TEST_F(LibraryCallsTest, AFailedCallThrowsAndLeavesTheCallersValuesAlone) {
    Rilo3Calls rilo3(S());
    // A TDZ designation with a gear-ratio "R" but no "." cannot be read by the library,
    // which writes the series before it fails.
    std::string seri = "old", model = "m", d = "d", l = "l", p = "p", speed = "s";
    try {
        rilo3.K_S3(3, "TDZ", "160VLR-M", seri, model, d, l, p, speed);
        ADD_FAILURE() << "no fault";
    } catch (const AutomationFault& fault) {
        EXPECT_EQ(fault.Member(), "Rilo3.K_S3");
        EXPECT_TRUE(automation::Failed(fault.Status()));
    }
    EXPECT_EQ(seri, "old");
    EXPECT_EQ(model, "m");
    EXPECT_EQ(d, "d");
    EXPECT_EQ(l, "l");
    EXPECT_EQ(p, "p");
    EXPECT_EQ(speed, "s");

    // A frame the geometry table does not hold divides by zero.
    EXPECT_THROW(rilo3.RO("999L     M   ", "O", 2950), AutomationFault);
    std::string low = "low", high = "high";
    double rpm = 5;
    EXPECT_THROW(rilo3.K_S1("1612", low, high, rpm), AutomationFault);
    EXPECT_EQ(low, "low");
    EXPECT_EQ(high, "high");
    EXPECT_EQ(rpm, 5);
}

TEST(LibraryCallsObjects, AMissingLibraryIsAFaultOfItsClass) {
    verko::testing::TempProgramFolder empty;
    ScrewState s;
    s.UseClassLoader(&empty.Classes());
    std::string flag = "N";
    double vi = 3;
    try {
        Rilo2Calls(s).Vi(flag, vi);
        ADD_FAILURE() << "no fault";
    } catch (const AutomationFault& fault) {
        EXPECT_EQ(fault.Member(), "Rilo2");
    }
    EXPECT_EQ(vi, 3);
    EXPECT_FALSE(s.gRilo2.Created());
    EXPECT_THROW(VelmicCalls(s).Zpres("AMMONIA", 0), AutomationFault);
}

}  // namespace
}  // namespace verko::screw
