// The correction of one prepared order: amount, payee's reference and payee's account, for
// this order or for every loaded prepared order of the same payee.
#include "modules/prenix/orders/texpvirman.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdatepicker.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/button.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace zpv::prenix {

using namespace sifarnik;

namespace {

// The payee's active current accounts in dinars. An employee's accounts are kept under the firm
// and his code, a public revenue's under its group and code: each order offers its own payee's.
const QStringList kTekuci = {
    QStringLiteral("select (rn_banka||'-'||rn_racun||'-'||rn_kb)::char(20) as naziv, sifra"),
    QStringLiteral("from tekuci"),
    QStringLiteral("where entitet=$ENTITET and id=$SIFRA and tip='0' and csd='RSD' and aktivan=True and status=True"),
    QStringLiteral("order by rn_banka, rn_racun, rn_kb;"),
};

gui::TEditString *field(QWidget *parent, const char *name, QPoint at, QSize size, int length)
{
    auto *e = gui::named(new gui::TEditString(parent, at, size), name);
    e->setLength(length);
    e->create();
    return e;
}

} // namespace

void TExpVirman::createOrderPanel()
{
    m_panNalog = gui::named(new QFrame(this), "PanNalog");
    m_panNalog->setFrameStyle(QFrame::Box | QFrame::Sunken);
    gui::placeChild(m_panNalog, {4, 4}, {452, 220});
    QWidget *p = m_panNalog;
    const LabelLook bold;
    gui::named(newLabel(p, u"Dokument:"_qs, {2, 198}, {448, 20}, bold), "LblDokInfo");
    gui::named(newLabel(p, u"Svrha plaćanja"_qs, {4, 172}, {220, 20}, bold), "LblSvrha");
    m_edtSvrha = field(p, "EdtSvrha", {4, 148}, {220, 20}, 30);
    gui::named(newLabel(p, u"Primalac uplate"_qs, {4, 112}, {220, 20}, bold), "LblPrimalac");
    m_edtPrimNaziv = field(p, "EdtPrimNaziv", {4, 88}, {220, 20}, 30);
    m_edtPrimMesto = field(p, "EdtPrimMesto", {4, 68}, {220, 20}, 30);
    gui::named(newLabel(p, u"Šifra"_qs, {240, 172}, {36, 20}, bold), "LblSifra");
    m_edtSifra = field(p, "EdtSifra", {240, 148}, {36, 20}, 3);
    gui::named(newLabel(p, u"* Iznos *"_qs, {284, 172}, {160, 20}, bold), "LblIznos");
    m_edtIznos = gui::named(new gui::TEditNumber(p, {284, 148}, {160, 20}), "EdtIznos");
    m_edtIznos->setPicture(u"999,999,999.99"_qs);
    m_edtIznos->create();
    gui::named(newLabel(p, u"* Tekući račun *"_qs, {240, 112}, {204, 20}, bold), "LblTekuci");
    m_lstTekuci = gui::named(new TDsListBox(p), "LstTekuci");
    m_lstTekuci->setFont(gui::platformFont(u"8.Courier New CE"));
    gui::placeChild(m_lstTekuci, {240, 88}, {204, 20});
    zpv::setMember(m_lstTekuci->qry(), u"Query", Value(kTekuci.join(u"\r\n"_qs) + u"\r\n"_qs));
    zpv::setMember(m_lstTekuci->qry(), u"Entitet", Value(u"P"_qs));
    zpv::setMember(m_lstTekuci->qry(), u"Sifra", Value(QString()));
    gui::named(newLabel(p, u"Model"_qs, {240, 64}, {36, 20}, bold), "LblModel");
    gui::named(newLabel(p, u"* Poziv na broj *"_qs, {284, 64}, {160, 20}, bold), "LblPoziv");
    gui::named(newLabel(p, u"Valuta"_qs, {96, 40}, {44, 20}, bold), "LblValuta");
    m_edtValuta = gui::named(new gui::TDatePicker(p, {144, 40}, {80, 20}), "EdtValuta");
    m_edtValuta->create();
    m_edtModel = field(p, "EdtModel", {240, 40}, {36, 20}, 3);
    m_edtPoziv = field(p, "EdtPoziv", {284, 40}, {160, 20}, 20);
    auto *line = gui::named(new QFrame(p), "StatLine3");
    line->setFrameStyle(QFrame::HLine | QFrame::Raised);
    gui::placeChild(line, {4, 32}, {440, 4});
    m_chkPrimeniTr =
        gui::named(newCheck(p, u"Odabrani T.R. primeni na sve naloge u pripremi"_qs, {4, 4}, {216, 24}), "ChkPrimeniTr");
    m_chkPrimeniTr->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    gui::newButton(p, u"Ok"_qs, {240, 4}, {100, 24}, u"8.MS Sans Serif Bold", "BtnOk",
                   [this] { nalogOk(); });
    gui::newButton(p, u"Odustani"_qs, {344, 4}, {100, 24}, u"8.MS Sans Serif", "BtnOdustani",
                   [this] { nalogCancel(); });
}

// Browsing: the hint, the list and the groups; correcting: the order panel alone, the search
// too is out of reach so the panel's values stay with its order.
void TExpVirman::browsing(bool on)
{
    m_panInfo->setVisible(on);
    m_panNalog->setVisible(!on);
    m_btnKraj->setEnabled(on);
    m_brw->setEnabled(on);
    m_grpStatus->setVisible(on);
    m_grpIzvoz->setVisible(on);
    m_btnStampa->setEnabled(on);
    if (QWidget *icon = findChild<QWidget *>(u"IcoTrazi"_qs, Qt::FindDirectChildrenOnly))
        icon->setEnabled(on);
}

void TExpVirman::nalog()
{
    if (m_ds->rowCount() == 0)
        return;
    if (cursorText(*m_ds, u"stt"_qs) != u"P") {
        gui::warning(u"Nalog mora biti statusu 'P' radi modifikacije."_qs);
        return;
    }
    m_nalogOid = qint64(m_ds->get(Value(u"oid"_qs)).number());
    // A refused read stops here: without the payee's kind the account list would be another's.
    const Result<Value> entitet =
        shownValue(nullptr, QStringLiteral("select entitet from virmani where kid=$1 and oid=$2"),
                   {currentFirm(), QString::number(m_nalogOid)});
    if (!entitet)
        return;
    m_nalogEntitet = entitet->text().trimmed();
    m_nalogSifra = m_ds->get(Value(u"par_sifra"_qs)).text();
    m_edtSvrha->setData(Value(u"Racun:"_qs + m_ds->get(Value(u"rac_broj"_qs)).text()));
    m_edtPrimNaziv->setData(m_ds->get(Value(u"par_naziv"_qs)));
    m_edtPrimMesto->setData(m_ds->get(Value(u"par_mesto"_qs)));
    m_edtSifra->setData(m_ds->get(Value(u"pla_sifra"_qs)));
    m_edtIznos->setData(m_ds->get(Value(u"rac_iznos"_qs)));
    m_edtModel->setData(Value(u"   "_qs));
    m_edtPoziv->setData(m_ds->get(Value(u"rac_poziv"_qs)));
    m_edtValuta->setData(m_ds->get(Value(u"rac_valuta"_qs)));
    const QString id = m_nalogEntitet == u"R" ? currentFirm() + u':' + m_nalogSifra.trimmed() : m_nalogSifra;
    zpv::setMember(m_lstTekuci->qry(), u"Entitet", Value(m_nalogEntitet));
    zpv::setMember(m_lstTekuci->qry(), u"Sifra", Value(id));
    m_lstTekuci->setData(m_ds->get(Value(u"par_tekuci"_qs)));
    browsing(false);
}

void TExpVirman::nalogOk()
{
    const Value chosen = m_lstTekuci->getData();
    if (!chosen.isText() || chosen.text().isEmpty()) {
        gui::warning(u"Nevalidan tekuci racun partnera."_qs);
        return;
    }
    const QString account = chosen.text().trimmed();
    browsing(true);
    if (!goToOid(m_nalogOid)) {
        gui::warning(u"Nalog više nije u listi: ništa nije upisano."_qs);
        m_brw->refreshAll();
        return;
    }
    const int at = m_ds->recNo();
    m_ds->update(Value::list(u"rac_poziv"_qs, u"rac_iznos"_qs, u"par_tekuci"_qs),
                 Value::list(m_edtPoziv->getData(), m_edtIznos->getData(), Value(account)));
    if (m_chkPrimeniTr->isChecked()) {
        // The same payee is the same kind and code: the list's rows carry no kind, the server does.
        const Value same =
            m_ds->rowCount() == 0
                ? Value()
                : firstRow(QStringLiteral("select string_agg(oid::text, ',') as lista from virmani "
                                          "where kid=$1 and entitet=$2 and par_sifra=$3"),
                           {currentFirm(), m_nalogEntitet, m_nalogSifra});
        const QStringList oids = rowText(same, u"lista").split(u',', Qt::SkipEmptyParts);
        const int stt = m_ds->colPos(u"stt"_qs), oid = m_ds->colPos(u"oid"_qs);
        for (int r = 1; r <= m_ds->rowCount(); ++r) {
            if (m_ds->cell(r, stt).text() != u"P"
                || !oids.contains(QString::number(qint64(m_ds->cell(r, oid).number()))))
                continue;
            m_ds->goTo(r);
            m_ds->update(Value::list(u"par_tekuci"_qs), Value::list(Value(account)));
        }
        m_ds->goTo(std::min(at, m_ds->rowCount()));
        goToOid(m_nalogOid);
    }
    m_brw->refreshAll();
}

void TExpVirman::nalogCancel()
{
    browsing(true);
}

} // namespace zpv::prenix
