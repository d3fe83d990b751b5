// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// doorplate-settings: the settings tool of the door-plate indicator light.
#include "app/program.h"
#include "table/form1.h"

int main(int argc, char** argv) {
    return app::runSettingsTool(argc, argv, form1::load);
}
