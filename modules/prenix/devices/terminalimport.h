#pragma once

#include "modules/prenix/prenix_export.h"

#include "platform/result.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace zpv::prenix {

// One line of a terminal's data file: the terminal form that produced it, the item read and
// the value (a decimal number with "." as its point, as the file has it).
struct TerminalLine
{
    QString forma, id, vrednost;
};

// Terminal models by the layout of their data files: SP1 "id|value" (always the stocktaking
// form F3), SP2 "form;id;value". Fields after those are ignored.
enum class TerminalLayout { SP1, SP2 };

// Whether a field is a decimal number as the terminals write it: an optional sign, digits and
// at most one "." with digits.
PRENIX_EXPORT bool isTerminalNumber(const QString &text);

// The lines of a data file (code page 852, lines ended by CR LF). Blank lines are skipped; a
// line with too few fields or a value that is no number refuses the whole file, the line named.
PRENIX_EXPORT Result<QList<TerminalLine>> readTerminalFile(const QByteArray &bytes, TerminalLayout layout);

// A terminal document: the firm, the model and the terminal, the number (six digits), the date
// and time and the description.
struct TerminalHeader
{
    QString kid, model, device, broj, info;
    QDateTime datum;
    // model, terminal and number run together, as a document's object, kind and number
    QString dokid() const { return model + device + broj; }
};

// Stores the header and its lines in one transaction: a refused header or line leaves nothing
// behind. The error's message is the dialog's sentence, its detail the line or the server's words.
PRENIX_EXPORT Result<QString> storeTerminalDocument(const TerminalHeader &header,
                                                    const QList<TerminalLine> &lines);

} // namespace zpv::prenix
