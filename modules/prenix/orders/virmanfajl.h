#pragma once

#include "modules/prenix/prenix_export.h"
#include "platform/result.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QStringList>

namespace zpv::prenix {

// One payment order as the export reads it from the order list.
struct Virman
{
    qint64 oid = 0;
    QString parRacun; // bank code, account number and control number joined by "-"
    QString parNaziv, parDugi, parMesto;
    QString racBroj, plaSifra, plaSvrha, racPoziv, dokPoziv;
    QDate racValuta;
    double racIznos = 0;
};

// The ordering firm: its paying account as the account list shows it, its name, place and
// registration number, and for SoGeBank the registration number of its setting.
struct Nalogodavac
{
    QString racun, naziv, mesto, mb, soge;
};

// What a writer leaves for the export: the file's head and body in the file's encoding, its
// extension and the orders written, in file order.
struct VirmanFajl
{
    QByteArray head, body;
    QString ext = QStringLiteral("txt");
    QList<qint64> oids;
};

// The schema names that have a writer, in the order they are tried.
PRENIX_EXPORT const QStringList &virmanSeme();

// Whether an order of the list goes into the file: ticked, prepared or finished, an amount
// above zero and a payee account.
PRENIX_EXPORT bool zaIzvoz(bool sel, const QString &stt, double iznos, const QString &parRacun);

// The file of a schema for the orders of the export (already selected, in list order). An
// account or an amount that does not fit its field refuses the whole file and names the
// order; nothing is ever shifted. `today` dates the HalComWeb opening line.
PRENIX_EXPORT Result<VirmanFajl> virmanFajl(const QString &schema, const QList<Virman> &orders,
                                            const Nalogodavac &firm, QDate today);

} // namespace zpv::prenix
