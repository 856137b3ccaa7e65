#pragma once

#include "gui/modina_export.h"

#include <QString>

class QWidget;

namespace zpv::gui {

// The boxes a window shows, one helper for each kind of message. Every box runs through the
// modal service, so a test answers it; the owner, when given, is the window the box stands over.
//
// - An error, with the server's (or the loader's, the device's) own words: `showFailure`
//   (db/shownquery.h), "Greška" over the action's sentence and the words; given only a text,
//   it shows that text. Written to the event log.
// - A warning: what was asked cannot be done as it stands (a field left empty, a rule the entry
//   breaks, a row that is gone); the user corrects it and goes on. `warning`, written to the
//   event log too.
// - Information: something was done, found or not found; nothing is wrong. `inform`.
// - A question before an act: `ask`, "Ne" and "Da", true only for "Da". A question with buttons
//   of its own is `alertBox` (gui/talert.h), which answers the number of the button.
// - The program's "Upitnik" question (leave the program, post or re-post a document, change a
//   connection; the script function MYMSGALERT): `ask(text, YesFirst)`, the question icon, "Da"
//   before "Ne", ";" breaks lines. Users answer it by that order, so it keeps it; closed, it
//   answers "Ne".
//
// The script functions MYMSGBOX and ALERTBOX keep their own forms (gui/talert.h).

MODINA_EXPORT void warning(const QString &text, const QString &title = QStringLiteral("Paznja"),
                           QWidget *owner = nullptr);
MODINA_EXPORT void inform(const QString &text, const QString &title = QStringLiteral("Obaveštenje"),
                          QWidget *owner = nullptr);
MODINA_EXPORT bool ask(const QString &text, const QString &title = QStringLiteral("Paznja"),
                       QWidget *owner = nullptr);

struct YesFirstForm
{
};
inline constexpr YesFirstForm YesFirst{};
MODINA_EXPORT bool ask(const QString &text, YesFirstForm, QWidget *owner = nullptr);

} // namespace zpv::gui
