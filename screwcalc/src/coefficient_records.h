#pragma once
// The 402 coefficient records of the screw range (module modCoeffRecords): for each
// refrigerant data set (R12, R22, ammonia), data speed (2950, 3550 rpm), frame, rotor
// length and port, a straight line of volumetric efficiency against pressure ratio
// (A1-A3) and a shaft-power form (B1-B10), held as 102-character texts in fixed columns.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace verko::screwcalc {

inline constexpr int kCoeffRecordCount = 402;

// The text of record n (1-402) exactly as held; "" for any other n.
std::string_view CoeffRecordText(int n);

// Key (columns 1-8), A(1)-A(3) and B(1)-B(10) of record n; A[0] is A(1), B[0] is B(1).
// A number outside 1-402 gives an empty key and thirteen zeros.
void ReadCoeffRecord(std::int16_t n, std::string& Key, std::array<double, 3>& A, std::array<double, 10>& B);

// Codes of a model for the record numbering; a code that is not set counts 0.
struct RecordCodes {
    int r = 0;                // refrigerant: R12 1, R22 2, ammonia 3
    int q = 0;                // data speed: 5 = 2950 rpm, 6 = 3550 rpm
    int f = 0;                // frame 125 0, 160 1, 200 2, 250 3, 320 (and 400) 4
    int s = 0;                // small frame " 80" 0, "100" 1
    int l = 0;                // rotor length S 0, M 1, L (and LL) 2
    int p = 0;                // port L 1, M 2, H 3
    int b = 0;                // booster port LB 1, MB 2 (any other port code 0)
    bool smallFrame = false;  // frames " 80" and "100" take the numbering of their own records
};

// Record number of a model: the small-frame numbering, the booster numbering when b is set,
// else that of ports L, M and H. Nothing for a booster port of R12 or of frame 125 (f = 0),
// which have no records. The codes are not checked: a code outside its list gives a number outside 1-402
// or the number of another model's record.
std::optional<std::int16_t> CoeffRecordNumber(const RecordCodes& c);

// Which evaluation a record takes, by the whole port code.
enum class RecordForm { Plain, LB, MB };
RecordForm RecordFormOfPort(std::string_view portCode);

// Volumetric efficiency of a record's line (fraction).
double RecordVolEff(RecordForm form, const std::array<double, 3>& A, double Tc, double Pd, double Ps);
// Shaft power [kW] of a record's power form for a displacement Vth [m3/h].
double RecordShaftPower(RecordForm form, const std::array<double, 10>& B, double Tc, double Te, double Pd,
                        double Ps, double Vth);

}  // namespace verko::screwcalc
