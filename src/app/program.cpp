// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "app/program.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>

#include "app/version.h"
#include "platform/platform.h"
#include "table/form1.h"
#include "table/table_font.h"

namespace app {
namespace {

QIcon programIcon() {
    QIcon icon;
    // The sizes a window frame or task bar shows; the 256 px image is for launchers, which
    // take it from the installed icon theme.
    for (int size : {16, 32, 48}) {
        // Read as the PNGs they are: a reader left to find the format loads every image plugin
        // to ask it.
        QImageReader reader(QStringLiteral(":/icons/%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

// Gives the windows their icon once the first of them has painted: reading and decoding the
// PNGs, and the image plugins Qt loads to read them, need not hold back the first frame.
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
