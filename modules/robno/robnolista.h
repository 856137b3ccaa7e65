#pragma once

#include "modules/robno/robno_export.h"

#include "platform/value.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// The rules of the stock list and the shelf labels, without widgets: the search's filter, the
// list's period, the print's order and statuses, the copied row list and the label paste.
namespace zpv::robno {

// The stock list's query before the first search, its search and the label list's query.
ROBNO_EXPORT const QStringList &stockListPlaceholder();
ROBNO_EXPORT const QStringList &stockListQuery();
ROBNO_EXPORT const QStringList &labelListQuery();
// The terminal layout's look-up of scanned codes: $1 the catalogue's mask, $2 the firm, $3 the
// warehouse, $4 the scans (scanList).
ROBNO_EXPORT const QString &labelScanQuery();

// What the search reads from the filter panel.
struct StockFilter
{
    bool sifra = false;
    QString sifraText;
    bool naziv = false;
    QString nazivText;
    bool barkod = false;
    QString barkodText;
    bool grupa = false;
    Value grupaValue;
    bool dobav = false;
    Value dobavValue;
    bool proizv = false;
    Value proizvValue;
    bool tip = false;
    Value tipValue;
    bool tarifa = false;
    Value tarifaValue;
    bool stanje = false;           // strict stock: the part LstStanje names
    QString stanjeDeo = QStringLiteral("K");
    bool zaliha = false;
    QString zalihaZnak;
    QString zalihaVred;            // "0", "alarm" or "def"
    double zalihaBroj = 0;
    bool ulaz = false;
    QString ulazZnak;
    double ulazBroj = 0;
    bool izlaz = false;
    QString izlazZnak;
    double izlazBroj = 0;
    int sttUlaz = 2;               // 0 must be false, 1 must be true, 2 no condition
    int sttIzlaz = 2;
    int sttObj = 1;
    int sttGen = 1;
};

// The search's filter fragment (lines ended by CR LF, placeholders not yet expanded) and the
// query members it needs. Typed texts only ever go in as members; a comparison sign other than
// the six of the lists drops its condition.
struct StockSearch
{
    QString fragment;
    QList<std::pair<QString, Value>> params;
};
ROBNO_EXPORT StockSearch stockSearch(const StockFilter &filter);
ROBNO_EXPORT bool isComparison(const QString &sign);

// The list's period: to today, or to 31 December of an earlier or later business year; from 60
// days before its end, but never before 1 January of the business year.
ROBNO_EXPORT std::pair<QDate, QDate> stockListPeriod(QDate today, int year);
// The print's statuses: "'U'", "'N'", "'K'" of the ticked boxes joined by ","; empty for none.
ROBNO_EXPORT QString listStatuses(bool u, bool n, bool k);
// The print's order from the grid's sort text: 1 code, 2 name, 3 barcode.
ROBNO_EXPORT int reportOrder(const QString &sort);

// The shelf labels a clipboard text asks for.
struct LabelPaste
{
    enum Kind {
        Nothing,     // empty, or no data line: nothing happens
        WrongSource, // another firm, object or catalogue
        BadFormat,   // no item or price column, or not a row list
        BadRow,      // a data line that cannot be read: `message` names it
        Terminal,    // scanned codes with their values
        Columns,     // item keys with prices as written
    };
    Kind kind = Nothing;
    QString message;
    QList<std::pair<QString, double>> scans;
    QList<std::pair<QString, QString>> rows;
};
ROBNO_EXPORT LabelPaste readLabelPaste(const QString &text, const QString &firm, const QString &object,
                                       const QString &catalogue);
// The terminal layout's scans as labelScanQuery's $4: a JSON array of [code, value] pairs.
ROBNO_EXPORT QString scanList(const QList<std::pair<QString, double>> &scans);

// Label rows (item key, price) written in one statement, each row written or its price replaced:
// $1 the firm, $2 the object, $3 labelRows.
ROBNO_EXPORT const QString &labelUpsert();
// The rows as labelUpsert's $3, a JSON array of [key, price]; a key given twice keeps its last
// price. Empty when no row has a key.
ROBNO_EXPORT QString labelRows(const QList<std::pair<QString, Value>> &rows);

} // namespace zpv::robno
