#pragma once
// The compound two-stage calculation screen: a high-stage and a low-stage machine of the
// single-stage series, their operating point on the two-stage cycle sketch, the
// compressor frame with one column per machine and the result strip.

#include <array>

#include "recip/calc/points/screen_state.h"
#include "recip/screens/two_stage_screen.h"

namespace verko::recip {

class frmReSepa final : public TwoStageScreenForm {
    Q_OBJECT

  public:
    frmReSepa();

    // The operating point, its results and the result array, in the internal units.
    CompoundState state;

    // ---- Controls of this screen ----
    LineControl* linCon = nullptr;
    LineControl* linEva = nullptr;
    QLabel* lblModelH = nullptr;
    QLabel* lblModelL = nullptr;
    QComboBox* cboSeriH = nullptr;
    QComboBox* cboSeriL = nullptr;
    QComboBox* cboCylH = nullptr;
    QComboBox* cboCylL = nullptr;
    QLineEdit* txtRpmH = nullptr;
    QLineEdit* txtRpmL = nullptr;
    QComboBox* cboLoadH = nullptr;
    QComboBox* cboLoadL = nullptr;
    QLabel* lblModelIndiH = nullptr;
    QLabel* lblModelIndiL = nullptr;
    QLabel* lblOcIndiH = nullptr;
    QLabel* lblOcIndiL = nullptr;
    QLabel* lblKwIndiH = nullptr;
    QLabel* lblKwIndiL = nullptr;
    std::array<QLabel*, 2> lblIndiH{};
    std::array<QLabel*, 2> lblIndiL{};

    // ---- Menu entries of this screen ----
    QAction* mnuResin = nullptr;
    QAction* mnuReCom = nullptr;
    QAction* mnuF1 = nullptr;
    QAction* sa = nullptr;
    QAction* mnucustomize = nullptr;
    QAction* mnuF2 = nullptr;
    QAction* mnuOptionA1 = nullptr;
    QMenu* mnuPSetting = nullptr;

    void Form_Load() override;
    void ApplyCaptions() override { ApplyCompoundCaptions(); }
    void ClearResults() override { ClearCompoundResults(); }
    void EnableResults() override { EnableCompoundResults(); }

    void ApplyCompoundCaptions();
    void ApplyCompoundFonts();
    void ClearCompoundResults();
    void EnableCompoundResults();

    // ---- Input boxes of this screen ----
    // The high-stage speed checks against the high-stage machine, the low-stage speed
    // against the low-stage machine.
    void txtRpmH_LostFocus();
    void txtRpmL_LostFocus();
    // The input calculator on the speed box under the heading, then its commit.
    void lblModelH_DblClick();
    void lblModelL_DblClick();
    // The condensing, evaporating and speed boxes and the intermediate results back to
    // black (a pressure box whose drop is set to blue).
    void ResetCompoundInputColours();
    // The repeat calculation of this screen.
    void mnuCalc_Click() override;

  protected:
    // The calculate command: the compound two-stage point, column 1 of its result array,
    // the report, the warnings and the result strip of both machines with Tm and Pm.
    void cmdCalc_Click() override;
    void ShowUnitsInLists() override;
    void ShowHeldInputs() override;
    void ShowHeldResults() override;
    HeldInputs Held() override;
    std::vector<MachineLists> Machines() override;
    std::string& HeldRefrigerant() override { return state.Ref; }
    void ResetInputColours() override { ResetCompoundInputColours(); }
    void ApplyOilCoolerType() override;
    void RefillCompressorLists() override;
    void ReportRefresh() override;
    std::int16_t DirectExpansionFlag() const override { return state.OilCoolerDXEither; }
    void RegisterInputHandlers() override;
    float HeldSideLoad() const override { return state.SideLoad; }
    float& SideLoadRef() override { return state.SideLoad; }
    HeldOptions Options() override {
        return {state.SuctionDrop, state.DischargeDrop, state.VolEffFactor, state.PowerFactor};
    }

  private:
};

}  // namespace verko::recip
