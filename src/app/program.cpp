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

// Gives the windows their icon once the settings window has painted: drawing it need not hold
// back the first frame. It watches the window's client area alone, which the first frame always
// paints (the window itself is covered by its scroll area and gets no paint of its own): a
// filter on the whole application would be asked about each of the thousands of events before
// the first frame.
class IconAfterFirstFrame final : public QObject {
  public:
    explicit IconAfterFirstFrame(QWidget& painted) : QObject(&painted), painted_(painted) {
        painted.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted_.removeEventFilter(this);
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

  private:
    QWidget& painted_;
};

void describeApplication() {
    table::useWindowFont();
    QCoreApplication::setApplicationName(QStringLiteral("doorplate-settings"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DOORPLATE_VERSION));
}

}  // namespace

void prepareApplication() {
    platform::provideTableFont();
    describeApplication();
}

int runSettingsTool(int argc, char** argv, const toolkit::LoadHandler& onLoad) {
    const std::unique_ptr<QApplication> application = platform::makeApplication(argc, argv);
    describeApplication();
    const auto load = [&onLoad](toolkit::Form& form) {
        new IconAfterFirstFrame(*form.clientArea());
        onLoad(form);
    };
    // A window that could not be built or loaded says so in a message of its own, which has
    // the icon as the settings window would have had it.
    const auto report = [](const QString& message) {
        QApplication::setWindowIcon(programIcon());
        toolkit::reportToUser(message);
    };
    // The table's font is given once the window is built and loaded: the platform may still be
    // reading its fonts until then.
    return toolkit::run(form1::description(), load, report, platform::provideTableFont);
}

}  // namespace app
