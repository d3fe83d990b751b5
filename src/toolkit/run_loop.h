// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The program's run: build the window, raise its load event, show it, run the event loop, and
// report a run-time error to the user.
#pragma once

#include <QString>
#include <functional>

#include "toolkit/errors.h"
#include "toolkit/form.h"
#include "toolkit/form_description.h"

namespace toolkit {

using LoadHandler = std::function<void(Form&)>;
using ErrorReporter = std::function<void(const QString&)>;
using FontProvider = std::function<void()>;

// Builds the window, raises its load event once, shows it and runs the event loop. A run-time
// error before the window is shown is reported and ends the run with exit status 2. Nothing
// opens a font before provideFonts is called, once the window is built and loaded or before
// an error is reported: the platform may be reading its fonts meanwhile.
int run(const FormDescription& description, const LoadHandler& onLoad,
        const ErrorReporter& report = reportToUser, const FontProvider& provideFonts = {});

inline constexpr int kRuntimeErrorExitStatus = 2;

}  // namespace toolkit
