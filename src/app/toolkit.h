// The thin layer over Qt, whole: the window described as data, the form built from it, its
// boxes, the box operations, the errors and the run loop.
#pragma once

#include "box.h"
#include "box_operations.h"
#include "errors.h"
#include "form.h"
#include "form_description.h"
#include "run_loop.h"
