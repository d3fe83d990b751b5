// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "app/program.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include "app/program_icon.h"
#include "app/version.h"
#include "platform/platform.h"
#include "table/form1.h"
#include "table/table_font.h"

namespace app {
namespace {

QIcon programIcon() {
    QIcon icon;
    // The sizes a window frame or task bar shows; the 256 px image is for launchers, which
    // take it from the installed icon theme. Drawn here, as for the icon files: reading them
    // back would map the PNG decoder, some 200 KiB more of memory at start.
    for (int size : {16, 32, 48}) icon.addPixmap(QPixmap::fromImage(drawProgramIcon(size, true)));
    return icon;
}

// Gives the windows their icon once the first of them has painted: drawing it need not hold
// back the first frame.
class IconAfterFirstFrame final : public QObject {
  public:
    explicit IconAfterFirstFrame(QObject* parent) : QObject(parent) {
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued: after the frame now being painted has gone to the screen.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QApplication::setWindowIcon(programIcon());
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

void prepareApplication() {
    platform::provideTableFont();
    table::useWindowFont();
    QCoreApplication::setApplicationName(QStringLiteral("doorplate-settings"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DOORPLATE_VERSION));
}

int runSettingsTool(int argc, char** argv, const toolkit::LoadHandler& onLoad) {
    const std::unique_ptr<QApplication> application = platform::makeApplication(argc, argv);
    prepareApplication();
    new IconAfterFirstFrame(application.get());
    return toolkit::run(form1::description(), onLoad);
}

}  // namespace app
