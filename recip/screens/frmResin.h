#pragma once
// The single-stage calculation screen: one machine of the single-stage series, its
// operating point on the cycle sketch, the compressor frame and the result strip.

#include <array>

#include "recip/calc/points/screen_state.h"
#include "recip/screens/calculation_screen.h"

class QFrame;

namespace verko::recip {

class frmResin final : public CalculationScreenForm, public SingleMachineControls {
    Q_OBJECT

  public:
    frmResin();

    // The operating point, its results and the result array, in the internal units.
    SingleStageState state;

    // ---- Controls of this screen ----
    std::array<QFrame*, 2> fraLine{};
    LineControl* linCon = nullptr;
    LineControl* linEva = nullptr;
    LineControl* linExp = nullptr;
    LineControl* linPrs = nullptr;
    LineControl* linPc = nullptr;
    LineControl* linPe = nullptr;
    LineControl* linL1 = nullptr;
    LineControl* linL2 = nullptr;
    LineControl* linL3 = nullptr;
    LineControl* linL4 = nullptr;
    LineControl* linG1 = nullptr;
    LineControl* limG2 = nullptr;
    LineControl* linG3 = nullptr;
    LineControl* Linint = nullptr;

    // ---- Menu entries of this screen ----
    QAction* mnuReCom = nullptr;
    QAction* mnuReSepa = nullptr;
    QAction* mnuf1 = nullptr;
    QAction* mnuR1 = nullptr;
    QAction* mnucustmize = nullptr;
    QAction* mnuf2 = nullptr;
    QAction* mnuRSTrq = nullptr;
    QAction* mnuOptionA1 = nullptr;
    std::array<QAction*, 3> mnuValve{};
    QMenu* mnuPsetting = nullptr;
    QAction* mnuF3 = nullptr;

    void Form_Load() override;
    void ApplyCaptions() override { ApplySingleStageCaptions(); }
    void ClearResults() override { ClearSingleStageResults(); }
    void EnableResults() override { EnableSingleStageResults(); }

    void ApplySingleStageCaptions();
    void ApplySingleStageFonts();
    void ClearSingleStageResults();
    void EnableSingleStageResults();
    // The sketch has only its intermediate line, drawn for a direct-expansion oil cooler.
    void UpdateCycleDiagram(float superheat, float subcooling, std::int16_t directExpansionFlag);

    // ---- Input boxes of this screen ----
    void txtRpm_LostFocus();
    // The input calculator on the speed box, then its commit.
    void lblRpm_DblClick();
    // The condensing, evaporating and speed boxes back to black (a pressure box whose drop
    // is set to blue); the superheat and subcooling boxes keep the colour of their default.
    void ResetSingleStageInputColours();
    // The starting-torque command: the current point calculated, the torque window shown.
    void mnuRSTrq_Click();
    // The repeat calculation of this screen.
    void mnuCalc_Click() override;

    // ---- Model search ----
    // Opens the search frame in place of the compressor frame, or closes it when open.
    void mnuSelectModel_Click();
    // 0: search the range for the required capacity; 1: close the search frame.
    void btnSelect_Click(std::int16_t index);
    // Calculates the picked model; the frame stays open.
    void cboSelectModel_Click();

  protected:
    // The calculate command: the single-stage point, column 1 of its result array, the
    // report, the warnings and the result strip.
    void cmdCalc_Click() override;
    bool EnterOpensDetail() const override { return true; }
    void ShowUnitsInLists() override;
    void ShowHeldInputs() override;
    void ShowHeldResults() override;
    bool SearchWithoutPick() const override;
    HeldInputs Held() override;
    HeldOptions Options() override {
        return {state.SuctionDrop, state.DischargeDrop, state.VolEffFactor, state.PowerFactor};
    }
    void RegisterInputHandlers() override;
    std::vector<MachineLists> Machines() override;
    std::string& HeldRefrigerant() override { return state.Ref; }
    void ResetInputColours() override { ResetSingleStageInputColours(); }
    bool ModelSearchWaiting() const override;
    void ApplyOilCoolerType() override;
    void RefillCompressorLists() override;
    void ReportRefresh() override;
    void ClearFoundModelList() override;

  private:
    void RunModelSearch();
    // The menu entries the single-stage calculation reads.
    CalculateChecks SingleStageCalculateChecks() const;
};

}  // namespace verko::recip
