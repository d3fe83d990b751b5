// An editable drop-down box of the settings table: an edit field that keeps whatever is typed,
// over a list that keeps its entries in the order they were appended.
#pragma once

#include <QAbstractListModel>
#include <QComboBox>
#include <QStringList>

namespace toolkit {

// The list behind one box: plain strings, appended at the end, never sorted.
class ChoiceListModel final : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void append(const QString& text);
    const QStringList& entries() const { return entries_; }

  private:
    QStringList entries_;
};

class ChoiceBox final : public QComboBox {
    Q_OBJECT

  public:
    explicit ChoiceBox(QWidget* parent);

    void appendEntry(const QString& text);
    // The empty text leaves the box blank with no entry selected.
    void setEditText(const QString& text);

    const QStringList& entries() const { return model_->entries(); }

  private:
    ChoiceListModel* model_;
};

}  // namespace toolkit
