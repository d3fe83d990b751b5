// The two operations the load routine uses on a box: append an entry, set the edit text.
#pragma once

#include <QString>
#include <QWidget>
#include <string_view>

#include "errors.h"
#include "form.h"

namespace toolkit {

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

}  // namespace toolkit
