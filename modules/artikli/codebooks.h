#pragma once

#include "modules/artikli/artikli_export.h"

#include <QString>

class QWidget;

namespace zpv::sifarnik {
class CodebookWindow;
}

namespace zpv::artikli {

enum class Codebook { Org, Grp, Tip };

// The three item codebooks, each a compact codebook window of the registers' kit: the
// organisational groups of a catalogue (TArtikliOrg, its InpParam's Maska and Naziv set before
// Create), item groups (TArtikliGrp) and item types (TArtikliTip). Add and correct through the
// edit dialog, delete after a question and only while nothing uses the row.
ARTIKLI_EXPORT sifarnik::CodebookWindow *makeCodebook(Codebook kind, QWidget *owner);

// The server's proposal for a catalogue's new organisational group (below its 99); empty when
// every code is taken or the question was refused (shown).
ARTIKLI_EXPORT QString proposedGroupCode(const QString &maska);

// Opens a codebook modally over `owner` and returns when the user closes it.
ARTIKLI_EXPORT void runCodebook(Codebook kind, QWidget *owner, const QString &maska = {},
                                const QString &naziv = {});

} // namespace zpv::artikli
