// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The doorplate-settings authors
#include "toolkit/form.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "toolkit/accessibility.h"
#include "toolkit/box.h"
#include "toolkit/caption.h"
#include "toolkit/qt_text.h"
#include "toolkit/table_widgets.h"
#include "toolkit/window_placement.h"

namespace toolkit {
namespace {

QRect pixelRect(Twips left, Twips top, Twips width, Twips height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

QFont fontFor(const FontSpec& spec) {
    if (spec.isWindowDefault()) return QApplication::font();
    QFont font(qstr(spec.family));
    font.setPixelSize(fontPixels(spec.pointSize));
    font.setWeight(QFont::Normal);
    return font;
}

// The pixels a GDI-style line covers along one axis: the start, not the end.
std::pair<int, int> coveredSpan(int from, int to) {
    if (from == to) return {from, 1};
    return from < to ? std::pair{from, to - from} : std::pair{to + 1, from - to};
}

// Members of a control array are named like "Combo3(5)": made in one piece, 561 times.
QString memberName(std::string_view array, int row) {
    std::array<char, 64> name{};
    // Room for the row's digits and the parentheses.
    if (array.size() > name.size() - 16)
        return qstr(array) + QLatin1Char('(') + QString::number(row) + QLatin1Char(')');
    std::copy_n(array.begin(), array.size(), name.begin());
    char* end = name.data() + array.size();
    *end++ = '(';
    end = std::to_chars(end, name.data() + name.size() - 1, row).ptr;
    *end++ = ')';
    return QString::fromUtf8(name.data(), end - name.data());
}

void passive(QWidget* widget) {
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A scroll area takes Qt's pan gesture for its viewport as it is made, and from that moment Qt
// looks for gestures in every event of every widget inside it (about a thousand instructions
// each; the table's widgets have some six thousand events before the first frame): the table's
// scroll area takes the gesture again once the table's frame, always in the first frame, has
// been painted.
class PanAfterFirstFrame final : public QObject {
  public:
    PanAfterFirstFrame(QWidget& painted, QWidget& viewport)
        : QObject(&viewport), painted_(painted) {
        viewport.ungrabGesture(Qt::PanGesture);
        painted.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        painted_.removeEventFilter(this);
        // Queued: after the frame now being painted has gone to the screen.
        QMetaObject::invokeMethod(
            this,
            [this] {
                static_cast<QWidget*>(parent())->grabGesture(Qt::PanGesture);
                deleteLater();
            },
            Qt::QueuedConnection);
        return false;
    }

  private:
    QWidget& painted_;
};

FontOpeningHooks fontOpeningHooks;

}  // namespace

void setFontOpeningHooks(FontOpeningHooks hooks) {
    fontOpeningHooks = hooks;
}

QObject& ControlArray::member(int row) const {
    if (row < 0 || row >= size())
        throw RuntimeError(
            QStringLiteral("Control array element %1 of %2 does not exist").arg(row).arg(name_));
    return *members_[static_cast<std::size_t>(row)];
}

void ControlArray::notABox(int row) const {
    const QObject& control = member(row);
    throw RuntimeError(QStringLiteral("%1 is not a box").arg(control.objectName()));
}

// Screen readers read the widgets themselves: once one is listening, every box has its combo
// box. A combo box's edit field lays its text out in the box's font as it is made, and nothing
// opens a font before the window is shown: a screen reader that starts to listen before then
// finds the combo boxes made as the window is shown.
class Form::AccessibilityWatch final : public QAccessible::ActivationObserver {
  public:
    explicit AccessibilityWatch(Form& form) : form_(form) {
        QAccessible::installActivationObserver(this);
    }
    ~AccessibilityWatch() override { QAccessible::removeActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override {
        listening_ = active;
        if (active && form_.shown_) form_.makeComboBoxes();
    }
    bool listening() const { return listening_ || QAccessible::isActive(); }

  private:
    Form& form_;
    bool listening_ = false;
};

Form::Form(const FormDescription& description)
    : look_(std::make_unique<BoxLook>()),
      captionTexts_(std::make_unique<CaptionTexts>()),
      window_(std::make_unique<QWidget>()) {
    // The window is built for the screen it is about to be shown on, the one Qt would take for
    // it now: told so, every widget made for it finds that screen at once as it resolves its
    // font for it, twice before the window is shown. Untold, each asks which screen holds the
    // centre of a window not yet placed (some 900 instructions a time, 1 M in all). The window
    // is placed and made on this screen before any event could take the screen away.
    window_->setScreen(window_->screen());
    window_->setObjectName(qstr(description.window.name));
    window_->setWindowTitle(qstr(description.window.caption));

    auto* scroller = new QScrollArea(window_.get());
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    client_ = new QWidget;
    client_->setFixedSize(toPixels(description.window.clientWidth),
                          toPixels(description.window.clientHeight));
    scroller->setWidget(client_);
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);
    window_->setMaximumSize(client_->size());

    installTableInterfaces();
    buildFrame(description.frame);
    new PanAfterFirstFrame(*frame_, *scroller->viewport());
    if (!description.table.columns.empty())
        accessibleTable_ = std::make_unique<AccessibleTable>(
            *frame_, qstr(description.frame.caption), static_cast<int>(description.table.rowCount),
            static_cast<int>(description.table.columns.size()));
    for (auto lines : description.lines)
        for (const LineSpec& line : lines) buildLine(line);
    for (auto controls : description.controls)
        for (const ControlSpec& control : controls) buildControl(control);
    new LetterLayer(*frame_);

    describeTable(description);
    std::stable_sort(focusOrder_.begin(), focusOrder_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focusOrder_.size(); ++i)
        QWidget::setTabOrder(focusOrder_[i - 1].second, focusOrder_[i].second);
    if (!focusOrder_.empty()) focusOrder_.front().second->setFocus();
    accessibilityWatch_ = std::make_unique<AccessibilityWatch>(*this);
}

Form::~Form() = default;

void Form::makeComboBoxes() {
    for (Box* box : boxes_) box->comboBox();
}

void Form::describeTable(const FormDescription& description) {
    if (!accessibleTable_) return;
    const TableSpec& spec = description.table;
    const ControlArray& rowHeaders = array(spec.rowHeaders);
    AccessibleTable& table = *accessibleTable_;
    std::vector<const QWidget*> told;  // sorted once all are in
    for (int row = 0; row < std::min(rowHeaders.size(), table.rows()); ++row) {
        auto* header = qobject_cast<QWidget*>(&rowHeaders.member(row));
        if (!header) continue;
        table.setRowHeader(row, *header);
        told.push_back(header);
    }
    for (std::size_t column = 0; column < spec.columns.size(); ++column) {
        const TableColumnSpec& header = spec.columns[column];
        table.setColumnHeader(
            static_cast<int>(column), qstr(header.header),
            header.shownAt.empty() ? nullptr : qobject_cast<QWidget*>(&control(header.shownAt)));
    }
    if (!spec.cornerCaption.empty())
        if (auto* corner = qobject_cast<QWidget*>(&control(spec.cornerCaption))) {
            table.addCaption(*corner);
            told.push_back(corner);
        }
    for (auto controls : description.controls)
        for (const ControlSpec& control : controls) {
            if (control.kind != Kind::Box || control.row == kNoRow) continue;
            const auto column = std::find_if(
                spec.columns.begin(), spec.columns.end(),
                [&](const TableColumnSpec& c) { return c.header == control.accessibleColumn; });
            if (column == spec.columns.end()) continue;
            Box& cell = box(control.name, control.row);
            table.setCell(control.row, static_cast<int>(column - spec.columns.begin()), cell,
                          cell.accessibleName());
            told.push_back(&cell);
        }
    std::sort(told.begin(), told.end());
    for (QWidget* shown : frame_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!std::binary_search(told.begin(), told.end(), shown)) table.leaveOut(*shown);
}

void Form::buildFrame(const FrameSpec& spec) {
    auto* frame = new TableFrame(qstr(spec.caption), client_);
    frame->setObjectName(qstr(spec.name));
    frame->setFocusPolicy(Qt::NoFocus);
    frame->setGeometry(pixelRect(spec.left, spec.top, spec.width, spec.height));
    frame_ = frame;
    singles_.emplace_back(spec.name, frame);
}

void Form::buildLine(const LineSpec& spec) {
    const auto [x, width] = coveredSpan(toPixels(spec.x1), toPixels(spec.x2));
    const auto [y, height] = coveredSpan(toPixels(spec.y1), toPixels(spec.y2));
    auto* line = new GridLine(QRect(x, y, width, height), frame_);
    line->setObjectName(qstr(spec.name));
    singles_.emplace_back(spec.name, line);
}

void Form::buildControl(const ControlSpec& spec) {
    const QRect place = pixelRect(spec.left, spec.top, spec.width, spec.height);
    QWidget* widget = nullptr;
    Box* box = nullptr;
    switch (spec.kind) {
        case Kind::Label: {
            auto* label = new Caption(qstr(spec.text), frame_, *captionTexts_);
            passive(label);
            widget = label;
            break;
        }
        case Kind::Box: {
            box = new Box(frame_, *look_);
            box->setEditText(qstr(spec.text));
            boxes_.push_back(box);
            widget = box;
            break;
        }
        case Kind::Letter: {
            // Drawn in the frame's letter layer: a place, a text, a font and a name.
            const QFont& font = spec.font.isWindowDefault() ? frame_->font() : fontOf(spec.font);
            return addPainted(
                spec,
                new Letter(place, font, captionTexts_->laidOut(qstr(spec.text), font), frame_));
        }
        case Kind::Shape:
            // Drawn by the frame: a place and a name.
            return addPainted(spec, new StateIndicator(place, frame_));
    }
    widget->setObjectName(spec.row == kNoRow ? qstr(spec.name) : memberName(spec.name, spec.row));
    // The window's own font comes by inheritance; the table's few fonts are made once, so that
    // their controls share one.
    if (!spec.font.isWindowDefault()) widget->setFont(fontOf(spec.font));
    widget->setGeometry(place);
    if (spec.tabIndex != kNoFocus) focusOrder_.emplace_back(spec.tabIndex, widget);
    if (!spec.accessibleRow.empty()) {
        std::string spoken;
        spoken.reserve(spec.accessibleRow.size() + 1 + spec.accessibleColumn.size());
        spoken.append(spec.accessibleRow).append(1, ' ').append(spec.accessibleColumn);
        widget->setAccessibleName(qstr(spoken));
    }

    if (spec.row == kNoRow) {
        singles_.emplace_back(spec.name, widget);
        return;
    }
    addMember(spec, widget, box);
}

void Form::addPainted(const ControlSpec& spec, QObject* control) {
    if (spec.row == kNoRow) {
        control->setObjectName(qstr(spec.name));
        singles_.emplace_back(spec.name, control);
    } else {
        control->setObjectName(memberName(spec.name, spec.row));
        addMember(spec, control, nullptr);
    }
}

void Form::addMember(const ControlSpec& spec, QObject* control, Box* box) {
    ControlArray& array = arrayFor(spec.name);
    const auto row = static_cast<std::size_t>(spec.row);
    if (array.members_.size() <= row) {
        array.members_.resize(row + 1, nullptr);
        array.boxes_.resize(row + 1, nullptr);
    }
    array.members_[row] = control;
    array.boxes_[row] = box;
}

// Opening a font size reads the font's tables, for UMing its whole embedded-bitmap table, half
// a megabyte, into a temporary: opened here, before the window is shown, rather than at the
// first paint with the window's backing store in memory, the peak is lower. The fonts stay open
// in Qt's font cache for the widgets that use them.
void Form::openFonts() {
    if (fontOpeningHooks.before) fontOpeningHooks.before();
    QFontMetrics(QApplication::font()).ascent();
    for (const auto& [spec, font] : fonts_) QFontMetrics(font).ascent();
    if (fontOpeningHooks.after) fontOpeningHooks.after();
}

const QFont& Form::fontOf(const FontSpec& spec) {
    for (const auto& [made, font] : fonts_)
        if (made.family == spec.family && made.pointSize == spec.pointSize) return font;
    fonts_.emplace_back(spec, fontFor(spec));
    return fonts_.back().second;
}

ControlArray& Form::arrayFor(std::string_view name) {
    if (auto found = arrayIndex_.find(name); found != arrayIndex_.end())
        return arrays_[found->second];
    arrayIndex_.emplace(name, arrays_.size());
    arrays_.emplace_back();
    arrays_.back().name_ = qstr(name);
    arrays_.back().key_ = name;
    return arrays_.back();
}

QObject& Form::control(std::string_view name) const {
    for (const auto& [controlName, found] : singles_)
        if (controlName == name) return *found;
    throw RuntimeError(QStringLiteral("Control %1 does not exist").arg(qstr(name)));
}

const ControlArray& Form::array(std::string_view name) const {
    const auto index = arrayIndex_.find(name);
    if (index == arrayIndex_.end())
        throw RuntimeError(QStringLiteral("Control array %1 does not exist").arg(qstr(name)));
    return arrays_[index->second];
}

QObject& Form::member(std::string_view arrayName, int row) const {
    return array(arrayName).member(row);
}

Box& Form::box(std::string_view arrayName, int row) const {
    return array(arrayName).box(row);
}

void Form::show() {
    openFonts();
    shown_ = true;
    if (accessibilityWatch_->listening()) makeComboBoxes();
    showPlaced(window_.get(), client_->size());
}

}  // namespace toolkit
