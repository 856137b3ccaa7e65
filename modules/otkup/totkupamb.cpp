// The tab "Ambalaža": crates handed to a producer or taken back from him, on a packaging list
// of the purchase point.
#include "modules/otkup/totkup.h"

#include "db/shownquery.h"
#include "modules/otkup/otkupknjizenje.h"
#include "modules/otkup/otkupkontrole.h"
#include "modules/otkup/otkupsql.h"

#include "gui/arkon/ttype.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdate.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "platform/gui/colors.h"
#include "platform/sqltext.h"

#include <QCheckBox>
#include <QLabel>

namespace zpv::otkup {

using namespace sifarnik;
using namespace kontrole;

void TOtkup::buildAmb(QWidget *page)
{
    oznaka(page, "LblAmbPartner", QStringLiteral("Proizvođač"), {8, 376});
    m_edtAmbPartner = tekst(page, "EdtAmbPartner", {116, 376}, {132, 20}, 30, [this] { ambTrazi(); });
    m_infAmbPartner = info(page, "InfAmbPartner", {300, 328}, {312, 72}, Qt::AlignLeft | Qt::AlignTop);
    oznaka(page, "LblAmbDatum", QStringLiteral("Datum"), {8, 348});
    m_edtAmbDatum = datum(page, "EdtAmbDatum", {116, 348});
    for (int k = 0; k < 3; ++k) {
        const int y = 224 - 28 * k;
        const QByteArray n = QByteArray::number(k + 1);
        m_chkAmbAmb[k] = gui::named(newCheck(page, QStringLiteral("Ambalaža %1").arg(k + 1), {100, y}, {100, 20}),
                                    QString::fromLatin1(QByteArray("ChkAmbAmb").append(n)));
        m_edtAmbAmb[k] = kontrole::broj(page, QByteArray("EdtAmbAmb").append(n).constData(), {208, y}, {48, 20}, QStringLiteral("99,999"));
        m_lstAmbAmb[k] = lista(page, QByteArray("LstAmbAmb").append(n).constData(), {264, y - 180}, {240, 200}, sql::ambalaza,
                               {{QStringLiteral("Maska"), Value(QString())}});
    }
    QLabel *nap = info(page, "InfAmbNapomena", {8, 68}, {604, 76}, Qt::AlignLeft | Qt::AlignTop);
    nap->setText(QStringLiteral("Napomena:\r\nNegativna količina predstavlja povraćaj ambalaže, pozitivna količina "
                                "zaduženje ambalažom"));
    dugmeKnjizi(page, "BtnAmbKnjizi", [this] { ambKnjizenje(); });
    dugmePonisti(page, "BtnAmbPonisti", [this] { ambPonisti(); });
}

void TOtkup::ambTrazi()
{
    m_parAmb = trazi(m_edtAmbPartner, m_infAmbPartner);
    const QString sifra = rowText(m_parAmb, u"sifra");
    if (!sifra.isEmpty())
        m_edtPartner->setData(Value(sifra));
}

// Some ticked row must charge crates: a list of returns alone is refused.
bool TOtkup::ambProvera() const
{
    if (rowText(m_parAmb, u"sifra").isEmpty())
        return false;
    for (int k = 0; k < 3; ++k) {
        if (m_chkAmbAmb[k]->isChecked() && m_edtAmbAmb[k]->getData().number() > 0)
            return true;
    }
    return false;
}

void TOtkup::ambPonisti()
{
    m_edtAmbPartner->setData(Value(QString()));
    m_parAmb = TType::newObject();
    gui::setBackground(m_infAmbPartner, 15);
    m_infAmbPartner->clear();
    for (int k = 0; k < 3; ++k) {
        m_chkAmbAmb[k]->setChecked(false);
        m_edtAmbAmb[k]->setData(Value(0.0));
    }
    m_edtAmbPartner->setFocus();
}

void TOtkup::ambKnjizenje()
{
    if (!ambProvera()) {
        showFailure(QStringLiteral("Ambalazni list nije kompletiran !"));
        return;
    }
    if (!gui::ask(QStringLiteral("Proknjiziti ambalazni list"), gui::YesFirst, this))
        return;
    Lista l = novaLista(m_parAmb, m_edtAmbDatum->getData().date());
    for (int k = 0; k < 3; ++k) {
        if (m_chkAmbAmb[k]->isChecked())
            l.ambalaza.append({m_lstAmbAmb[k]->getData().text(), m_edtAmbAmb[k]->getData().number()});
    }
    const QString brojDok = knjiziListu(l);
    if (brojDok.isEmpty())
        return;
    ambPonisti();
    stampa(QStringLiteral("A"), parametriListe(brojDok));
}

} // namespace zpv::otkup
