// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "app/program.h"

#include <QApplication>
#include <QIcon>

#include "app/version.h"
#include "platform/platform.h"
#include "table/form1.h"
#include "table/table_font.h"

namespace app {

void prepareApplication() {
    platform::provideTableFont();
    table::useWindowFont();
    QCoreApplication::setApplicationName(QStringLiteral("doorplate-settings"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DOORPLATE_VERSION));
}

int runSettingsTool(int argc, char** argv, const toolkit::LoadHandler& onLoad) {
    const std::unique_ptr<QApplication> application = platform::makeApplication(argc, argv);
    prepareApplication();
    QIcon icon;
    // The sizes a window frame or task bar shows; the 256 px image is for launchers, which
    // take it from the installed icon theme.
    for (int size : {16, 32, 48}) icon.addFile(QStringLiteral(":/icons/%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    return toolkit::run(form1::description(), onLoad);
}

}  // namespace app
