#include "modules/bezbednost/tbezbkli.h"

#include "modules/bezbednost/tbezbklimbroj.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/tdsbrowse.h"
#include "platform/dyncall.h"
#include "platform/gui/placement.h"

namespace zpv::bezbednost {

namespace {

// The unit and place windows open 32 to the right of and 32 below the firm window.
QPoint offsetPlace(const QWidget *w)
{
    const QPoint p = gui::platformPos(w);
    return {p.x() + 32, p.y() - 32};
}

} // namespace

TBezbKli::TBezbKli(QWidget *owner, const Value &group) : TBezbKli(owner)
{
    if (const TType *g = TType::from(group))
        TType::from(m_inpParam)->setData(g->getData());
    create();
}

TBezbKli::TBezbKli(QWidget *owner)
    : RightsList(owner, {284, 207}, {640, 400}, QStringLiteral("root.klijenti"),
                 {u"select k.sifra, k.naziv, g.status, case when g.status is null then 'Nedefinisano' "
                  u"when g.status then 'Dozvoljeno' else 'Zabranjeno' end::char(20) as opis, k.oid",
                  u"from (select * from klijenti where true #OID) k",
                  u"left outer join korisnik_grupa_klijent g on g.grupa=$GRUPA and g.klijent=k.sifra",
                  u"order by k.sifra;"})
{
    setClassName(QStringLiteral("TBezbKli"));
    TQuery::from(m_qry)->setParam(u"GRUPA", QStringLiteral("***"));
    createGrid(QStringLiteral("GRAY"), 12,
               {QStringLiteral("sifra"), QStringLiteral("naziv"), QStringLiteral("status"), QStringLiteral("opis")},
               Value::list(3, 20, QString(), 20), {4, 8}, {580, 348});
    addIcon("IcoUpd", {596, 324}, 702, [this] { polisa(); });
    addIcon("IcoOj", {596, 204}, 602, [this] { oj(); });
    addIcon("IcoMbroj", {596, 156}, 604, [this] { mBroj(); });
    addIcon("IcoKraj", {596, 8}, 671, [this] { setModalResult(2); });
}

void TBezbKli::create()
{
    m_grupa = input(u"Sifra");
    m_naziv = input(u"Naziv");
    onFormLoad();
}

bool TBezbKli::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    static const DynTable<TBezbKli> table({}, {{"OnFormLoad", dynCall<&TBezbKli::onFormLoad>},
                                               {"Oj", dynCall<&TBezbKli::oj>},
                                               {"MBroj", dynCall<&TBezbKli::mBroj>}});
    return table.call(*this, name, args, result) || RightsList::callMethod(name, args, result);
}

void TBezbKli::onFormLoad()
{
    setTitle(u'[' + m_grupa + QStringLiteral("] ") + m_naziv.trimmed() + QStringLiteral(" - Grupa Klijenti"));
    TQuery::from(m_qry)->setParam(u"GRUPA", m_grupa);
    m_ds->refresh();
    m_brw->refreshAll();
}

PolicyScope TBezbKli::scope() const
{
    return scopeOf(QStringLiteral("K"), m_ds->get(Value(QStringLiteral("sifra"))).text());
}

void TBezbKli::oj()
{
    if (m_ds->rowCount() == 0)
        return;
    TBezbKliOj w(this, offsetPlace(this), m_grupa, m_naziv, m_ds->get(Value(QStringLiteral("sifra"))).text(),
                 m_ds->get(Value(QStringLiteral("naziv"))).text());
    w.showModal();
}

void TBezbKli::mBroj()
{
    if (m_ds->rowCount() == 0)
        return;
    TBezbKliMBroj w(this, offsetPlace(this), m_grupa, m_naziv,
                    m_ds->get(Value(QStringLiteral("sifra"))).text(),
                    m_ds->get(Value(QStringLiteral("naziv"))).text());
    w.showModal();
}

TBezbKliOj::TBezbKliOj(QWidget *owner, QPoint lowerLeft, const QString &grupa, const QString &grpNaziv,
                       const QString &klijent, const QString &kliNaziv)
    : TBezbKliOj(owner)
{
    open(lowerLeft, grupa, grpNaziv, klijent, kliNaziv);
}

TBezbKliOj::TBezbKliOj(QWidget *owner)
    : RightsList(owner, {284, 207}, {640, 400}, QStringLiteral("root.oj"),
                 {u"select o.sifra, o.naziv, g.status, case when g.status is null then 'Nedefinisano' "
                  u"when g.status then 'Dozvoljeno' else 'Zabranjeno' end::char(12) as opis, o.oid",
                  u"from (select id::char(3) as klijent, sifra, naziv, oid from oj where entitet='I' and id=$KLIJENT #OID) o",
                  u"left outer join korisnik_grupa_oj g on g.grupa=$GRUPA and g.klijent=o.klijent and g.oj=o.sifra",
                  u"order by o.sifra;"})
{
    setClassName(QStringLiteral("TBezbKliOj"));
    TQuery::from(m_qry)->setParam(u"GRUPA", QStringLiteral("***"));
    TQuery::from(m_qry)->setParam(u"KLIJENT", QStringLiteral("***"));
    createGrid(QStringLiteral("RED"), 12,
               {QStringLiteral("sifra"), QStringLiteral("naziv"), QStringLiteral("status"), QStringLiteral("opis")},
               Value::list(3, 30, QString(), 12), {4, 8}, {580, 348});
    addIcon("IcoUpd", {596, 324}, 702, [this] { polisa(); });
    addIcon("IcoKraj", {596, 8}, 671, [this] { setModalResult(2); });
}

void TBezbKliOj::create()
{
    m_grupa = input(u"Grupa");
    m_klijent = input(u"Klijent");
    onFormLoad();
}

void TBezbKliOj::onFormLoad()
{
    setTitle(u'[' + m_grupa + QStringLiteral("] ") + input(u"GrpNaziv").trimmed() + QStringLiteral(" [") + m_klijent
             + QStringLiteral("] ") + input(u"KliNaziv").trimmed() + QStringLiteral(" - Grupa Oj"));
    TQuery::from(m_qry)->setParam(u"GRUPA", m_grupa);
    TQuery::from(m_qry)->setParam(u"KLIJENT", m_klijent);
    m_ds->refresh();
}

bool TBezbKliOj::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    static const DynTable<TBezbKliOj> table({}, {{"OnFormLoad", dynCall<&TBezbKliOj::onFormLoad>}});
    return table.call(*this, name, args, result) || RightsList::callMethod(name, args, result);
}

PolicyScope TBezbKliOj::scope() const
{
    return scopeOf(QStringLiteral("O"), m_klijent);
}

} // namespace zpv::bezbednost
