#pragma once
// The single-unit two-stage calculation screen: one machine with both stages in one body,
// its operating point on the two-stage cycle sketch, the compressor frame and the result
// strip.

#include <array>

#include "recip/calc/points/screen_state.h"
#include "recip/screens/two_stage_screen.h"

namespace verko::recip {

class frmReCom final : public TwoStageScreenForm, public SingleMachineControls {
    Q_OBJECT

  public:
    frmReCom();

    // The operating point, its results and the result array, in the internal units.
    UnitTwoStageState state;

    // ---- Controls of this screen ----
    LineControl* linConA = nullptr;
    LineControl* linEvaA = nullptr;

    // ---- Menu entries of this screen ----
    QAction* mnuResin = nullptr;
    QAction* mnuReSepa = nullptr;
    QAction* mnuF1 = nullptr;
    QAction* es = nullptr;
    QAction* mnucustomize = nullptr;
    QAction* mnuF2 = nullptr;
    QAction* mnuOptionA2 = nullptr;
    QAction* mnuRsTrq = nullptr;
    QAction* mnuOptionA1 = nullptr;
    QMenu* mnuPSetting = nullptr;

    void Form_Load() override;
    void ApplyCaptions() override { ApplyUnitTwoStageCaptions(); }
    void ClearResults() override { ClearUnitTwoStageResults(); }
    void EnableResults() override { EnableUnitTwoStageResults(); }

    void ApplyUnitTwoStageCaptions();
    void ApplyUnitTwoStageFonts();
    void ClearUnitTwoStageResults();
    void EnableUnitTwoStageResults();

    // ---- Input boxes of this screen ----
    void txtRpm_LostFocus();
    // The input calculator on the speed box, then its commit.
    void lblRpm_DblClick();
    // The condensing, evaporating and speed boxes and the intermediate results back to
    // black (a pressure box whose drop is set to blue).
    void ResetUnitTwoStageInputColours();
    // The starting-torque command: the current point calculated, the torque window shown.
    void mnuRsTrq_Click();
    // The repeat calculation of this screen.
    void mnuCalc_Click() override;

    // ---- Model search ----
    // Opens the search frame in place of the compressor frame, or closes it when open.
    void mnuSelectModel_Click();
    // 0: search the two-stage range for the required capacity; 1: close the search frame.
    void btnSelect_Click(std::int16_t index);
    // Calculates the picked model; the frame stays open.
    void cboSelectModel_Click();

  protected:
    // The calculate command: the single-unit two-stage point, column 1 of its result
    // array, the report, the warnings and the result strip with Tm and Pm.
    void cmdCalc_Click() override;
    void ShowUnitsInLists() override;
    void ShowHeldInputs() override;
    void ShowHeldResults() override;
    bool SearchWithoutPick() const override;
    HeldInputs Held() override;
    std::vector<MachineLists> Machines() override;
    std::string& HeldRefrigerant() override { return state.Ref; }
    void ResetInputColours() override { ResetUnitTwoStageInputColours(); }
    bool ModelSearchWaiting() const override;
    void ApplyOilCoolerType() override;
    void RefillCompressorLists() override;
    void ReportRefresh() override;
    std::int16_t DirectExpansionFlag() const override { return state.OilCoolerDX; }
    void RegisterInputHandlers() override;
    float HeldSideLoad() const override { return state.SideLoad; }
    float& SideLoadRef() override { return state.SideLoad; }
    HeldOptions Options() override {
        return {state.SuctionDrop, state.DischargeDrop, state.VolEffFactor, state.PowerFactor};
    }
    void ClearFoundModelList() override;

  private:
    void RunModelSearch();
};

}  // namespace verko::recip
