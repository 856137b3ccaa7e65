// The tab "Otkup": a purchase list typed in, its tare, net mass and values recalculated as it
// is typed, and its posting as a purchase document.
#include "modules/otkup/totkup.h"

#include "db/shownquery.h"
#include "modules/otkup/otkupknjizenje.h"
#include "modules/otkup/otkupkontrole.h"
#include "modules/otkup/otkupsql.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/pgquery.h"
#include "gui/arkon/ttype.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tbrwselect.h"
#include "gui/tdate.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"
#include "platform/sqltext.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace zpv::otkup {

using namespace sifarnik;
using namespace kontrole;

namespace {

constexpr int kRed = 2;
constexpr int kPink = 3;
constexpr int kCyan = 5;
constexpr int kGrey = 15;
const QString kMasa = QStringLiteral("999,999.999");
const QString kVrednost = QStringLiteral("9,999,999.999");
const Qt::Alignment kDesno = Qt::AlignRight | Qt::AlignVCenter;

double broj(const Value &record, QStringView name)
{
    return TType::from(record)->get(name).number();
}

} // namespace

void TOtkup::buildUnos(QWidget *page)
{
    const auto rek = [this] { rekalk(); };
    oznaka(page, "LblPartner", QStringLiteral("Proizvođač"), {8, 376});
    m_edtPartner = tekst(page, "EdtPartner", {116, 376}, {132, 20}, 30, [this] { parTrazi(); });
    m_infPartner = info(page, "InfPartner", {300, 328}, {312, 72}, Qt::AlignLeft | Qt::AlignTop);
    oznaka(page, "LblDatum", QStringLiteral("Datum"), {8, 348});
    m_edtDatum = datum(page, "EdtDatum", {116, 348});
    oznaka(page, "LblValuta", QStringLiteral("Valuta"), {8, 324});
    m_edtValuta = datum(page, "EdtValuta", {116, 324});
    oznaka(page, "LblArtikal", QStringLiteral("Proizvod"), {8, 296});
    m_edtArtikal = tekst(page, "EdtArtikal", {116, 296}, {132, 20}, 30, [this] { artTrazi(); });
    m_infArtikal = info(page, "InfArtikal", {300, 296}, {312, 20}, Qt::AlignLeft | Qt::AlignVCenter);
    oznaka(page, "LblCena", QStringLiteral("Otk.Cena sa PDV"), {8, 268});
    m_edtCena = kontrole::broj(page, "EdtCena", {116, 268}, {132, 20}, QStringLiteral("9,999,999.999"), rek);
    oznaka(page, "LblBruto", QStringLiteral("Bruto masa"), {8, 240});
    m_edtBruto = kontrole::broj(page, "EdtBruto", {116, 240}, {132, 20}, QStringLiteral("9,999,999.999"), rek);
    for (int k = 0; k < 3; ++k) {
        const int y = 208 - 28 * k;
        const QByteArray n = QByteArray::number(k + 1);
        m_chkAmb[k] = gui::named(newCheck(page, QStringLiteral("Ambalaža %1").arg(k + 1), {8, y}, {100, 20}),
                                 QString::fromLatin1(QByteArray("ChkAmb").append(n)));
        connect(m_chkAmb[k], &QCheckBox::clicked, this, rek);
        m_edtAmb[k] = kontrole::broj(page, QByteArray("EdtAmb").append(n).constData(), {116, y}, {48, 20}, QStringLiteral("99,999"), rek);
        m_infAmb[k] = info(page, QByteArray("InfAmb").append(n).constData(), {172, y}, {72, 20}, kDesno);
        m_lstAmb[k] = lista(page, QByteArray("LstAmb").append(n).constData(), {252, y - 180}, {240, 200}, sql::ambalaza,
                            {{QStringLiteral("Maska"), Value(QString())}}, rek);
    }
    QLabel *nap = info(page, "InfNapomena", {504, 152}, {107, 76}, Qt::AlignLeft | Qt::AlignTop);
    nap->setText(QStringLiteral("Napomena:\r\nNegativna količina predstavlja povraćaj ambalaže i odbija se od Bruto mase"));
    oznaka(page, "LblTara", QStringLiteral("Ukupna tara"), {8, 116});
    m_infTara = info(page, "InfTara", {116, 116}, {132, 20}, kDesno);
    oznaka(page, "LblNeto", QStringLiteral("Neto masa"), {8, 92}, {100, 20}, "8.MS Sans Serif Bold");
    m_infNeto = info(page, "InfNeto", {116, 92}, {132, 20}, kDesno, "8.MS Sans Serif Bold");
    oznaka(page, "LblVred", QStringLiteral("Neto Vrednost"), {8, 64}, {100, 20}, "8.MS Sans Serif Bold", kRed);
    m_infVred = info(page, "InfVred", {116, 64}, {132, 20}, kDesno, "8.MS Sans Serif Bold", kRed);
    m_chkPdv = gui::named(newCheck(page, QStringLiteral("Obračunaj PDV"), {304, 120}, {128, 20}), "ChkPdv");
    connect(m_chkPdv, &QCheckBox::clicked, this, rek);
    m_lstPdv = lista(page, "LstPdv", {436, -60}, {132, 200}, sql::tarife, {}, rek);
    oznaka(page, "LblPorez", QStringLiteral("Obračunat PDV"), {300, 92}, {128, 20});
    m_infPorez = info(page, "InfPorez", {436, 92}, {132, 20}, kDesno);
    oznaka(page, "LblIznos", QStringLiteral("Vrednost sa PDV-om"), {300, 64}, {128, 20}, "8.MS Sans Serif Bold", kRed);
    m_infIznos = info(page, "InfIznos", {436, 64}, {132, 20}, kDesno, "8.MS Sans Serif Bold", kRed);
    dugmeKnjizi(page, "BtnKnjizi", [this] { knjizenje(); });
    dugmePonisti(page, "BtnPonisti", [this] { ponisti(); });
    for (QLabel *l : {m_infAmb[0], m_infAmb[1], m_infAmb[2], m_infTara, m_infNeto, m_infVred, m_infPorez, m_infIznos})
        l->setText(QStringLiteral("0.000"));
}

// The compensation follows the producer: ticked at tariff 3 for one entitled to it, else
// cleared at tariff 0; only the entitled may change it.
void TOtkup::parTrazi()
{
    m_parUnos = trazi(m_edtPartner, m_infPartner);
    const QString sifra = rowText(m_parUnos, u"sifra");
    const bool obv = !sifra.isEmpty() && rowText(m_parUnos, u"obv") == u"D";
    m_chkPdv->setChecked(obv);
    m_lstPdv->setData(Value(obv ? 3.0 : 0.0), false);
    m_chkPdv->setEnabled(obv);
    m_lstPdv->setEnabled(obv);
    if (!sifra.isEmpty())
        m_edtAmbPartner->setData(Value(sifra));
    rekalk();
}

void TOtkup::artTrazi()
{
    const QString buffer = m_edtArtikal->getData().text().trimmed();
    const Value klijent(m_klijent);
    const Value maska(in(u"ObjMaska"));
    const Value magacin(in(u"ObjSifra"));
    QString id;
    if (!buffer.isEmpty()) {
        const auto found = shownQuery(
            nullptr, sql::artikalTrazi,
            {buffer, zpv::sql::likeEscaped(buffer), maska.text(), klijent.text(), magacin.text()});
        const ResultPtr rows = found ? *found : nullptr;
        if (rows && rows->rows() == 1) {
            id = rows->rawText(0, 4).trimmed();
        } else if (rows && rows->rows() > 1) {
            const Value picked = PSELECT(windowValue(this), windowValue(m_edtArtikal), Value(ObjectPtr(rows)), 8,
                                         m_edtPartner->width());
            if (member(picked, u"Ok").logical())
                id = member(picked, u"Id").text().trimmed();
        }
        PGCLOSE(rows);
    }
    const Value row =
        id.isEmpty() ? TType::newObject()
                     : firstRow(sql::artikal,
                                {boundText(maska), id, boundText(klijent), boundText(magacin)});
    if (rowText(row, u"id").isEmpty()) {
        m_infArtikal->clear();
        m_artUnos = TType::newObject();
        gui::setBackground(m_infArtikal, kPink);
        m_edtCena->setData(Value(0.0));
    } else {
        if (rowText(m_artUnos, u"id") != rowText(row, u"id"))
            m_edtCena->setData(Value(roundMoney(broj(row, u"ncena"), 3)));
        m_infArtikal->setText(QStringLiteral("SIFRA:") + rowText(row, u"sifra").trimmed() + QStringLiteral(" NAZIV:")
                              + rowText(row, u"naziv").trimmed());
        m_artUnos = row;
        m_edtArtikal->setData(Value(rowText(row, u"sifra").trimmed()));
        gui::setBackground(m_infArtikal, kCyan);
    }
    rekalk();
}

void TOtkup::rekalk()
{
    std::array<AmbRed, 3> amb;
    for (int k = 0; k < 3; ++k)
        amb[k] = {m_chkAmb[k]->isChecked(), m_lstAmb[k]->getExtra(1).number(), m_edtAmb[k]->getData().number()};
    const double stopa = m_chkPdv->isChecked() ? m_lstPdv->getExtra(1).number() : 0;
    m_obracun = otkup::rekalk(m_edtCena->getData().number(), m_edtBruto->getData().number(), amb, stopa);
    for (int k = 0; k < 3; ++k)
        m_infAmb[k]->setText(prikaz(m_obracun.tare[k], kMasa));
    m_infTara->setText(prikaz(m_obracun.tara, kMasa));
    m_infNeto->setText(prikaz(m_obracun.neto, kMasa));
    m_infVred->setText(prikaz(m_obracun.vrednost, kVrednost));
    m_infPorez->setText(prikaz(m_obracun.porez, kMasa));
    m_infIznos->setText(prikaz(m_obracun.iznos, kVrednost));
}

bool TOtkup::provera() const
{
    return !rowText(m_parUnos, u"sifra").isEmpty() && !rowText(m_artUnos, u"id").isEmpty()
           && m_edtCena->getData().number() > 0 && m_edtBruto->getData().number() > 0 && m_obracun.neto > 0
           && m_obracun.vrednost > 0 && m_obracun.iznos > 0;
}

void TOtkup::ponisti()
{
    m_edtPartner->setData(Value(QString()));
    m_parUnos = TType::newObject();
    gui::setBackground(m_infPartner, kGrey);
    m_infPartner->clear();
    m_edtBruto->setData(Value(0.0));
    for (int k = 0; k < 3; ++k) {
        if (k > 0)
            m_chkAmb[k]->setChecked(false);
        m_edtAmb[k]->setData(Value(0.0));
    }
    m_chkPdv->setChecked(false);
    rekalk();
    m_edtPartner->setFocus();
}

void TOtkup::knjizenje()
{
    if (!provera()) {
        showFailure(QStringLiteral("Otkupni list nije kompletiran !"));
        return;
    }
    if (!gui::ask(QStringLiteral("Proknjiziti otkupni list"), gui::YesFirst, this))
        return;
    Lista l = novaLista(m_parUnos, m_edtDatum->getData().date());
    l.valuta = m_edtValuta->getData().date();
    l.artikal = rowText(m_artUnos, u"id");
    l.tarifa = int(broj(m_artUnos, u"tarifa"));
    l.stopa = broj(m_artUnos, u"stopa");
    l.kolicina = m_obracun.neto;
    const double bruto = m_edtBruto->getData().number();
    l.mase = {bruto, bruto - m_obracun.neto, m_obracun.neto};
    l.cene = stavka(m_obracun, m_edtCena->getData().number(), l.vid, broj(m_artUnos, u"pcena"), l.stopa);
    for (int k = 0; k < 3; ++k) {
        if (m_chkAmb[k]->isChecked())
            l.ambalaza.append({m_lstAmb[k]->getData().text(), m_edtAmb[k]->getData().number()});
    }
    const QString brojDok = knjiziListu(l);
    if (brojDok.isEmpty())
        return;
    ponisti();
    stampa(QStringLiteral("O"), parametriListe(brojDok));
}

} // namespace zpv::otkup
