// Failed control operations: how they are reported and what they become.
#pragma once

#include <QString>
#include <stdexcept>

namespace toolkit {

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

}  // namespace toolkit
