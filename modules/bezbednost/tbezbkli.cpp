#include "modules/bezbednost/tbezbkli.h"

#include "modules/bezbednost/tbezbklimbroj.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/tdsbrowse.h"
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

TBezbKli::TBezbKli(QWidget *owner, const Value &group)
    : RightsList(owner, {284, 207}, {640, 400}, TType::from(group) ? TType::from(group)->get(u"sifra").text() : QString(),
                 QStringLiteral("root.klijenti"),
                 {u"select k.sifra, k.naziv, g.status, case when g.status is null then 'Nedefinisano' "
                  u"when g.status then 'Dozvoljeno' else 'Zabranjeno' end::char(20) as opis, k.oid",
                  u"from (select * from klijenti where true #OID) k",
                  u"left outer join korisnik_grupa_klijent g on g.grupa=$GRUPA and g.klijent=k.sifra",
                  u"order by k.sifra;"})
{
    setClassName(QStringLiteral("TBezbKli"));
    if (const TType *g = TType::from(group))
        m_naziv = g->get(u"naziv").text();
    TQuery::from(m_qry)->setParam(u"GRUPA", QStringLiteral("***"));
    createGrid(QStringLiteral("GRAY"), 12,
               {QStringLiteral("sifra"), QStringLiteral("naziv"), QStringLiteral("status"), QStringLiteral("opis")},
               Value::list(3, 20, QString(), 20), {4, 8}, {580, 348});
    addIcon({596, 324}, 702, [this] { polisa(); });
    addIcon({596, 204}, 602, [this] { oj(); });
    addIcon({596, 156}, 604, [this] { mBroj(); });
    addIcon({596, 8}, 671, [this] { setModalResult(2); });
    onFormLoad();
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
    : RightsList(owner, lowerLeft, {640, 400}, grupa, QStringLiteral("root.oj"),
                 {u"select o.sifra, o.naziv, g.status, case when g.status is null then 'Nedefinisano' "
                  u"when g.status then 'Dozvoljeno' else 'Zabranjeno' end::char(12) as opis, o.oid",
                  u"from (select id::char(3) as klijent, sifra, naziv, oid from oj where entitet='I' and id=$KLIJENT #OID) o",
                  u"left outer join korisnik_grupa_oj g on g.grupa=$GRUPA and g.klijent=o.klijent and g.oj=o.sifra",
                  u"order by o.sifra;"}),
      m_klijent(klijent)
{
    setClassName(QStringLiteral("TBezbKliOj"));
    TQuery::from(m_qry)->setParam(u"GRUPA", QStringLiteral("***"));
    TQuery::from(m_qry)->setParam(u"KLIJENT", QStringLiteral("***"));
    createGrid(QStringLiteral("RED"), 12,
               {QStringLiteral("sifra"), QStringLiteral("naziv"), QStringLiteral("status"), QStringLiteral("opis")},
               Value::list(3, 30, QString(), 12), {4, 8}, {580, 348});
    addIcon({596, 324}, 702, [this] { polisa(); });
    addIcon({596, 8}, 671, [this] { setModalResult(2); });
    setTitle(u'[' + grupa + QStringLiteral("] ") + grpNaziv.trimmed() + QStringLiteral(" [") + klijent
             + QStringLiteral("] ") + kliNaziv.trimmed() + QStringLiteral(" - Grupa Oj"));
    TQuery::from(m_qry)->setParam(u"GRUPA", grupa);
    TQuery::from(m_qry)->setParam(u"KLIJENT", klijent);
    m_ds->refresh();
}

PolicyScope TBezbKliOj::scope() const
{
    return scopeOf(QStringLiteral("O"), m_klijent);
}

} // namespace zpv::bezbednost
