#pragma once

class QWidget;

namespace zpv::sifarnik {
class CodebookWindow;
}

namespace zpv::postavke {

// The work places of the firm current when the window is made, "Radna mesta" (class TRmesta).
sifarnik::CodebookWindow *makeRmesta(QWidget *owner);

} // namespace zpv::postavke
