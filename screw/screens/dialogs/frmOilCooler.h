#pragma once
// The oil-cooling method dialog of both calculation screens (Setup menu; the package
// dialog and a refrigerant change open it too).

#include <QDialog>
#include <array>
#include <memory>

#include "screw/calc/oil_cooler_dialog.h"
#include "screw/screens/form_tables.h"

class QRadioButton;

namespace verko::screw {

class frmOilCooler final : public QDialog {
    Q_OBJECT

  public:
    frmOilCooler(ScrewState& s, QWidget* parent);
    OilCoolerMethodModel& Model() { return *model_; }
    FormControls controls;
    std::array<QRadioButton*, 4> optOilCooler{};

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Render();
    ScrewState& s_;
    std::unique_ptr<OilCoolerMethodModel> model_;
    bool eventsOn_ = false;
};

// Opens the dialog modally; true after OK. Either way the forced-opening marker is resolved
// when it closes; the caller redraws its cycle diagram.
bool ShowOilCoolerDialog(ScrewState& s, QWidget* parent);

}  // namespace verko::screw
