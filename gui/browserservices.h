#pragma once

#include "gui/modina_export.h"

#include <QString>

class QFileDialog;
class QWidget;

namespace zpv::gui {

// Runs a file dialog through the modal service: the file chosen (a test's answer is the
// request's payload), empty when cancelled. The working folder is kept as it was.
MODINA_EXPORT QString runFileDialog(QFileDialog &dialog);

} // namespace zpv::gui
