#pragma once

#include "modules/artikli/artikli_export.h"
#include "platform/result.h"
#include "platform/value.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

class QWidget;

namespace zpv {
class TPgTable;
}

// The item catalogue CSV file: ";" between fields, CR LF after every line, a header of column
// names. A field that holds ";", a quote or a line break is written in double quotes (quotes
// doubled), an empty text as "" and a missing value (NULL) as nothing, so every value comes
// back as it went out.
namespace zpv::artikli::csv {

// The columns a file may carry, in the order the export writes them.
ARTIKLI_EXPORT const QStringList &columns();

// One value as the file holds it (a null text: no value).
ARTIKLI_EXPORT QString field(const QString &value);
// A number without blanks and without trailing zeros, with a decimal point.
ARTIKLI_EXPORT QString number(double value);

struct Items
{
    QStringList header;           // canonical column names, in the file's order
    QList<QStringList> rows;      // one per data line
};

// Reads and checks a whole file: header names against the allowed columns, each line's field
// count and each value against its column. Every bad line is named ("Red n: ...").
ARTIKLI_EXPORT Result<Items> parse(const QByteArray &bytes);

// Writes the items into the catalogue in one transaction; `progress` gets how far it is (the
// rows sent count for half, the insert of them all for the other). Nothing stays written when
// any row fails.
ARTIKLI_EXPORT Result<int> write(const QString &maska, const Items &items,
                                 const std::function<void(int done, int total)> &progress = {});

// The export text of the items `codes` of a catalogue, ordered by code, and the names of the
// items that have a value holding the separator (written quoted).
struct ExportText
{
    QByteArray bytes;
    QStringList quoted;
};
ARTIKLI_EXPORT Result<ExportText> exportText(const QString &maska, const QStringList &codes);

// The browser's two actions with their dialogs and boxes.
void exportMarked(QWidget *owner, TPgTable &cursor, const QString &maska, const QString &naziv);
void importFile(QWidget *owner, const QString &maska);

} // namespace zpv::artikli::csv

namespace zpv::artikli {
using csv::exportMarked;
using csv::importFile;
} // namespace zpv::artikli
