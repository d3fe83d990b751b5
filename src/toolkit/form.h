// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
// The built window: the description becomes widgets here, and controls are found by name and
// row.
#pragma once

#include <QFont>
#include <QWidget>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "toolkit/errors.h"
#include "toolkit/form_description.h"

namespace toolkit {

class Form;
class Box;
class BoxLook;
class AccessibleTable;
class CaptionTexts;

// A named set of like controls, one per function row.
class ControlArray {
  public:
    QString name() const { return name_; }
    int size() const { return static_cast<int>(members_.size()); }
    // Raises a run-time error when the row is out of range. Most members are widgets; a state
    // indicator and a letter are drawn by their frame.
    QObject& member(int row) const;
    // A member that must be a box; raises a run-time error when it is not one. Inline: the load
    // routine asks for a box some hundred thousand times.
    Box& box(int row) const {
        const auto index = static_cast<std::size_t>(row);
        if (index < boxes_.size() && boxes_[index]) return *boxes_[index];
        notABox(row);
    }
    // The name as the description spells it.
    std::string_view key() const { return key_; }

  private:
    friend class Form;
    // Raises the run-time error of a row out of range or of a member that is no box.
    [[noreturn]] void notABox(int row) const;

    QString name_;
    std::string_view key_;
    std::vector<QObject*> members_;
    // The members that are boxes, by row, and null where a member is none.
    std::vector<Box*> boxes_;
};

// What the platform does just before and just after a window opens its fonts, as it is first
// shown (its allocator set for the font tables read meanwhile); nothing unless it says.
struct FontOpeningHooks {
    void (*before)() = nullptr;
    void (*after)() = nullptr;
};
void setFontOpeningHooks(FontOpeningHooks hooks);

// The built window: owns every control; finds them by name.
class Form {
  public:
    explicit Form(const FormDescription& description);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    QWidget* window() const { return window_.get(); }
    QWidget* clientArea() const { return client_; }

    // Each lookup raises a run-time error when there is no such control.
    // A control that is not a member of an array (Frame1, Label1, Line9...): a widget, or a
    // grid line that its frame draws.
    QObject& control(std::string_view name) const;
    // A control array by name (Combo1, Label2, Shape3...).
    const ControlArray& array(std::string_view name) const;
    // Both lookups at once: one member of a named array.
    QObject& member(std::string_view arrayName, int row) const;
    // A member that must be a box.
    Box& box(std::string_view arrayName, int row) const;

    // Opens the window's fonts, fits the window to the screen, centres it and shows it. Until
    // then nothing in the window opens a font.
    void show();

    // Gives every box its combo box now, as a screen reader needs them.
    void makeComboBoxes();

  private:
    class AccessibilityWatch;

    void buildFrame(const FrameSpec& spec);
    void buildControl(const ControlSpec& spec);
    // A member of the control array the description names, at its row.
    void addMember(const ControlSpec& spec, QObject* control, Box* box);
    // A control its frame draws, by its name or as a member.
    void addPainted(const ControlSpec& spec, QObject* control);
    void buildLine(const LineSpec& spec);
    void describeTable(const FormDescription& description);
    ControlArray& arrayFor(std::string_view name);
    const QFont& fontOf(const FontSpec& spec);
    void openFonts();

    // Outlive the window: its boxes and captions paint with them.
    std::unique_ptr<BoxLook> look_;
    std::unique_ptr<CaptionTexts> captionTexts_;
    std::unique_ptr<AccessibilityWatch> accessibilityWatch_;
    bool shown_ = false;  // and its fonts open
    // Outlives the window: its widgets' accessible interfaces read it.
    std::unique_ptr<AccessibleTable> accessibleTable_;
    std::unique_ptr<QWidget> window_;
    QWidget* client_ = nullptr;
    QWidget* frame_ = nullptr;
    // Keyed, as arrayIndex_ is, by the description's own names, which outlive the form.
    std::vector<std::pair<std::string_view, QObject*>> singles_;
    std::vector<ControlArray> arrays_;
    std::unordered_map<std::string_view, std::size_t> arrayIndex_;
    std::vector<Box*> boxes_;
    std::vector<std::pair<int, QWidget*>> focusOrder_;
    std::deque<std::pair<FontSpec, QFont>> fonts_;
};

}  // namespace toolkit
