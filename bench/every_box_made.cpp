// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The real program with every box's combo box made at once, before the load routine: what
// making them on first use is measured against.
#include "app/program.h"
#include "table/form1.h"

int main(int argc, char** argv) {
    return app::runSettingsTool(argc, argv, [](toolkit::Form& form) {
        form.makeComboBoxes();
        form1::load(form);
    });
}
