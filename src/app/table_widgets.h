// The table's painted controls: the state indicators and the grid lines.
#pragma once

#include <QWidget>

namespace toolkit {

// A filled red circle inscribed in its square, without an outline.
class StateIndicator final : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override;
};

// One pixel wide, in the window's foreground colour.
class GridLine final : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace toolkit
