#pragma once

#include "gui2/modina2_export.h"

#include "platform/value.h"

namespace zpv::modina2 {

// The search and load statements of one entity kind; every line ends with CR LF. Null texts
// for a letter that is not a kind.
struct EntityKindTexts
{
    QString querySearch;
    QString queryReturn;
};

// Compared exactly: "p" is no kind, "P" the partners.
MODINA2_EXPORT bool isEntityKind(const QString &letter);
MODINA2_EXPORT EntityKindTexts entityKindTexts(const QString &letter);
// A blank or missing letter stands for "N".
MODINA2_EXPORT QString normalizeEntityKind(const Value &letter);

// A selector value split into an optional kind letter and the look-up key.
struct EntityValue
{
    QString kind; // empty: the kind stays
    QString key;  // "ID:" and the code
};
// "P:ID:042" and "P:042" give kind "P" and key "ID:042"; "ID:042" and "042" keep the kind.
MODINA2_EXPORT EntityValue splitEntityValue(const QString &value);

// "ID:" put in front of a text that does not begin with it, then trimmed.
MODINA2_EXPORT QString lookupKey(const QString &value);

// The label of a found row from its {name, value} pairs: "<only>", or "<second>, third, ...".
MODINA2_EXPORT QString lookupCaption(const Value &pairs);

} // namespace zpv::modina2
