// The thin layer over Qt: the window described as data becomes widgets here, controls are
// found by name and row, and the two box operations report success or failure.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace toolkit {

// Every position and size of the window description is in twips (1/1440 inch).
using Twips = int;

// The one place where twips become pixels: 15 twips a pixel at 96 dpi, rounded to the nearest
// pixel. Qt's high-DPI scaling takes it from there on denser screens.
constexpr int toPixels(Twips twips) {
    return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15);
}

inline constexpr int kNoRow = -1;
inline constexpr int kNoFocus = -1;

enum class Kind { Label, Box, Shape };

// The fonts of the window: the window's default, or "宋体" at one of two sizes.
enum class Font { WindowDefault, Song10_5, Song12 };

// One control: a label, a box or a state indicator, placed in frame coordinates.
struct ControlSpec {
    Kind kind;
    std::string_view name;  // a control array's name when row != kNoRow
    int row;
    Twips left, top, width, height;
    std::string_view text;  // caption of a label, initial text of a box
    Font font;
    int tabIndex;  // position in the focus order, or kNoFocus
    // What a screen reader says of the control: its row's caption and its column.
    std::string_view accessibleRow{};
    std::string_view accessibleColumn{};
};

// A straight line in the default pen, from (x1, y1) to (x2, y2). Like a GDI line, the start
// point is drawn and the end point is not.
struct LineSpec {
    std::string_view name;
    Twips x1, y1, x2, y2;
};

struct WindowSpec {
    std::string_view name;
    std::string_view caption;
    Twips clientWidth, clientHeight;
};

struct FrameSpec {
    std::string_view name;
    std::string_view caption;
    Twips left, top, width, height;
};

struct FormDescription {
    WindowSpec window;
    FrameSpec frame;
    std::vector<std::span<const ControlSpec>> controls;
    std::vector<std::span<const LineSpec>> lines;
};

// A failed control operation: the program does not handle it; the layer reports it to the
// user and ends the program.
class RuntimeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The outcome of a lookup or a box operation: empty error text means success.
struct Status {
    QString error;
    bool ok() const { return error.isEmpty(); }
    static Status success() { return {}; }
};

// Turns a reported failure into a run-time error.
void raiseOnFailure(const Status& status);

class Form;
class BoxLook;

// A named set of like controls, one per function row.
class ControlArray {
  public:
    QString name() const { return name_; }
    int size() const { return static_cast<int>(members_.size()); }
    // Reports failure when the row is out of range.
    Status member(int row, QWidget** control) const;

  private:
    friend class Form;
    QString name_;
    std::vector<QWidget*> members_;
};

// The built window: owns every control; finds them by name.
class Form {
  public:
    explicit Form(const FormDescription& description);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    QWidget* window() const { return window_.get(); }
    QWidget* clientArea() const { return client_; }

    // A control that is not a member of an array (Frame1, Label1, Line9...).
    Status control(std::string_view name, QWidget** found) const;
    // A control array by name (Combo1, Label2, Shape3...).
    Status array(std::string_view name, const ControlArray** found) const;
    // Both lookups at once: one member of a named array.
    Status member(std::string_view arrayName, int row, QWidget** found) const;

    // Fits the window to the screen, centres it and shows it.
    void show();

    // Makes every box that is still a stand-in real, as a screen reader needs them.
    void realizeBoxes();

  private:
    class AccessibilityWatch;

    void buildFrame(const FrameSpec& spec);
    void buildControl(const ControlSpec& spec);
    void buildLine(const LineSpec& spec);
    ControlArray& arrayFor(std::string_view name);

    // Outlives the window: its stand-ins paint with it.
    std::unique_ptr<BoxLook> look_;
    std::unique_ptr<AccessibilityWatch> accessibilityWatch_;
    std::unique_ptr<QWidget> window_;
    QWidget* client_ = nullptr;
    QWidget* frame_ = nullptr;
    // Keyed, as arrayIndex_ is, by the description's own names, which outlive the form.
    std::vector<std::pair<std::string_view, QWidget*>> singles_;
    std::vector<ControlArray> arrays_;
    std::unordered_map<std::string_view, std::size_t> arrayIndex_;
    std::vector<std::pair<int, QWidget*>> focusOrder_;
};

// The two box operations. Each reports failure when the control is not a box.
Status appendEntry(QWidget* control, const QString& text);
Status setEditText(QWidget* control, const QString& text);

// The box operations as the load routine uses them: a box named by its array and row.
class BoxOperations {
  public:
    virtual ~BoxOperations() = default;
    virtual Status appendEntry(std::string_view array, int row, const QString& text) = 0;
    virtual Status setEditText(std::string_view array, int row, const QString& text) = 0;
};

// BoxOperations on the boxes of a built form.
class FormBoxes final : public BoxOperations {
  public:
    explicit FormBoxes(const Form& form) : form_(form) {}
    Status appendEntry(std::string_view array, int row, const QString& text) override;
    Status setEditText(std::string_view array, int row, const QString& text) override;

  private:
    const Form& form_;
};

using LoadHandler = std::function<void(Form&)>;
using ErrorReporter = std::function<void(const QString&)>;

// Reports a run-time error: the same line on stderr and in a message box.
void reportToUser(const QString& error);

// Font substitutions and application identity; call once after QApplication exists.
void prepareApplication();

// Builds the window, raises its load event once, shows it and runs the event loop. A run-time
// error before the window is shown is reported and ends the run with exit status 2.
int run(const FormDescription& description, const LoadHandler& onLoad,
        const ErrorReporter& report = reportToUser);

inline constexpr int kRuntimeErrorExitStatus = 2;

}  // namespace toolkit
