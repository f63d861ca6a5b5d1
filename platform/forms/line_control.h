#pragma once
// A line control: a straight line drawn on a form's client area (the pressure-enthalpy
// sketches of the calculation screens are built of them), each a control of
// its own name so that the options can show and hide it.

#include <QLineF>
#include <QWidget>

namespace verko::forms {

class LineControl final : public QWidget {
    Q_OBJECT

  public:
    enum class Pattern { kSolid, kDotted };

    // End points in twips of the client area `client`. The control takes the smallest
    // rectangle around the line and lets mouse presses through to the form.
    LineControl(QWidget& client, const char* name, double x1, double y1, double x2, double y2,
                Pattern pattern = Pattern::kSolid);

    // End points in pixels of the client area.
    QLineF Line() const { return line_.translated(pos()); }
    Pattern LinePattern() const { return pattern_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLineF line_;  // in the control's own pixels
    Pattern pattern_;
};

}  // namespace verko::forms
