#pragma once
// Two services that follow the efficiency and power of a machine: the heat its oil cooler
// must remove (kcal/h), one routine per series group built from small empirical curves, and
// the six starting and running shaft torques (kgf.m).
//
// Units: temperatures degC, pressures kgf/cm2 abs, speed rpm, shaft power kW. A failed
// property call, a division by zero or a value beyond single range throws
// rt::ArithmeticFault.

#include <cstdint>
#include <string_view>

#include "recip/calc/curves/refrigerant_access.h"

namespace verko::recip {

// Oil-cooler heat of the series HA, HB, HJ, A, B, J. `cylinders` is the cylinder count or the
// two-stage code (42, 62, 22, 124); `oilTemp` is the oil temperature (the screens hold 45 degC).
void CalcOilCoolerHeatMainAndOldSeries(std::string_view series, std::int16_t cylinders,
                                       std::string_view refrigerant, float n, float Te, float oilTemp,
                                       float& heat);
// Series C: only ammonia machines carry an oil-cooler load.
void CalcOilCoolerHeatSmallBoreSeries(std::string_view refrigerant, float Te, float& heat);
// Series K.
void CalcOilCoolerHeatBore85Series(const Props& props, std::string_view refrigerant, float n, float Pd,
                                   float Ps, float Ts, std::int16_t cylinders, float& heat);
// Series L.
void CalcOilCoolerHeatBore115Series(std::string_view refrigerant, float n, float Pd, float Ps, float Ts,
                                    std::int16_t cylinders, float& heat);

// The curves (kcal/h, oil temperature in degC), with the bounds each one carries.
float CalcOilCoolerHeatEvapLinear(float Te);
float CalcOilTempFromDischarge(float Pd, float Ps, float Td);
float CalcOilCoolerHeatFromOilTemp(float oilTemp, std::int16_t cylinders);
float CalcOilCoolerHeatRpmTemp(float n, float Td, std::int16_t cylinders);
float CalcOilCoolerHeatByCylindersA(std::int16_t cylinders, float n, float Ps);
float CalcOilCoolerHeatByCylindersB(std::int16_t cylinders, float n, float Td);

// The six torques of a point: To / ToL start at minimum load, Tb / TbL start with equalized
// pressures (each at standstill and at 300 rpm), Tu full speed at minimum load, Tf full speed
// at the computed shaft power. Named after the program-wide values they fill.
struct ShaftTorques {
    float gTorqueTo = 0;
    float gTorqueTb = 0;
    float gTorqueToL = 0;
    float gTorqueTbL = 0;
    float gTorqueTu = 0;
    float gTorqueTf = 0;
};

// zmin: working cylinders at the lowest load step; Z: cylinders; Pe: saturation pressure at
// the evaporating temperature; W: shaft power of the point. `screenDigit` is the last digit
// of the screen code; `gMinLoadPower` (kW) is the minimum-load power of a C-series unit on
// the single-unit two-stage screen. A speed of 0 throws.
ShaftTorques CalcShaftTorques(std::int16_t zmin, std::int16_t Z, std::string_view series,
                              std::string_view refrigerant, float n, float Pe, float W,
                              std::int16_t screenDigit, float gMinLoadPower);

}  // namespace verko::recip
