#pragma once

#include "modules/interpreter/interpreter_export.h"

#include <QStringList>

namespace zpv::interpreter {

// Splits a text at a separator. Splitting stops once the rest holds only blanks (space, TAB,
// CR, LF), so a trailing separator adds nothing; an empty part between two separators is kept.
INTERPRETER_EXPORT QStringList lineParse(const QString &text, const QString &separator);

// Turns the sectioned form of a report script ($declare$, do case, counted for, local ...)
// into plain statements, one per line, each line followed by CR LF. Lines keep their numbers;
// only joined continuation lines and the release lines added at the end change the count.
INTERPRETER_EXPORT QString progPrepare(const QString &script);

// "for v := a to b [step s]" as the three-part loaded form "for v := a;v <=b;v :=v +1".
// A line without ":=" or " to " is returned as it is (loading then reports it).
INTERPRETER_EXPORT QString progCmdFor(const QString &line);

} // namespace zpv::interpreter
