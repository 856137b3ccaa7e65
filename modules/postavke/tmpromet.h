#pragma once

class QWidget;

namespace zpv::sifarnik {
class CodebookWindow;
}

namespace zpv::postavke {

// The sales-place groups of the firm current when the window is made, "Mesta Prometa - Grupe"
// (class TMPromet).
sifarnik::CodebookWindow *makeMPromet(QWidget *owner);

} // namespace zpv::postavke
