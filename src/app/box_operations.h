// The two operations the load routine uses on a box: append an entry, set the edit text.
#pragma once

#include <QString>
#include <string_view>

#include "form.h"

namespace toolkit {

// The box operations as the load routine uses them: a box named by its array and row. Each
// raises a run-time error when there is no such box.
class BoxOperations {
  public:
    virtual ~BoxOperations() = default;
    virtual void appendEntry(std::string_view array, int row, const QString& text) = 0;
    virtual void setEditText(std::string_view array, int row, const QString& text) = 0;
};

// BoxOperations on the boxes of a built form.
class FormBoxes final : public BoxOperations {
  public:
    explicit FormBoxes(const Form& form) : form_(form) {}
    void appendEntry(std::string_view array, int row, const QString& text) override;
    void setEditText(std::string_view array, int row, const QString& text) override;

  private:
    const Form& form_;
};

}  // namespace toolkit
