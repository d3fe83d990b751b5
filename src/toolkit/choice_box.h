// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// An editable drop-down box of the settings table: an edit field that keeps whatever is typed,
// over a list that keeps its entries in the order they were appended.
#pragma once

#include <QAbstractListModel>
#include <QComboBox>
#include <QHash>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace toolkit {

// Every distinct entry text, kept once for all boxes: the rows of a column share their lists'
// texts, so a list only needs to name them.
class EntryTexts {
  public:
    // Inline: every append asks for it. Made before main (nothing in it needs the
    // application), so that no call has to ask whether it is made yet.
    static EntryTexts& shared() { return shared_; }
    // Inline, the text of the last call again: every append asks.
    std::uint32_t idOf(const QString& text) {
        const Held& last = held_[lastHeld_];
        if (text.constData() == last.text.constData() && text.size() == last.text.size() &&
            text.data_ptr().isSharedWith(last.text.data_ptr()) && !last.text.isNull())
            return last.id;
        return idOfOther(text);
    }
    const QString& text(std::uint32_t id) const { return texts_.at(id); }

  private:
    // The last few texts asked for, unless they were over a raw buffer: a load routine takes
    // turns with a few texts at a time (a code, then a colour for twelve boxes, then the next
    // row's code).
    struct Held {
        QString text;
        std::uint32_t id = 0;
    };
    static constexpr std::size_t kHeld = 4;

    std::uint32_t idOfOther(const QString& text);
    std::uint32_t idOfNew(const QString& text);

    static EntryTexts shared_;

    QHash<QString, std::uint32_t> ids_;
    QStringList texts_;
    std::array<Held, kHeld> held_{};
    std::size_t nextHeld_ = 0;
    std::size_t lastHeld_ = 0;
    std::uint32_t lastId_ = 0;
};

// A box's list as the ids of its entries' texts, in the order they were appended.
using EntryIds = std::vector<std::uint32_t>;

// The list of a box at rest. A load routine gives many boxes the very same list (every row of a
// column, and the twelve colour columns alike): boxes whose lists begin alike share the ids,
// each list being the first so many of them. Lists only grow, so a list that is the end of the
// shared ids appends to them in place, and one that takes another turn gets ids of its own.
class EntryList {
  public:
    // Inline, the common cases: the next id is the one the shared ids have already, or the list
    // is their end.
    void append(std::uint32_t id) {
        if (ids_) {
            if (size_ < ids_->size() && (*ids_)[size_] == id) {
                ++size_;
                return;
            }
            if (size_ == ids_->size()) {
                ids_->push_back(id);
                ++size_;
                return;
            }
        }
        appendElsewhere(id);
    }
    // The list's ids as a list of their own; the list is left empty.
    EntryIds take();
    EntryIds ids() const;

  private:
    void appendElsewhere(std::uint32_t id);

    std::shared_ptr<EntryIds> ids_;
    std::size_t size_ = 0;
};

// The list behind one box: appended at the end, never sorted.
class ChoiceListModel final : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Appends; only an observed list tells its views.
    void append(const QString& text, bool observed);
    void append(std::uint32_t id, bool observed);

    // How many follow the list's insertions: its box, and any view of it. Asked when needed,
    // not kept up from connectNotify: Qt may call that with the list's own connection lock
    // held (when a listener goes), and asking then would wait on that lock for ever.
    int insertionListeners() const;

  private:
    EntryIds entries_;
};

class ChoiceBox final : public QComboBox {
    Q_OBJECT

  public:
    // A combo box that already has a list and a text, as its box hands them over.
    explicit ChoiceBox(QWidget* parent, EntryIds entries = {}, const QString& text = {});
    // A combo box only to be looked at, for the picture of a box at rest: the same edit field,
    // settings and text as any, but no list of its own (which no picture shows), and it takes
    // no entries.
    struct LookOnly {};
    ChoiceBox(QWidget* parent, LookOnly, const QString& text);

    void appendEntry(const QString& text);
    // The empty text leaves the box blank with no entry selected.
    void setEditText(const QString& text);

    // True once anyone besides the box itself follows its list: the popup's view, which is
    // made on first use and connects to the list as every item view does, or any other view.
    // Until then appends tell nobody.
    bool listHasView() const;

    void showPopup() override;

  protected:
    void wheelEvent(QWheelEvent* event) override;

  private:
    void setUpEditField();

    ChoiceListModel* model_ = nullptr;
    int ownListeners_ = 0;
};

}  // namespace toolkit
