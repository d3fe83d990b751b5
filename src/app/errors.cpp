/*
 * Carries a Status's error text into a RuntimeError, as UTF-8.
 */
#include "errors.h"

namespace toolkit {

void raiseOnFailure(const Status& status) {
    if (!status.ok()) throw RuntimeError(status.error.toStdString());
}

}  // namespace toolkit
