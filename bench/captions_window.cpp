// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The floor under the settings window: a bare Qt window titled Form1 with nothing in it but the
// table's 26 captions in AR PL UMing CN, where the real window has them, and the red pixel that
// bench/run waits for (where the real window's last indicator is).
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QWidget>

#include "table/table_frame.h"

namespace {

// The frame's corner in the window, as the real window places it.
constexpr int kFrameLeft = toolkit::toPixels(table::kFrame1.left);
constexpr int kFrameTop = toolkit::toPixels(table::kFrame1.top);

class CaptionsWindow final : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(1080, 496, 17, 17, QColor(255, 0, 0));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CaptionsWindow window;
    window.setWindowTitle(QStringLiteral("Form1"));
    window.setFixedSize(toolkit::toPixels(table::kForm1.clientWidth),
                        toolkit::toPixels(table::kForm1.clientHeight));
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setPointSizeF(10.5);
    for (const toolkit::ControlSpec& spec : table::kFrameLabels) {
        auto* label = new QLabel(QString::fromUtf8(spec.text.data(), qsizetype(spec.text.size())),
                                 &window);
        label->setFont(font);
        label->setGeometry(kFrameLeft + toolkit::toPixels(spec.left),
                           kFrameTop + toolkit::toPixels(spec.top), toolkit::toPixels(spec.width),
                           toolkit::toPixels(spec.height));
    }
    window.show();
    return QApplication::exec();
}
