// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The settings window Form1: its description and its load event.
#pragma once

#include "toolkit/form_description.h"

namespace toolkit {
class Form;
}

namespace form1 {

const toolkit::FormDescription& description();

// The handler of the window's load event.
void load(toolkit::Form& form);

}  // namespace form1
