// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "toolkit/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>

#include "toolkit/box.h"
#include "toolkit/caption.h"
#include "toolkit/table_widgets.h"

namespace toolkit {
namespace {

// What the factory knows of a widget: the table it belongs to, and where.
struct Membership {
    AccessibleTable* table = nullptr;
    enum class Kind { Frame, Cell, LeftOut } kind = Kind::LeftOut;
    int row = -1, column = -1;
};

QHash<const QObject*, Membership>& members() {
    static QHash<const QObject*, Membership> known;
    return known;
}

QAccessibleInterface* interfaceOf(QWidget* widget) {
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

// Cells come first in the frame's children, row by row; then the column headers, the row
// headers and the other captions.
class FrameInterface final : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    FrameInterface(QWidget* frame, const AccessibleTable& table)
        : QAccessibleWidget(frame, QAccessible::Table), table_(table) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return table_.caption();
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override {
        return cellCount() + table_.columns() + table_.rows() +
               static_cast<int>(table_.captions().size());
    }
    QAccessibleInterface* child(int index) const override {
        if (index < 0) return nullptr;
        if (index < cellCount()) return cellAt(index / table_.columns(), index % table_.columns());
        index -= cellCount();
        if (index < table_.columns()) return table_.columnHeader(index);
        index -= table_.columns();
        if (index < table_.rows()) return interfaceOf(table_.rowHeader(index));
        index -= table_.rows();
        if (index < static_cast<int>(table_.captions().size()))
            return interfaceOf(table_.captions()[static_cast<std::size_t>(index)]);
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (const QAccessibleTableCellInterface* cell =
                const_cast<QAccessibleInterface*>(child)->tableCellInterface())
            return cell->rowIndex() * table_.columns() + cell->columnIndex();
        for (int column = 0; column < table_.columns(); ++column)
            if (table_.columnHeader(column) == child) return cellCount() + column;
        QObject* object = child->object();
        if (!object) return -1;
        for (int row = 0; row < table_.rows(); ++row)
            if (table_.rowHeader(row) == object) return cellCount() + table_.columns() + row;
        for (std::size_t i = 0; i < table_.captions().size(); ++i)
            if (table_.captions()[i] == object)
                return cellCount() + table_.columns() + table_.rows() + static_cast<int>(i);
        return -1;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= table_.rows() || column < 0 || column >= table_.columns())
            return nullptr;
        Box* box = table_.cell(row, column).box;
        // A screen reader reaching for a box is a first use of it: it makes its combo box.
        return box ? QAccessible::queryAccessibleInterface(&box->comboBox()) : nullptr;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return table_.columnHeaderText(column); }
    QString rowDescription(int row) const override {
        QAccessibleInterface* header = interfaceOf(table_.rowHeader(row));
        return header ? header->text(QAccessible::Name) : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return table_.columns(); }
    int rowCount() const override { return table_.rows(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

  private:
    int cellCount() const { return table_.rows() * table_.columns(); }
    const AccessibleTable& table_;
};

// Since Qt 6.8 an object's own attributes reach the screen reader. Orca 48 reads an editable
// combo box's value from its "valuetext" attribute, or else from an entry child in the
// single-line state, which Qt never sets: without the attribute it says the box's name where the
// value should be. (Orca 43, with Qt 6.4, reads the entry's text.)
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
class ValueTextAttribute : public QAccessibleAttributesInterface {
  public:
    QList<QAccessible::Attribute> attributeKeys() const override {
        return {QAccessible::Attribute::Custom};
    }
    QVariant attributeValue(QAccessible::Attribute key) const override {
        if (key != QAccessible::Attribute::Custom) return {};
        return QVariant::fromValue(
            QHash<QString, QString>{{QStringLiteral("valuetext"), valueText()}});
    }

  protected:
    ~ValueTextAttribute() override = default;
    void* attributesCast(QAccessible::InterfaceType type) {
        return type == QAccessible::AttributesInterface
                   ? static_cast<QAccessibleAttributesInterface*>(this)
                   : nullptr;
    }

  private:
    virtual QString valueText() const = 0;
};
#else
class ValueTextAttribute {
  protected:
    virtual ~ValueTextAttribute() = default;
    void* attributesCast(QAccessible::InterfaceType) { return nullptr; }
};
#endif

// A box as a screen reader knows it: its combo box, named by its place whatever it holds, with
// the box's text as its value, a cell of its frame's table.
class BoxInterface final : public QAccessibleWidget,
                           public QAccessibleTableCellInterface,
                           public ValueTextAttribute {
  public:
    BoxInterface(QComboBox* comboBox, const AccessibleTable& table, int row, int column)
        : QAccessibleWidget(comboBox, QAccessible::ComboBox),
          table_(table),
          row_(row),
          column_(column) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                // A name the program gives the box itself wins over the place.
                return comboBox()->accessibleName().isEmpty() ? table_.cell(row_, column_).place
                                                              : comboBox()->accessibleName();
            case QAccessible::Value:
                return comboBox()->currentText();
            case QAccessible::Description:
                // The place is the name; said again it would be heard twice.
                return comboBox()->accessibleDescription().isEmpty()
                           ? comboBox()->toolTip()
                           : comboBox()->accessibleDescription();
            default:
                return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = comboBox()->isVisible() && popupList() && popupList()->isVisible();
        state.editable = comboBox()->isEditable();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (void* attributes = attributesCast(type)) return attributes;
        return QAccessibleWidget::interface_cast(type);
    }

    // The box's edit field, and its list once it has been opened (a list is made on first
    // opening, and not for a screen reader's asking).
    int childCount() const override { return popupList() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return interfaceOf(comboBox()->lineEdit());
        if (index == 1) return interfaceOf(popupList());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() == comboBox()->lineEdit()) return 0;
        if (child->object() && child->object() == popupList()) return 1;
        return -1;
    }
    // The frame's table, past the box widget that holds the combo box.
    QAccessibleInterface* parent() const override { return interfaceOf(&table_.frame()); }
    // No labelled-by relations to the headers: Qt 6.4's AT-SPI bridge sends each label as a
    // relation of its own and Orca 43 reads the first only, which would cut the place to its
    // row. The headers are the cell's, and the place is the name.
    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != showMenuAction()) return QAccessibleWidget::doAction(action);
        if (state().expanded)
            comboBox()->hidePopup();
        else
            comboBox()->showPopup();
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == showMenuAction()) return {QStringLiteral("Alt+Down")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        QAccessibleInterface* header = table_.columnHeader(column_);
        return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        QAccessibleInterface* header = interfaceOf(table_.rowHeader(row_));
        return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
    }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

  private:
    QComboBox* comboBox() const { return static_cast<QComboBox*>(widget()); }
    QString valueText() const { return comboBox()->currentText(); }
    QAbstractItemView* popupList() const { return comboBox()->findChild<QAbstractItemView*>(); }

    const AccessibleTable& table_;
    int row_, column_;
};

// A column's header: an object of its own, standing where its caption is shown.
class ColumnHeaderInterface final : public QAccessibleInterface {
  public:
    ColumnHeaderInterface(const AccessibleTable& table, QString header, QWidget* shownAt)
        : table_(table), header_(std::move(header)), shownAt_(shownAt) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return table_.frame().window()->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return interfaceOf(&table_.frame()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? header_ : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!shownAt_ || !shownAt_->isVisible()) return {};
        return {shownAt_->mapToGlobal(QPoint(0, 0)), shownAt_->size()};
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !shownAt_ || !shownAt_->isVisible();
        return state;
    }

  private:
    const AccessibleTable& table_;
    QString header_;
    QWidget* shownAt_;
};

// What the frame shows but a screen reader is not told of: no name, no state, no children.
// The box widget around a combo box is one of them, so that it is neither a second object with
// the box's name nor a second holder of its focus.
class LeftOutInterface final : public QAccessibleWidget {
  public:
    explicit LeftOutInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::NoRole) {}

    QString text(QAccessible::Text) const override { return {}; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation) const override {
        return {};
    }
    QStringList actionNames() const override { return {}; }
};

// A letter as a screen reader would be told of it, were it asked: what a caption is, static
// text, read-only, its name its text, where its frame shows it. Like the other captions the
// frame shows, it is none of the table's children: a box's place says it.
class LetterInterface final : public QAccessibleObject {
  public:
    explicit LetterInterface(Letter& letter) : QAccessibleObject(&letter) {}

    QWindow* window() const override { return frame()->window()->windowHandle(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return interfaceOf(frame()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? letter().text() : QString();
    }
    QRect rect() const override {
        if (!frame()->isVisible()) return {};
        return {frame()->mapToGlobal(letter().geometry().topLeft()), letter().geometry().size()};
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        state.invisible = !frame()->isVisible();
        return state;
    }

  private:
    const Letter& letter() const { return *static_cast<const Letter*>(object()); }
    QWidget* frame() const { return static_cast<QWidget*>(object()->parent()); }
};

// Asked for every object before Qt's own factory, at each class from the most derived up; an
// interface is made once per object, the first time anyone asks, and kept. A box is left out
// by its class, as it may be asked for before its table knows it.
QAccessibleInterface* tableInterface(const QString&, QObject* object) {
    if (!object) return nullptr;
    if (object->metaObject() == &Letter::staticMetaObject)
        return new LetterInterface(*static_cast<Letter*>(object));
    if (!object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // The table's classes are final: each is known by its meta-object alone, where a cast
    // would walk the class chain (some 300 widgets ask before the first frame).
    const QMetaObject* kind = object->metaObject();
    if (kind == &Box::staticMetaObject) return new LeftOutInterface(widget);
    const auto& known = members();
    if (auto found = known.constFind(object); found != known.constEnd()) {
        switch (found->kind) {
            case Membership::Kind::Frame:
                return new FrameInterface(widget, *found->table);
            case Membership::Kind::Cell:
            case Membership::Kind::LeftOut:
                return new LeftOutInterface(widget);
        }
    }
    if (kind == &Caption::staticMetaObject) return captionInterface(*static_cast<Caption*>(object));
    // A box's combo box is its box's cell.
    auto* comboBox = qobject_cast<QComboBox*>(object);
    if (!comboBox) return nullptr;
    const auto box = known.constFind(comboBox->parentWidget());
    if (box == known.constEnd() || box->kind != Membership::Kind::Cell) return nullptr;
    return new BoxInterface(comboBox, *box->table, box->row, box->column);
}

}  // namespace

void installTableInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(&tableInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

AccessibleTable::AccessibleTable(QWidget& frame, const QString& caption, int rows, int columns)
    : frame_(frame),
      caption_(caption),
      rows_(rows),
      columns_(columns),
      cells_(static_cast<std::size_t>(rows * columns)),
      rowHeaders_(static_cast<std::size_t>(rows), nullptr),
      columnHeaderIds_(static_cast<std::size_t>(columns), 0) {
    installTableInterfaces();
    members().insert(&frame_, {this, Membership::Kind::Frame});
}

AccessibleTable::~AccessibleTable() {
    for (auto member = members().begin(); member != members().end();)
        member = member->table == this ? members().erase(member) : std::next(member);
    for (unsigned id : columnHeaderIds_)
        if (id) QAccessible::deleteAccessibleInterface(id);
}

void AccessibleTable::setCell(int row, int column, Box& box, const QString& place) {
    cells_[static_cast<std::size_t>(row * columns_ + column)] = {&box, place};
    members().insert(&box, {this, Membership::Kind::Cell, row, column});
}

void AccessibleTable::setRowHeader(int row, QWidget& label) {
    rowHeaders_[static_cast<std::size_t>(row)] = &label;
}

void AccessibleTable::setColumnHeader(int column, const QString& header, QWidget* shownAt) {
    unsigned& id = columnHeaderIds_[static_cast<std::size_t>(column)];
    if (id) QAccessible::deleteAccessibleInterface(id);
    id =
        QAccessible::registerAccessibleInterface(new ColumnHeaderInterface(*this, header, shownAt));
}

void AccessibleTable::addCaption(QWidget& label) {
    captions_.push_back(&label);
}

void AccessibleTable::leaveOut(QWidget& widget) {
    members().insert(&widget, {this, Membership::Kind::LeftOut});
}

const AccessibleTable::Cell& AccessibleTable::cell(int row, int column) const {
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

QWidget* AccessibleTable::rowHeader(int row) const {
    return rowHeaders_[static_cast<std::size_t>(row)];
}

QAccessibleInterface* AccessibleTable::columnHeader(int column) const {
    const unsigned id = columnHeaderIds_[static_cast<std::size_t>(column)];
    return id ? QAccessible::accessibleInterface(id) : nullptr;
}

QString AccessibleTable::columnHeaderText(int column) const {
    QAccessibleInterface* header = columnHeader(column);
    return header ? header->text(QAccessible::Name) : QString();
}

void announceCurrentEntry(QComboBox& comboBox) {
    if (!comboBox.view()->isVisible()) return;
    const int row = comboBox.findText(comboBox.currentText(), Qt::MatchExactly);
    if (row < 0) return;
    QAbstractItemView* list = comboBox.view();
    const QModelIndex entry = list->model()->index(row, comboBox.modelColumn(), list->rootIndex());
    // The list's current entry only, as the arrow keys would move it: the box's text stays
    // until an entry is chosen. Qt does as much only where the box's text was picked from the
    // list, not where it was set or typed.
    list->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    list->scrollTo(entry);
    QAccessibleEvent focus(list, QAccessible::Focus);
    focus.setChild(row);
    QAccessible::updateAccessibility(&focus);
}

}  // namespace toolkit
