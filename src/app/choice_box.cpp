/*
 * Backs an editable combo box with a flat list model that grows at its end. Entries pass through
 * the box to the model, which announces each new row, while the edit text goes straight to the
 * line edit.
 */
#include "choice_box.h"

#include <QLineEdit>

namespace toolkit {

int ChoiceListModel::rowCount(const QModelIndex& parent) const {
    // Entries have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant ChoiceListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= entries_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return entries_.at(index.row());
    return {};
}

Qt::ItemFlags ChoiceListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

void ChoiceListModel::append(const QString& text) {
    const int row = static_cast<int>(entries_.size());
    beginInsertRows({}, row, row);
    entries_.append(text);
    endInsertRows();
}

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent), model_(new ChoiceListModel(this)) {
    setModel(model_);
    // Creates the line edit, which setCompleter below needs.
    setEditable(true);
    // Typed text stays exactly as typed: no inline completion from the list, and Enter never
    // adds the typed text to the list.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::StrongFocus);
}

void ChoiceBox::appendEntry(const QString& text) {
    model_->append(text);
}

void ChoiceBox::setEditText(const QString& text) {
    // Changing the text alone would leave the previously selected entry current.
    if (text.isEmpty()) setCurrentIndex(-1);
    lineEdit()->setText(text);
}

}  // namespace toolkit
