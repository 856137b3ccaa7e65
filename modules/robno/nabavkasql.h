#pragma once

#include <QString>
#include <QList>
#include <QStringList>

#include <utility>

// The purchasing windows' statements: the supplier price list and the requisition. Templates
// of lines (joined with CR LF) whose $NAME places take the query's members as literals and
// whose @NAME places take the texts the windows build from fixed lists and numbers.
namespace zpv::robno::sql {

// The price list's placeholder row, its search (every item, or only those with the supplier's
// terms) and the other suppliers' terms of one item.
extern const QStringList cenPrazno;
extern const QStringList cenTrazi;
extern const QStringList cenTraziDef;
extern const QStringList cenOstali;
// The supplier look-up by code, tax number, registration number or name: $1 the typed text, $2
// the same as a LIKE pattern (likeEscaped).
extern const QString cenPartner;
// One supplier's terms of one item: entered, corrected, deleted (bound values $1...).
extern const QString cenUnos;
extern const QString cenIspravka;
extern const QString cenBrisanje;
// The bulk rebate or margin: the listed items' terms corrected ($1 the value, $2 the terms'
// oids) and the missing ones made ($1 firm, $2 supplier, $3 the value, $4 the item codes).
extern const QString cenRabatIspravka;
extern const QString cenMarzaIspravka;
extern const QString cenRabatUnos;
extern const QString cenMarzaUnos;
// The kind of an object.
extern const QString objekatVrsta;

// The requisition's rows of one version.
extern const QStringList trebRedovi1;
extern const QStringList trebRedovi2;
// The work rows of a firm ($1) and work key ($2): the table emptied at once when it holds only
// them (the server says whether it did), then the delete under the row rule for what is left.
extern const QString trebIsprazni;
extern const QString trebBrisanje;

// What a run of the requisition takes from its window. Empty texts set no condition.
struct RequisitionFilter
{
    // A figure compared with the panel's value: a sign of the panel's fixed list, the value
    // "alarm" (the stock row's alarm level) or a number.
    struct Compare
    {
        bool on = false;
        QString sign;
        QString value;
    };
    QString kid;
    QString dokid;
    QString maska;
    QString magacin;
    // The code field: item codes or organisational groups.
    bool byCode = false;
    bool byGroup = false;
    QStringList codes;
    QString naziv;
    QString dobav;
    QString proizv;
    QString barkod;
    QString grupa;
    bool byTip = false;
    QString tip;
    bool byTarifa = false;
    QString tarifa;
    // The three-state boxes: 0 off, 1 on, 2 either.
    int sttUlaz = 2;
    int sttIzlaz = 2;
    int sttObj = 2;
    int sttGen = 2;
    // Posted ("K") or booked stock instead of the two together.
    bool chkStanje = false;
    QString stanje;
    Compare zaliha;
    Compare ulaz;
    Compare izlaz;
    // The second version's range of scores.
    int ocenaOd = 0;
    int ocenaDo = 100;
    QString primKol = QStringLiteral("akol");
    int brDana = 0;
};

// One statement and its bound values ($1 ...).
struct Statement
{
    QString sql;
    QStringList params;
};

// A statement for a query object: its values as the members TRB1, TRB2, ...
struct NamedStatement
{
    QString sql;
    QList<std::pair<QString, QString>> params;
};

// A run of one version, in one transaction: the last run's rows removed; the second version
// writes its rows with their proposal and their statistics; the first writes none, and its
// list's order (every proposal computed) is read next in the same transaction.
QList<Statement> trebRacun(bool second, const RequisitionFilter &filter);
// The first version's list of a run: each item's figures and proposal computed as the rows are
// read, the run's marks and corrected quantities (its work rows) over them; the row id is the
// item's.
NamedStatement trebRedovi(const RequisitionFilter &filter);
// An item of the first version's list (by its row id and code) marked or not, or its quantity
// corrected (and so marked): its work row is written, from its computed row when it has none.
Statement trebOznaka(const RequisitionFilter &filter, qint64 oid, const QString &sifra, bool sel);
Statement trebIspravka(const RequisitionFilter &filter, qint64 oid, const QString &sifra,
                       const QString &kolicina);
// The first version's rows with a proposal above 0 that have no work row yet, written for the
// print, which reads the work rows.
Statement trebStampa(const RequisitionFilter &filter);

} // namespace zpv::robno::sql
