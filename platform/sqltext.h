#pragma once

#include "platform/value.h"

#include <functional>

// The one place where values become SQL text. Every path that writes a value into a statement
// (TQuery, PGDATA, the numbered placeholders, the row writes, the clipboard query, the schema
// catalogue) goes through these functions, so a value reads the same everywhere:
//
//   NIL, objects, blocks     NULL
//   text                     '...' with quotes doubled; a text with a backslash or NUL is
//                            written E'...' with backslashes doubled, so it reads the same
//                            whatever standard_conforming_strings says
//   number                   plain digits, no exponent; a negative one in parentheses, so
//                            "$A-$B" never becomes a comment; NaN and infinity NULL
//   date                     'yyyy-mm-dd'; the empty date NULL
//   logical                  true / false
//   bytes                    E'\\x<hex>'::bytea
//   array                    array[<elements>]; an empty array '{}' (the server takes it for
//                            any array type, "array[]" it refuses); in a LIKE pattern its
//                            elements stay patterns ("like any($LIST)")
//
// Text filled into a quoted literal of a template gets the quoting of that literal ('...'
// quotes doubled, E'...' and U&'...' also backslashes doubled), and when the literal or value
// stands in the pattern of a LIKE/ILIKE (also built with "||" and wrapping functions) its "%",
// "_" and "\" are escaped with "\" first (the default escape character; a template that names
// another one with ESCAPE does its own). Text filled as code is raw, as the template asked.
// A template's own '...' literals take a backslash as it is only with
// standard_conforming_strings on, which every connection sets.
//
// PostgreSQL text cannot hold NUL: a NUL is written as the escape \000 (as an E'' literal, or
// U&"\0000" in a name), which the server refuses for the whole statement, so a value with a NUL
// never runs cut short or changed; the statement fails with the server's message.
namespace zpv::sql {

// Where inserted text lands in a template.
enum class Place : unsigned char { Code, Literal, EscapeLiteral };
struct Spot
{
    Place place = Place::Code;
    bool pattern = false; // inside the pattern operand of LIKE/ILIKE
};

PLATFORM_EXPORT QString literal(const Value &value, bool trimmed = false, bool pattern = false);
PLATFORM_EXPORT QString textLiteral(QStringView text);
// A quoted name: "..." with inner quotes doubled.
PLATFORM_EXPORT QString identifier(QStringView name);
// A plain SQL name, optionally qualified by one schema name.
PLATFORM_EXPORT bool isPlainIdentifier(QStringView name, bool allowQualified = false);

// A value's plain text as templates insert it raw: numbers without exponent (NaN nothing),
// dates dd.mm.yyyy, logicals true or false, NIL, objects and the empty date as nothing.
PLATFORM_EXPORT QString plainText(const Value &value, bool trimmed = false);
// "%", "_" and "\" preceded by "\" (the server's default LIKE escape character).
PLATFORM_EXPORT QString likeEscaped(QStringView text);
// Text as it goes in at a spot of a template: raw as code, literal content inside a literal.
PLATFORM_EXPORT QString insertText(QStringView text, Spot spot);
// Appends a value literal to code, parted from a word just before it ("like$A").
PLATFORM_EXPORT void appendLiteral(QString &out, const QString &literal);

// The "@" placeholders of a template that stand in code (outside quoted literals, names and
// comments) and whose name begins with one of the prefixes, ignoring case: a value typed by a
// user or read from a row would be put there as statement text. Their names as written.
PLATFORM_EXPORT QStringList rawPlaceholders(QStringView t, const QStringList &prefixes);

// The prefixes of the dotted parameters that carry what a user typed or a row holds: HDR.,
// BDY., VD., MB., DLG. and CLP. A template fills such a parameter only as a value.
PLATFORM_EXPORT const QStringList &rowValuePrefixes();
PLATFORM_EXPORT bool isRowValueName(QStringView name);

// Code after a semicolon that is not in a literal, a quoted name, a comment or a $$ body: the
// text holds more than one statement.
PLATFORM_EXPORT bool severalStatements(QStringView text);

// Answers for a placeholder at t[i]: appends its text and returns the characters it used,
// or 0 when none stands there.
using Filler = std::function<qsizetype(QStringView t, qsizetype i, Spot spot, QString &out)>;

// Copies a template in one left-to-right pass, asking the filler at every position of code and
// of quoted literals. Quoted names, comments and $$ bodies are copied untouched; text a filler
// inserted is never looked at again. Without sqlAware every position is plain code.
PLATFORM_EXPORT QString scanTemplate(QStringView t, const Filler &filler, bool sqlAware = true);

} // namespace zpv::sql
