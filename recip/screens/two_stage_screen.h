#pragma once
// What the two two-stage screens frmReCom and frmReSepa share beyond every screen: the
// intermediate level of the cycle sketch with its boxes, the intermediate results on
// the sketch and the gas-cooler, intercooler and side-load entries.

#include <array>

#include "recip/calc/points/cycle_diagram.h"
#include "recip/calc/points/screen_state.h"
#include "recip/screens/calculation_screen.h"

namespace verko::recip {

struct CalculateChecks;

class TwoStageScreenForm : public CalculationScreenForm {
    Q_OBJECT

  public:
    // ---- Controls ----
    QLineEdit* txtShm = nullptr;
    QComboBox* cboShm = nullptr;
    QLineEdit* txtScm = nullptr;
    QComboBox* cboScm = nullptr;
    QLabel* lblTm = nullptr;
    QLabel* lblTmIndi = nullptr;
    QComboBox* cboTm = nullptr;
    QLabel* lblPm = nullptr;
    QLabel* lblPmIndi = nullptr;
    QComboBox* cboPm = nullptr;
    // The lines of the sketch; the condensing and evaporating lines are the screens' own.
    LineControl* linConB = nullptr;
    LineControl* linCongas = nullptr;
    LineControl* linEvaB = nullptr;
    LineControl* linExpA = nullptr;
    LineControl* linExpB = nullptr;
    LineControl* linExpC = nullptr;
    LineControl* linInt = nullptr;
    LineControl* linPrsL = nullptr;
    LineControl* linPrsHgas = nullptr;
    LineControl* linPrsHint = nullptr;
    LineControl* linPrs = nullptr;
    LineControl* linPd = nullptr;
    LineControl* linPm = nullptr;
    LineControl* linPs = nullptr;
    LineControl* linLa = nullptr;
    LineControl* linLb = nullptr;
    LineControl* linLc = nullptr;
    LineControl* linLd = nullptr;
    LineControl* linGa = nullptr;
    LineControl* limGb = nullptr;
    LineControl* linGc = nullptr;

    // ---- Menu entries ----
    QAction* mnuSideLoad = nullptr;
    QAction* mnuGasCooler = nullptr;
    QAction* mnuIntCooler = nullptr;
    std::array<QAction*, 2> mnuValve{};  // low-stage valve: standard (booster), single stage
    QAction* mnuF3 = nullptr;

    // Keeps the sketch in step with the gas-cooler and intercooler entries, the oil cooler
    // and the side load: shows and hides the switched lines and the intermediate boxes;
    // a shown box takes the held value as its text.
    void UpdateCycleDiagram(float intermediateSuperheat, float intermediateSubcooling,
                            std::int16_t directExpansionFlag);

    // Commits of the intermediate superheat and subcooling boxes.
    void txtShm_LostFocus();
    void txtScm_LostFocus();

  protected:
    using CalculationScreenForm::CalculationScreenForm;

    void RegisterInputHandlers() override;

    // Binds the intermediate boxes and results, the sketch lines and the entries both
    // two-stage screens have.
    void BindTwoStage();
    // The lines and boxes of a sketch plan.
    void ShowSketch(const TwoStageSketch& sketch);
    // The held operating point with the intermediate superheat and subcooling.
    void ShowHeldTwoStageInputs(TwoStageStateBase& s);
    // The capacity, Tm and Pm labels as a unit-system switch shows them (ReexpressResult):
    // the values of the shown column of `results`, Tm from row `tmRow` and Pm as the
    // saturation pressure at it. The column, for the screen's power labels.
    int ShowHeldTwoStageResults(const TwoStageStateBase& s, const ResultArray& results, int tmRow);

    // ---- Calculate command ----
    // Check states of the low-stage valve, oil-cooler type, protection, intercooler and
    // gas-cooler entries the calculate command of a two-stage screen reads.
    CalculateChecks TwoStageCalculateChecks() const;
    // The report options of this screen with its intercooler and gas-cooler entries.
    ReportOptions TwoStageReportOptions() const;
    // Tm and Pm on the result strip in the units of their lists; Pm red when it is outside
    // its limit (`pmInRange` 0).
    void ShowIntermediateResults(float tm, float pm, std::int16_t pmInRange);
    // The side load (kcal/h) the sketch is drawn for.
    virtual float HeldSideLoad() const = 0;
    virtual float& SideLoadRef() = 0;
    // The side-load dialog: blank, the dialog, the sketch and intermediate boxes anew,
    // recalculate.
    void mnuSideLoad_Click() override;
    // The operating-point boxes and the intermediate superheat and subcooling.
    std::vector<std::pair<QLineEdit*, std::function<void()>>> CalculatorBoxes() override;
    // The direct-expansion flag the sketch is drawn for.
    virtual std::int16_t DirectExpansionFlag() const = 0;

    // The sketch drawn again for the cooler entries and the oil cooler; the intermediate
    // boxes show their held values in the units of their lists.
    void RedrawTwoStageSketch();
    void CoolerEntryClicked(bool gasCooler) override;
    // The intermediate unit lists: superheat, subcooling, and the results Tm and Pm.
    void ConnectTwoStageUnitLists();

  private:
    // Tm and Pm as the result strip shows them (degC, kgf/cm2 abs).
    float shownTm_ = 0;
    float shownPm_ = 0;
};

}  // namespace verko::recip
