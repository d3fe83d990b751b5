// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "toolkit/choice_box.h"

#include <QApplication>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>
#include <QWheelEvent>
#include <limits>

#include "toolkit/accessibility.h"

namespace toolkit {

EntryTexts EntryTexts::shared_;

std::uint32_t EntryTexts::idOfOther(const QString& text) {
    // The load routine hands the same text to every row in turn. Held here as well, that text
    // cannot change (a writer would get a copy of its own), so its place says it is the same.
    // A text over a caller's raw buffer is never held: the caller may reuse the buffer for its
    // next text (QString::fromRawData), so it is compared by its characters.
    for (std::size_t i = 0; i < kHeld; ++i) {
        const Held& held = held_[i];
        if (text.constData() == held.text.constData() && text.size() == held.text.size() &&
            text.data_ptr().isSharedWith(held.text.data_ptr()) && !held.text.isNull()) {
            lastHeld_ = i;
            return held.id;
        }
    }
    if (!texts_.isEmpty() && text == texts_.at(lastId_)) return lastId_;
    return idOfNew(text);
}

std::uint32_t EntryTexts::idOfNew(const QString& text) {
    auto found = ids_.constFind(text);
    if (found == ids_.constEnd()) {
        // A copy of its own: a text over a caller's raw buffer would change under the table.
        const QString owned(text.constData(), text.size());
        found = ids_.insert(owned, static_cast<std::uint32_t>(texts_.size()));
        texts_.append(owned);
    }
    lastId_ = *found;
    if (text.data_ptr().isMutable()) {
        lastHeld_ = nextHeld_;
        held_[nextHeld_] = {text, lastId_};
        nextHeld_ = (nextHeld_ + 1) % kHeld;
    }
    return lastId_;
}

namespace {

// The lists begun most recently: an empty list that takes the first id of one of them shares
// its ids. A load routine begins the lists of a few columns in turn, row after row.
constexpr std::size_t kRecentLists = 8;
std::array<std::shared_ptr<EntryIds>, kRecentLists> recentLists;
std::size_t nextRecentList = 0;

}  // namespace

void EntryList::appendElsewhere(std::uint32_t id) {
    if (!ids_) {
        for (const std::shared_ptr<EntryIds>& recent : recentLists)
            if (recent && !recent->empty() && recent->front() == id) {
                ids_ = recent;
                size_ = 1;
                return;
            }
        ids_ = std::make_shared<EntryIds>(1, id);
        size_ = 1;
        recentLists[nextRecentList] = ids_;
        nextRecentList = (nextRecentList + 1) % kRecentLists;
        return;
    }
    // This list takes a turn of its own here: its ids so far, and the new one, are its own.
    auto own = std::make_shared<EntryIds>(ids_->begin(), ids_->begin() + std::ptrdiff_t(size_));
    own->push_back(id);
    ids_ = std::move(own);
    ++size_;
}

EntryIds EntryList::ids() const {
    if (!ids_) return {};
    return EntryIds(ids_->begin(), ids_->begin() + std::ptrdiff_t(size_));
}

EntryIds EntryList::take() {
    EntryIds taken = ids();
    ids_.reset();
    size_ = 0;
    return taken;
}

int ChoiceListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant ChoiceListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= entries_.size()) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    return EntryTexts::shared().text(entries_[static_cast<std::size_t>(index.row())]);
}

Qt::ItemFlags ChoiceListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

void ChoiceListModel::append(const QString& text, bool observed) {
    append(EntryTexts::shared().idOf(text), observed);
}

void ChoiceListModel::append(std::uint32_t id, bool observed) {
    if (!observed) {
        entries_.push_back(id);
        return;
    }
    const int row = static_cast<int>(entries_.size());
    beginInsertRows({}, row, row);
    entries_.push_back(id);
    endInsertRows();
}

int ChoiceListModel::insertionListeners() const {
    return receivers(SIGNAL(rowsInserted(QModelIndex, int, int)));
}

ChoiceBox::ChoiceBox(QWidget* parent, EntryIds entries, const QString& text)
    : QComboBox(parent), model_(new ChoiceListModel(this)) {
    setModel(model_);
    setUpEditField();
    // Given to the model only now that it is in place: a model set with entries in it would
    // have its first entry selected.
    for (std::uint32_t id : entries) model_->append(id, false);
    setEditText(text);
    ownListeners_ = model_->insertionListeners();
}

ChoiceBox::ChoiceBox(QWidget* parent, LookOnly, const QString& text) : QComboBox(parent) {
    setUpEditField();
    setEditText(text);
}

void ChoiceBox::setUpEditField() {
    // The wheel does not take the focus: a turn in passing must not pick a box to step.
    setFocusPolicy(Qt::StrongFocus);
    // setLineEdit makes a QCompleter of its own for a line edit that has none, only for it to
    // be removed below; one placeholder shared by all boxes spares making 272 of them. It goes
    // with the application it belongs to; a later application gets one of its own.
    static QPointer<QCompleter> placeholder;
    if (!placeholder) placeholder = new QCompleter(qApp);
    auto* edit = new QLineEdit;
    // Any text typed or pasted stays whole: no cut at QLineEdit's default of 32,767 characters.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setCompleter(placeholder);
    setLineEdit(edit);
    // Typed text stays exactly as typed: no inline completion from the list, and Enter never
    // adds the typed text to the list.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
}

bool ChoiceBox::listHasView() const {
    return model_ && model_->insertionListeners() > ownListeners_;
}

// An append leaves the edit text as it is. Until the box's list has a view nothing needs to
// hear of it; once it has one, the view is told, and QComboBox's habit of selecting the first
// entry of a list that was empty is undone.
void ChoiceBox::appendEntry(const QString& text) {
    if (!model_) return;  // a combo box only to be looked at has no list
    const bool observed = listHasView();
    if (!observed || count() > 0) {
        model_->append(text, observed);
        return;
    }
    const QString shown = lineEdit()->text();
    const int selected = currentIndex();
    model_->append(text, true);
    if (currentIndex() != selected) setCurrentIndex(selected);
    if (lineEdit()->text() != shown) lineEdit()->setText(shown);
}

void ChoiceBox::setEditText(const QString& text) {
    // Emptying the edit field also unselects the entry; a box already clear is left alone.
    if (text.isEmpty() && currentIndex() != -1) setCurrentIndex(-1);
    if (lineEdit()->text() != text) lineEdit()->setText(text);
}

void ChoiceBox::showPopup() {
    QComboBox::showPopup();
    announceCurrentEntry(*this);
}

// The wheel steps through the entries of the box the user is in, and of no other: turned over
// any other box it scrolls the table instead, so that no value changes that nobody chose.
void ChoiceBox::wheelEvent(QWheelEvent* event) {
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

}  // namespace toolkit
