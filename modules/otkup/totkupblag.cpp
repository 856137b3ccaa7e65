// The tab "Blagajna": a producer paid out in cash at the window's cash desk.
#include "modules/otkup/totkup.h"

#include "db/shownquery.h"
#include "modules/otkup/otkupknjizenje.h"
#include "modules/otkup/otkupkontrole.h"

#include "modules/sifarnik/codebookcontext.h"

#include "gui/arkon/ttype.h"
#include "gui/message.h"
#include "gui/tdate.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "platform/gui/colors.h"
#include "platform/moneyround.h"
#include "platform/sqltext.h"

#include <QLabel>

namespace zpv::otkup {

using namespace sifarnik;
using namespace kontrole;

void TOtkup::buildBlag(QWidget *page)
{
    oznaka(page, "LblBlgPartner", QStringLiteral("Proizvođač"), {8, 376});
    m_edtBlgPartner = tekst(page, "EdtBlgPartner", {116, 376}, {132, 20}, 30, [this] { blgTrazi(); });
    m_infBlgPartner = info(page, "InfBlgPartner", {300, 328}, {312, 72}, Qt::AlignLeft | Qt::AlignTop);
    oznaka(page, "LblBlgIznos", QStringLiteral("Iznos "), {8, 272});
    m_edtBlgIznos = kontrole::broj(page, "EdtBlgIznos", {116, 272}, {132, 20}, QStringLiteral("999,999,999.99"));
    oznaka(page, "LblBlgSvrha", QStringLiteral("Svrha uplate"), {8, 224});
    m_edtBlgSvrha = tekst(page, "EdtBlgSvrha", {116, 224}, {300, 20}, 40);
    oznaka(page, "LblBlgDatum", QStringLiteral("Datum isplate"), {8, 176});
    m_edtBlgDatum = datum(page, "EdtBlgDatum", {116, 176});
    dugmeKnjizi(page, "BtnBlgKnjizi", [this] { blgKnjizenje(); });
    dugmePonisti(page, "BtnBlgPonisti", [this] { blgPonisti(); });
}

void TOtkup::blgTrazi()
{
    m_parBlg = trazi(m_edtBlgPartner, m_infBlgPartner);
    const QString sifra = rowText(m_parBlg, u"sifra");
    if (!sifra.isEmpty()) {
        m_edtPartner->setData(Value(sifra));
        m_edtAmbPartner->setData(Value(sifra));
    }
}

bool TOtkup::blgProvera() const
{
    return !rowText(m_parBlg, u"sifra").isEmpty() && m_edtBlgIznos->getData().number() > 0
           && !m_edtBlgSvrha->getData().text().trimmed().isEmpty();
}

void TOtkup::blgPonisti()
{
    m_edtBlgPartner->setData(Value(QString()));
    m_parBlg = TType::newObject();
    gui::setBackground(m_infBlgPartner, 15);
    m_infBlgPartner->clear();
    m_edtBlgIznos->setData(Value(0.0));
    m_edtBlgSvrha->setData(Value(QString()));
    m_edtBlgPartner->setFocus();
}

void TOtkup::blgKnjizenje()
{
    if (!blgProvera()) {
        showFailure(QStringLiteral("Blagajna nije kompletirana !"));
        return;
    }
    // the payout belongs to the business year it is written into, on the day the user gives
    const QDate dan = m_edtBlgDatum->getData().date();
    const QString godina = sysMember(u"SysApp", u"Godina").toDisplayString().trimmed();
    if (!dan.isValid() || QString::number(dan.year()) != godina) {
        showFailure(QStringLiteral("Datum isplate mora biti u poslovnoj godini %1 !").arg(godina));
        return;
    }
    if (!gui::ask(QStringLiteral("Proknjiziti blagajnu"), gui::YesFirst, this))
        return;
    Isplata i;
    i.klijent = m_klijent;
    i.blagajna = in(u"BlgSifra");
    i.vd = in(u"BlgVdSifra");
    i.vid = in(u"BlgVid");
    i.kTip = in(u"BlgVdTip");
    i.tip = in(u"VdTip");
    i.entitet = in(u"VdEntitet");
    i.partner = rowText(m_parBlg, u"sifra");
    i.svrha = m_edtBlgSvrha->getData().text();
    i.iznos = roundMoney(m_edtBlgIznos->getData().number());
    i.datum = dan;
    Odbijeno odbijeno;
    const Result<QString> dokid = isplati(i, &odbijeno);
    if (!dokid) {
        prijavi(odbijeno);
        return;
    }
    blgPonisti();
    stampa(QStringLiteral("P"), makeRecord({{QStringLiteral("ArtShema"), Value(QString())},
                                            {QStringLiteral("Objekat"), Value(i.blagajna)},
                                            {QStringLiteral("Tabela"), Value(in(u"BlgVdKlasa").toLower() + QStringLiteral("promet"))},
                                            {QStringLiteral("Vd"), Value(i.vd)},
                                            {QStringLiteral("Vid"), Value(i.vid)},
                                            {QStringLiteral("Lista"), Value(::zpv::sql::textLiteral(dokid->right(6)))}}));
}

} // namespace zpv::otkup
