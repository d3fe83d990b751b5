#include "run_loop.h"

#include <QApplication>
#include <QFont>
#include <memory>

#include "platform.h"
#include "version.h"

namespace toolkit {

void prepareApplication() {
    platform::provideTableFont();
    // The window's own font (the frame's caption) is SimSun too, at 9 pt: the caption is
    // Chinese, so another family would only fall back to the same glyphs, and keep a second
    // font file open for nothing.
    QFont windowFont(QStringLiteral("宋体"));
    windowFont.setPointSize(9);
    QApplication::setFont(windowFont);
    QCoreApplication::setApplicationName(QStringLiteral("doorplate-settings"));
    QCoreApplication::setApplicationVersion(QStringLiteral(DOORPLATE_VERSION));
}

int run(const FormDescription& description, const LoadHandler& onLoad,
        const ErrorReporter& report) {
    std::unique_ptr<Form> form;
    try {
        form = std::make_unique<Form>(description);
        onLoad(*form);
    } catch (const std::exception& error) {
        form.reset();
        report(QString::fromUtf8(error.what()));
        return kRuntimeErrorExitStatus;
    }
    form->show();
    return QApplication::exec();
}

}  // namespace toolkit
