// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// What a screen reader is told of a frame that holds a table of boxes. The frame is a table
// whose cells are its boxes, each named by its place (its row's header and its column's), its
// text its value; row and column headers say what a row and a column are. The rest the frame
// shows (grid lines, indicators, letters, group captions) is left out of the accessible tree: a
// box's place already says all of it. A box is one accessible object, its combo box; the box
// widget around it is not a second one. The same interfaces serve every platform's bridge.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

class QComboBox;
class QAccessibleInterface;

namespace toolkit {

class Box;

// Puts the interfaces of this file in place of Qt's own: before the first widget of a table is
// made, which a screen reader may reach for at once.
void installTableInterfaces();

// Made with its frame, before anything in it; told of the rest as it is made.
class AccessibleTable {
  public:
    AccessibleTable(QWidget& frame, const QString& caption, int rows, int columns);
    ~AccessibleTable();
    AccessibleTable(const AccessibleTable&) = delete;
    AccessibleTable& operator=(const AccessibleTable&) = delete;

    // place: what the box is called, its row's header and its column's.
    void setCell(int row, int column, Box& box, const QString& place);
    void setRowHeader(int row, QWidget& label);
    // shownAt: the caption under which the header stands on screen.
    void setColumnHeader(int column, const QString& header, QWidget* shownAt);
    // A caption of its own among the table's children (the header of the row headers).
    void addCaption(QWidget& label);
    // Shown by the frame but no object of its own for a screen reader.
    void leaveOut(QWidget& widget);

    // Read by the accessible interfaces.
    QWidget& frame() const { return frame_; }
    const QString& caption() const { return caption_; }
    int rows() const { return rows_; }
    int columns() const { return columns_; }
    struct Cell {
        Box* box = nullptr;
        QString place;
    };
    const Cell& cell(int row, int column) const;
    QWidget* rowHeader(int row) const;
    QAccessibleInterface* columnHeader(int column) const;
    const std::vector<QWidget*>& captions() const { return captions_; }
    QString columnHeaderText(int column) const;

  private:
    QWidget& frame_;
    QString caption_;
    int rows_, columns_;
    std::vector<Cell> cells_;
    std::vector<QWidget*> rowHeaders_;
    // Column headers are objects of their own, with no widget: several columns may stand
    // under one caption ("状态1" over its R, G and B).
    std::vector<unsigned> columnHeaderIds_;
    std::vector<QWidget*> captions_;
};

// Called once a box's list is open: tells a screen reader which entry the box holds, as the
// list's current entry, where the list has it.
void announceCurrentEntry(QComboBox& comboBox);

}  // namespace toolkit
