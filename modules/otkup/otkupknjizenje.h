#pragma once

#include "modules/otkup/otkup_export.h"
#include "modules/otkup/otkupracun.h"

#include "platform/result.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

namespace zpv {
class Transaction;
}

namespace zpv::otkup {

// A purchase list or a packaging list of a purchase point, as the tabs hand it to posting.
struct Lista
{
    QString klijent;
    QString objekat;  // the purchase point
    QString vd;       // its purchase kind
    QString vid;      // the object's kind, the sub-kind
    QString tip;      // the sub-kind's direction
    QString entitet;  // the sub-kind's entity letter
    QString partner;  // the producer
    QDate datum;
    QDate valuta;     // a packaging list: the date
    // The product line of a purchase list; a packaging list has no product.
    QString artikal;
    int tarifa = 0;
    double stopa = 0;
    double kolicina = 0;
    Stavka cene;
    std::array<double, 3> mase{}; // gross, tare, net
    // The ticked packaging rows: item code and pieces (below zero: returned).
    QList<std::pair<QString, double>> ambalaza;
};

// A cash payout to a producer at a cash desk.
struct Isplata
{
    QString klijent;
    QString blagajna;
    QString vd;       // the payout kind
    QString vid;      // the cash desk's kind
    QString kTip;     // the payout kind's direction
    QString tip;      // the purchase kind's direction, for the producer's account
    QString entitet;  // the purchase kind's entity letter
    QString partner;
    QString svrha;
    double iznos = 0;
    QDate datum;      // the payout's date, the user's (none: the server's day)
};

// What a posting failed on: nothing was written, and the server's text says why. `zaglavlje`
// tells a refused header (only the server's text is shown) from refused lines.
struct Odbijeno
{
    Error greska;
    bool zaglavlje = false;
};

// The status steps of a document just written in `tx`, U to N to K, by the server's one status
// step (which posts it): a document that does not end in "K" is refused too, naming the status
// it stayed in.
OTKUP_EXPORT Result<void> proknjiziDokument(Transaction &tx, const QString &klijent,
                                            const QString &dokid);

// Each writes the header, its lines and the status steps to "K" in one transaction and answers
// the new document's id; a refused statement leaves nothing behind.
OTKUP_EXPORT Result<QString> proknjizi(const Lista &lista, Odbijeno *odbijeno = nullptr);
OTKUP_EXPORT Result<QString> isplati(const Isplata &isplata, Odbijeno *odbijeno = nullptr);

} // namespace zpv::otkup
