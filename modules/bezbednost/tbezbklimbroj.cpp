#include "modules/bezbednost/tbezbklimbroj.h"

#include "modules/bezbednost/formparts.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "platform/dyncall.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/button.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace zpv::bezbednost {

TBezbKliMBroj::TBezbKliMBroj(QWidget *owner, QPoint lowerLeft, const QString &grupa, const QString &grpNaziv,
                             const QString &klijent, const QString &kliNaziv)
    : TBezbKliMBroj(owner)
{
    open(lowerLeft, grupa, grpNaziv, klijent, kliNaziv);
}

// NOLINTBEGIN(bugprone-suspicious-missing-comma): SQL lines split for width
TBezbKliMBroj::TBezbKliMBroj(QWidget *owner)
    : RightsList(owner, {284, 207}, {640, 400}, QStringLiteral("root.view_korisnik_mbroj"),
                 {u"select o.oj, o.tip, o.vid, o.sifra, o.naziv, g.status, case when g.status is null then "
                  u"'Nedefinisano' when g.status then 'Dozvoljeno' else 'Zabranjeno' end::char(12) as opis, o.oid",
                  u"from (select klijent, oj, tip, vid, sifra, naziv, oid",
                  u"from view_korisnik_mbroj",
                  u"where klijent=$KLIJENT",
                  u"and case when $OJ<>'***' then oj=$OJ   else true end",
                  u"and case when $TIP<>'*'  then tip=$TIP else true end",
                  u"and case when $VID<>'*'  then vid=$VID else true end  #OID) o",
                  u"left outer join korisnik_grupa_mbroj g on g.grupa=$GRUPA and g.klijent=o.klijent and g.tip=o.tip and g.mbroj=o.sifra",
                  u"where case $VREDNOST when 0 then g.status=false when 1 then g.status=true else g.status is null end",
                  u"order by o.oj, o.tip, o.vid, o.sifra;"})
{
    setClassName(QStringLiteral("TBezbKliMBroj"));
    m_lstOj = filterList(QStringLiteral("OJ"), "Oj", 4,
                         {u"select '*** Sve Oj'::char(34) as naziv, '***'::char(3) as sifra", u"union",
                          u"select (sifra||' '||naziv)::char(34) as naziv, sifra", u"from oj",
                          u"where entitet='I' and id=$KLIJENT", u"order by sifra;"});
    m_lstTip = filterList(QStringLiteral("Tip"), "Tip", 168,
                          {u"select '* Svi tipovi'::char(30) as naziv, '*'::char(1) as sifra", u"union",
                           u"select tip||' '||case tip when 'F' then 'Firma' when 'O' then 'Oj'", u"when 'M' then 'Magacin'",
                           u"when 'K' then 'Kasa'", u"when 'T' then 'Tekuci'",
                           u"when 'L' then 'Blagajna' end::char(30) as naziv,", u"tip as sifra",
                           u"from (select distinct tip", u"from view_korisnik_mbroj", u"where klijent=$KLIJENT",
                           u"and case when $OJ<>'***' then oj=$OJ else true end) t", u"order by sifra;"});
    m_lstVid = filterList(QStringLiteral("Vid"), "Vid", 332,
                          {u"select '* Svi vidovi'::char(30) as naziv, '*'::char(1) as sifra", u"union",
                           u"select vid::char(30) as naziv, vid as sifra", u"from (select distinct vid",
                           u"from view_korisnik_mbroj", u"where klijent=$KLIJENT",
                           u"and case when $OJ<>'***' then oj=$OJ else true end",
                           u"and case when $TIP<>'*'  then tip=$TIP else true end) t", u"order by sifra;"});
    m_chkSet = gui::named(new QCheckBox(QStringLiteral("Set"), this), "ChkSet");
    m_chkSet->setTristate(true);
    m_chkSet->setCheckState(Qt::Checked);
    m_chkSet->setFont(gui::platformFont(u"8.MS Sans Serif"));
    gui::placeChild(m_chkSet, {500, 348}, {48, 20});
    m_btnTrazi = gui::newButton(this, QStringLiteral("Trazi"), {576, 346}, {52, 24}, {}, "BtnTrazi",
                                [this] { trazi(); });
    gui::named(new gui::TBoxRecessed(this, {4, 336}, {624, 4}), "StatLine1");

    TQuery *q = TQuery::from(m_qry);
    for (const auto &[name, value] : {std::pair<QStringView, Value>{u"GRUPA", QStringLiteral("***")},
                                      {u"KLIJENT", QStringLiteral("***")}, {u"OJ", QStringLiteral("***")},
                                      {u"TIP", QStringLiteral("*")}, {u"VID", QStringLiteral("*")},
                                      {u"VREDNOST", Value(1)}})
        q->setParam(name, value);
    createGrid(QStringLiteral("BLUE"), 10,
               {QStringLiteral("oj"), QStringLiteral("tip"), QStringLiteral("vid"), QStringLiteral("sifra"),
                QStringLiteral("naziv"), QStringLiteral("status"), QStringLiteral("opis")},
               Value::list(3, 3, 3, 3, 30, QString(), 20), {4, 8}, {580, 312}, "StatLine2");
    addIcon("IcoUpd", {596, 288}, 702, [this] { polisa(); });
    addIcon("IcoKraj", {596, 8}, 671, [this] { setModalResult(2); });

    connect(m_lstOj, &QComboBox::activated, this, [this] { setOj(); });
    connect(m_lstTip, &QComboBox::activated, this, [this] { setTip(); });
    connect(m_lstVid, &QComboBox::activated, this, [this] { trazi(); });
    connect(m_chkSet, &QCheckBox::stateChanged, this, [this] {
        TQuery::from(m_qry)->setParam(u"VREDNOST", Value(rightState()));
        m_ds->refresh();
    });
}
// NOLINTEND(bugprone-suspicious-missing-comma)

void TBezbKliMBroj::create()
{
    m_grupa = input(u"Grupa");
    m_klijent = input(u"Klijent");
    onFormLoad();
}

void TBezbKliMBroj::onFormLoad()
{
    setTitle(u'[' + m_grupa + QStringLiteral("] ") + input(u"GrpNaziv").trimmed() + QStringLiteral(" [") + m_klijent
             + QStringLiteral("] ") + input(u"KliNaziv").trimmed() + QStringLiteral(" - Grupa MBroj"));
    for (TDsListBox *l : {m_lstOj, m_lstTip, m_lstVid}) {
        TQuery::from(l->qry())->setParam(u"KLIJENT", m_klijent);
        l->setData(Value());
    }
    TQuery *q = TQuery::from(m_qry);
    q->setParam(u"GRUPA", m_grupa);
    q->setParam(u"KLIJENT", m_klijent);
    m_ds->refresh();
}

bool TBezbKliMBroj::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    static const DynTable<TBezbKliMBroj> table({}, {{"OnFormLoad", dynCall<&TBezbKliMBroj::onFormLoad>},
                                                    {"SetOj", dynCall<&TBezbKliMBroj::setOj>},
                                                    {"SetTip", dynCall<&TBezbKliMBroj::setTip>},
                                                    {"Trazi", dynCall<&TBezbKliMBroj::trazi>}});
    return table.call(*this, name, args, result) || RightsList::callMethod(name, args, result);
}

TDsListBox *TBezbKliMBroj::filterList(const QString &caption, const char *name, int x,
                                      std::initializer_list<QStringView> query)
{
    gui::named(rowLabel(caption, this, {x, 348}, {40, 20}), QStringLiteral("Lbl") + QLatin1String(name));
    auto *list = gui::named(new TDsListBox(this), QStringLiteral("Lst") + QLatin1String(name));
    gui::placeChild(list, {x + 44, 348}, {120, 20});
    TQuery *q = TQuery::from(list->qry());
    for (QStringView line : query)
        q->addLine(line);
    q->setParam(u"KLIJENT", QStringLiteral("***"));
    q->setParam(u"OJ", QStringLiteral("***"));
    q->setParam(u"TIP", QStringLiteral("*"));
    return list;
}

// 1 allowed, 0 forbidden, 2 without a right.
int TBezbKliMBroj::rightState() const
{
    switch (m_chkSet->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::Unchecked:
        return 0;
    default:
        return 2;
    }
}

void TBezbKliMBroj::setOj()
{
    TQuery::from(m_lstTip->qry())->setParam(u"OJ", m_lstOj->getData());
    m_lstTip->setData(Value());
    TQuery::from(m_lstVid->qry())->setParam(u"OJ", m_lstOj->getData());
    TQuery::from(m_lstVid->qry())->setParam(u"TIP", m_lstTip->getData());
    m_lstVid->setData(Value());
    trazi();
}

void TBezbKliMBroj::setTip()
{
    TQuery::from(m_lstVid->qry())->setParam(u"OJ", m_lstOj->getData());
    TQuery::from(m_lstVid->qry())->setParam(u"TIP", m_lstTip->getData());
    m_lstVid->setData(Value());
    trazi();
}

void TBezbKliMBroj::trazi()
{
    TQuery *q = TQuery::from(m_qry);
    q->setParam(u"OJ", m_lstOj->getData());
    q->setParam(u"TIP", m_lstTip->getData());
    q->setParam(u"VID", m_lstVid->getData());
    q->setParam(u"VREDNOST", Value(rightState()));
    m_ds->refresh();
}

PolicyScope TBezbKliMBroj::scope() const
{
    PolicyScope s = scopeOf(QStringLiteral("M"), m_klijent);
    s.oj = m_lstOj->getData().text();
    s.tip = m_lstTip->getData().text();
    s.vid = m_lstVid->getData().text();
    return s;
}

} // namespace zpv::bezbednost
