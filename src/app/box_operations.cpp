/*
 * Carries the two box operations from an array name and row down to a widget. FormBoxes looks the
 * control up through the form and hands it to the free function of the same name, which runs the
 * operation through onBox on whichever box class the widget has. A failure comes back as a Status,
 * either from the lookup or from onBox.
 */
#include "box_operations.h"

#include "box_stand_in.h"
#include "choice_box.h"

namespace toolkit {
namespace {

// Runs a box operation on a box, real or still standing in; both take the same operations.
template <typename Operation>
Status onBox(QWidget* control, Operation operation) {
    if (auto* standIn = qobject_cast<BoxStandIn*>(control)) {
        operation(*standIn);
    } else if (auto* box = qobject_cast<ChoiceBox*>(control)) {
        operation(*box);
    } else {
        return {QStringLiteral("%1 is not a box").arg(control->objectName())};
    }
    return Status::success();
}

}  // namespace

Status appendEntry(QWidget* control, const QString& text) {
    return onBox(control, [&](auto& box) { box.appendEntry(text); });
}

Status setEditText(QWidget* control, const QString& text) {
    return onBox(control, [&](auto& box) { box.setEditText(text); });
}

Status FormBoxes::appendEntry(std::string_view array, int row, const QString& text) {
    QWidget* found = nullptr;
    if (Status status = form_.member(array, row, &found); !status.ok()) return status;
    // Qualified because the bare name would find this member function instead of the free one.
    return toolkit::appendEntry(found, text);
}

Status FormBoxes::setEditText(std::string_view array, int row, const QString& text) {
    QWidget* found = nullptr;
    if (Status status = form_.member(array, row, &found); !status.ok()) return status;
    return toolkit::setEditText(found, text);
}

}  // namespace toolkit
