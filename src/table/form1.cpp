// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "table/form1.h"

#include "table/choice_lists.h"
#include "table/row_editors.h"
#include "table/table_frame.h"
#include "toolkit/form_boxes.h"

namespace form1 {

// Gathers the constant tables of window, frame, controls and lines into one description, and fills
// the choice lists on load.
const toolkit::FormDescription& description() {
    // Built on the first call; later calls return the same object.
    static const toolkit::FormDescription form{
        table::kForm1,
        table::kFrame1,
        {table::kFrameLabels, table::kRowEditors},
        {table::kHorizontalLines, table::kVerticalLines},
        table::kFrameTable,
    };
    return form;
}

void load(toolkit::Form& form) {
    // The static type FormBoxes selects the overload without virtual calls.
    toolkit::FormBoxes boxes(form);
    table::loadChoiceLists(boxes);
}

}  // namespace form1
