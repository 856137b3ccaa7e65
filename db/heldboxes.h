#pragma once

#include "db/postgresql_export.h"

#include <QStringList>

namespace zpv {

// The database's error boxes of this thread (`TPostGre::showError`, so `showFailure` and the
// script-facing `PG*` functions) kept instead of shown while it lives: a caller that says a
// refusal in its own box, with the server's words, says it once and shows what it does not say
// (`showHeld`). Scopes nest; the innermost keeps.
class POSTGRESQL_EXPORT HeldErrorBoxes
{
public:
    HeldErrorBoxes();
    ~HeldErrorBoxes();
    HeldErrorBoxes(const HeldErrorBoxes &) = delete;
    HeldErrorBoxes &operator=(const HeldErrorBoxes &) = delete;

    // The kept texts, forgotten here.
    QStringList take();
    // Shows the kept texts as they would have been shown, and forgets them.
    void showHeld();

private:
    friend class TPostGre;
    QStringList m_texts;
    HeldErrorBoxes *m_outer;
};

} // namespace zpv
