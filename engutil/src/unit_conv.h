/*
 * Declares functions that keep no state and can be called in any order: they scale a value by
 * fixed factors, shift it too for temperature points, or derive a torque from power and speed. A
 * one-argument function must share its name with the interface member, because the macro in
 * library.cpp builds the call from that name.
 */
#pragma once
// The conversions behind the class UnitConv, one function per member, each computed in
// double and held in single precision.

namespace verko::engutil {

float DensityKgLToKgM3(double x);
float DensityKgLToLbGal(double x);
float DensityKgM3ToKgL(double x);
float DensityLbGalToKgL(double x);
float SpecHeatKcalToBtu(double x);
float SpecHeatKcalToJ(double x);
float SpecHeatBtuToKcal(double x);
float SpecHeatJToKcal(double x);
float PowerKwToHp(double x);
float HeatTrToKcalH(double x);
float HeatKcalHToMcalH(double x);
float HeatKcalHToTr(double x);
float PercentToRatio(double x);
float RatioToPercent(double x);
float HeatKwToKcalH(double x);
float HeatMcalHToKcalH(double x);
float HeatKbtuHToKcalH(double x);
float HeatKcalHToJrt(double x);
float HeatKcalHToKbtuH(double x);
float HeatKcalHToKw(double x);
float PressKgfToPsia(double x);
float PressPsiaToKgf(double x);
float FlowM3HToCfm(double x);
float MassKgfHToKgH(double x);
float TorqueKgfm(double powerKw, double rpm);
float PowerKwToPs(double x);
float HeatJrtToKcalH(double x);
float MassKgfHToLbH(double x);
float FlowLMinToGpm(double x);
float PressKgfToKpa(double x);
float PressKgfToMpa(double x);
float PressKgfToBar(double x);
float PressKpaToKgf(double x);
float PressMpaToKgf(double x);
float PressBarToKgf(double x);
// A temperature point also moves the zero, a difference does not: 50 F is 10 degC, but a
// difference of 50 F is about 27.8 K.
float TempFToC(double x);
float TempDiffFToK(double x);
float TempDiffKToF(double x);
float TempCToF(double x);
float TorqueNm(double powerKw, double rpm);

}  // namespace verko::engutil
