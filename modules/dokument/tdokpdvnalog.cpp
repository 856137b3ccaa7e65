#include "gui/membername.h"
#include "modules/dokument/tdokpdvnalog.h"

#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"

#include "db/shownquery.h"
#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui2/tdialogedit.h"
#include "modules/sifarnik/codebookcontext.h"
#include "platform/functionregistry.h"
#include "gui/message.h"

namespace zpv::dokument {

namespace {

const QString kAmount = QStringLiteral("999,999,999.99");

} // namespace

TDokPdvNalog::TDokPdvNalog(QWidget *owner)
    : TDokNalog(
          owner, QStringLiteral("Poreski nalog"),
          {QStringLiteral("pdvnalog"),
           {QStringLiteral("select p.tip, p.vrsta, p.konto, p.tarifa::smallint as tarifa,"),
            QStringLiteral(
                "(select stopa from tarstopa(p.tarifa::integer,d.datum::bpchar)) as stopa,"),
            QStringLiteral("p.osnovica, p.porez, p.priznat, p.osnovica+p.porez as iznos, p.oid"),
            QStringLiteral(
                "from (select * from pdvnalog where kid=$KLIJENT and dokid=$DOKID #OID) p"),
            QStringLiteral("left outer join lateral (select rac_datum as datum from dokument"),
            QStringLiteral("where kid=p.kid and dokid=p.dokid) d on true"),
            QStringLiteral("order by p.tip desc, p.vrsta desc, p.tarifa;")},
           {QStringLiteral("tip"), QStringLiteral("vrsta"), QStringLiteral("konto"),
            QStringLiteral("tarifa"), QStringLiteral("stopa"), QStringLiteral("osnovica"),
            QStringLiteral("porez"), QStringLiteral("priznat"), QStringLiteral("iznos")},
           Value::list(1, 1, 5, QStringLiteral("9"), QStringLiteral("99.99"), kAmount, kAmount,
                       kAmount, kAmount),
           {QStringLiteral("osnovica"), QStringLiteral("porez"), QStringLiteral("priznat"),
            QStringLiteral("iznos")}})
{
    setClassName(QStringLiteral("TDokPdvNalog"));
}

QString TDokPdvNalog::counterpart() const
{
    return inpParam().get(u"Tip").text() == u"U" ? QStringLiteral("I") : QStringLiteral("U");
}

int TDokPdvNalog::counterpartRows() const
{
    const auto rows = shownValue(
        nullptr,
        QStringLiteral(
            "select count(*) as brstav from pdvnalog where kid=$1 and dokid=$2 and tip=$3;"),
        {sifarnik::currentFirm(), dokId(), counterpart()});
    return rows ? rows->toInt() : 0;
}

// One statement over the document's postings; on success the grid shows the table anew.
// $1 the firm, $2 the document, $3 the counterpart direction.
bool TDokPdvNalog::run(const QString &sql)
{
    if (!shownQuery(nullptr, sql, {sifarnik::currentFirm(), dokId(), counterpart()}))
        return false;
    dsBdy()->refresh();
    sumarize();
    return true;
}

void TDokPdvNalog::add()
{
    if (counterpartRows() != 0) {
        gui::warning(QStringLiteral("Paritetan poreski nalog vec kreiran."),
                     QStringLiteral("Upozorenje"), this);
        return;
    }
    if (!confirmed(QStringLiteral("Dodati paritetan poreski nalog ?")))
        return;
    // Every posting of the document that has a direction is copied (none is in the counterpart
    // direction yet): the other direction, no base, the same tax.
    run(QStringLiteral(
        "insert into pdvnalog (kid, dokid, oj, mbroj, objekat, datum, rac_datum, rac_broj, "
        "entitet, sifra, vd, vid, tip, zona, obveznik, vrsta, osnov, tarifa, stopa, konto, "
        "osnovica, porez, priznat, stt) "
        "select kid, dokid, oj, mbroj, objekat, datum, rac_datum, rac_broj, entitet, sifra, "
        "vd, vid, $3, zona, obveznik, vrsta, osnov, tarifa, stopa, konto, 0 as osnovica, "
        "porez, priznat, stt from pdvnalog where kid=$1 and dokid=$2 and tip=tip;"));
}

void TDokPdvNalog::upd()
{
    TPgTable &ds = *dsBdy();
    if (ds.rowCount() == 0)
        return;
    modina2::TDialogEdit dlg(this);
    dlg.setTitle(QStringLiteral("Stavka:[ISPR]"));
    const auto field = [&](const char16_t *name, const char *column, const char16_t *caption) {
        const Value args[] = {QString::fromUtf16(name),
                              ds.get(Value(QString::fromLatin1(column))),
                              Value(),
                              QString::fromUtf16(caption),
                              Value(),
                              Value(),
                              kAmount};
        dlg.addCtrl(args);
    };
    field(u"numOsn", "osnovica", u"Osnovica");
    field(u"numPor", "porez", u"Porez");
    field(u"numPri", "priznat", u"Priznat");
    dlg.create();
    centerOn(&dlg, this);
    if (!dlg.showModal())
        return;
    const Value data = dlg.getData();
    const TType &r = *TType::from(data);
    if (ds.update(Value::list(QStringLiteral("osnovica"), QStringLiteral("porez"),
                              QStringLiteral("priznat")),
                  Value::list(r.get(u"numOsn"), r.get(u"numPor"), r.get(u"numPri"))))
        sumarize();
}

void TDokPdvNalog::del()
{
    if (counterpartRows() == 0 || !confirmed(QStringLiteral("Obrisati paritetni poreski nalog ?")))
        return;
    run(QStringLiteral("delete from pdvnalog where kid=$1 and dokid=$2 and tip=$3;"));
}

void TDokPdvNalog::report() {}

void pdvNalog(TDokDokument &w)
{
    const NalogHeader h = nalogHeader(w);
    if (h.dokId.isEmpty())
        return;
    TDokPdvNalog dlg(&w);
    dlg.inpParam().set(u"Tip", w.tvd().get(u"Tip"));
    runNalog(dlg, w, h);
}

} // namespace zpv::dokument

ZPV_FUNCTION(TDOKPDVNALOG)
{
    result = zpv::gui::windowClass<zpv::dokument::TDokPdvNalog>(
        "TDokPdvNalog", {.ownership = zpv::Ownership::Borrowed});
}
