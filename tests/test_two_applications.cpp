// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// Two applications in turn in one process (as tests and programs that embed the table have
// them): the boxes of the second hold nothing left over from the first, which is gone.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <cstdio>

#include "app/program.h"
#include "table/form1.h"
#include "toolkit/box.h"
#include "toolkit/form.h"

namespace {

// One application's life: Form1 loaded and shown, and a box used and typed into.
bool oneApplication(int argc, char** argv, int round) {
    QApplication application(argc, argv);
    app::prepareApplication();
    toolkit::Form form(form1::description());
    form1::load(form);
    form.show();
    auto* box = form.window()->findChild<toolkit::Box*>(QStringLiteral("Combo1(2)"));
    if (!box) return false;
    QComboBox& comboBox = box->comboBox();
    comboBox.lineEdit()->setText(QStringLiteral("round %1").arg(round));
    QApplication::processEvents();
    const bool ok = comboBox.currentText() == QStringLiteral("round %1").arg(round) &&
                    comboBox.completer() == nullptr && comboBox.count() > 0;
    if (!ok) std::fprintf(stderr, "round %d: the box is not as typed\n", round);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    for (int round = 1; round <= 2; ++round)
        if (!oneApplication(argc, argv, round)) return 1;
    std::puts("two applications in turn: both boxes as typed");
    return 0;
}
