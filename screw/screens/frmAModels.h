#pragma once
// The all-models table of the single-stage screen: the fixed list of models computed at the
// current operating point, capacity, shaft power and swept volume side by side, and the
// capacity search over the same list.

#include <QWidget>
#include <array>
#include <string>

class QTableWidget;
class QPushButton;

namespace verko::screw {

struct ScrewState;

struct SweepModel {
    const char* tableSeries;
    const char* searchSeries;
    const char* d;
    const char* l;
    int gridRow;
};
// The 17 models in order; the table computes the 320 sizes under TDZ, the search under PN/R.
extern const std::array<SweepModel, 17> kSweepModels;

class frmAModels final : public QWidget {
    Q_OBJECT

  public:
    explicit frmAModels(ScrewState& s);
    QTableWidget* Grid() const { return grid_; }
    // Every cell led by a TAB, every row ended by CR LF.
    std::string GridText() const;
    void cmdCopy_Click();

  private:
    ScrewState& s_;
    QTableWidget* grid_ = nullptr;
    QPushButton* copy_ = nullptr;
};

}  // namespace verko::screw
