// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "toolkit/run_loop.h"

#include <QApplication>
#include <memory>

namespace toolkit {

int run(const FormDescription& description, const LoadHandler& onLoad, const ErrorReporter& report,
        const FontProvider& provideFonts) {
    // Declared outside the try so that the form outlives loading and stays alive until the event
    // loop returns.
    std::unique_ptr<Form> form;
    try {
        form = std::make_unique<Form>(description);
        onLoad(*form);
    } catch (const std::exception& error) {
        // When the load handler threw, this destroys the built form before the error is reported;
        // when the constructor threw, it is already null.
        form.reset();
        if (provideFonts) provideFonts();
        report(QString::fromUtf8(error.what()));
        return kRuntimeErrorExitStatus;
    }
    // Must come before show(), which opens the window's fonts.
    if (provideFonts) provideFonts();
    form->show();
    return QApplication::exec();
}

}  // namespace toolkit
