#include "modules/blagajna/tblagkomtrazi.h"

#include "gui/message.h"
#include "modules/blagajna/blagajnasql.h"
#include "modules/blagajna/tblagkomnaplata.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "platform/dyncall.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/picture.h"
#include "platform/sqltext.h"
#include "gui/button.h"

#include <QPushButton>

namespace zpv::blagajna {

using namespace sifarnik;

namespace {

const QString kNista = QStringLiteral("***nista***");

QString iznos(double value)
{
    return transformValue(Value(value), QStringLiteral("9,999,999.99")).trimmed();
}

// A number column of a statement's first row; 0 for none, NULL or a failed statement.
double vrednost(const Value &row, QStringView column)
{
    const TType *r = TType::from(row);
    return r ? r->get(column).number() : 0;
}

} // namespace

TBlagKomTrazi::TBlagKomTrazi(QWidget *owner, QPoint pos, QSize size)
    : gui::TDialog(owner, pos, size)
    , m_klijent(currentFirm())
    , m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TBlagKomTrazi"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QStringLiteral("Naplata dugovanja Komitenata"));
    m_qry = newQuery(sql::trazi, {{QStringLiteral("Klijent"), Value(m_klijent)},
                                  {QStringLiteral("Buffer"), Value(kNista)}});
    m_ds = newCursor(m_qry);
}

TBlagKomTrazi::~TBlagKomTrazi() = default;

void TBlagKomTrazi::create()
{
    auto *grp = gui::named(new gui::TBoxRaised(this, {4, 292}, {400, 44}), "Grp");
    gui::named(newLabel(grp, QStringLiteral("Pretraga"), {12, 12}, {56, 20},
                        {"8.MS Sans Serif Bold", -1, -1, Qt::AlignRight | Qt::AlignVCenter}),
               "LblTrazi");
    m_edtTrazi = gui::named(new gui::TEditString(grp, {72, 12}, {288, 20}), "EdtTrazi");
    m_edtTrazi->setLength(30);
    m_edtTrazi->setFocusPolicy(Qt::StrongFocus);
    // Enter searches, then the field moves the focus on as Tab does.
    m_edtTrazi->keyBoard = block([this](std::span<const Value> a) {
        if (keyOf(a) == gui::key::Enter)
            trazi();
    });
    m_edtTrazi->create();
    m_icoTrazi = gui::named(newIcon(grp, 653, {368, 12}, [this] { trazi(); }), "IcoTrazi");
    m_btnOdaberi = gui::newButton(this, QStringLiteral("ODABERI"), {476, 292}, {100, 44},
                                  u"8.MS Sans Serif Bold", "BtnOdaberi", [this] { odaberi(); });
    m_brw = gui::named(newGrid(this, m_ds,
                               {QStringLiteral("GRAY"),
                                {"sifra", "pib_jmbg", "naziv", "stanje", "adresa", "telefon"},
                                {Value(7), Value(13), Value(30), Value(QStringLiteral("9,999,999.99")), Value(50),
                                 Value(20)}},
                               {4, 28}, {624, 260}),
                       "Brw");
    m_brw->itemSelected = block([this](std::span<const Value>) { odaberi(); });
    m_brw->create();
    gui::named(newLabel(this,
                        QStringLiteral("Za odabir Komitenta, dupli klik na tabelu pogodaka ili klik na dugme "
                                       "'Odaberi'"),
                        {4, 4}, {624, 20}, {"8.MS Sans Serif Bold", -1, 2}),
               "Inf");
    onFormLoad();
}

void TBlagKomTrazi::onFormLoad()
{
    const TType &in = *TType::from(m_inpParam);
    setTitle(in.get(u"Sifra").text().trimmed() + u' ' + in.get(u"Naziv").text().trimmed());
    m_btnOdaberi->setEnabled(false);
}

void TBlagKomTrazi::trazi()
{
    m_trazi = m_edtTrazi->getData().text().trimmed().toUpper();
    if (m_trazi.isEmpty())
        return;
    setQueryParam(m_qry, u"Buffer", Value(m_trazi));
    m_ds->refresh();
    m_ds->goTop();
    m_brw->refreshAll();
    m_btnOdaberi->setEnabled(m_ds->rowCount() > 0);
}

void TBlagKomTrazi::odaberi()
{
    if (m_ds->rowCount() == 0)
        return;
    if (!(m_ds->get(Value(u"stanje"_qs)).number() > 0)) {
        gui::inform(QStringLiteral("Odabrani Komitent nema dugovanja !"),
                    QStringLiteral("Obavestenje"));
        return;
    }
    const Value konto = m_ds->get(Value(u"konto"_qs));
    const Value sifra(cursorText(*m_ds, QStringLiteral("sifra")));
    const bool poRacunu = m_ds->rowCount() == 1 && m_trazi.size() >= 6 && m_trazi.at(2) == u'-'
                          && m_trazi.at(5) == u'-';
    double dug = 0;
    QString tekst;
    QString poziv;
    if (poRacunu) {
        dug = vrednost(
            firstRow(sql::dugPoRacunu, {m_klijent, boundText(konto), sifra.text(), m_trazi}),
            u"iznos");
        if (!(dug > 0)) {
            gui::warning(QStringLiteral("Iznos duga po racunu je 0.00 dinara."),
                         QStringLiteral("Paznja"));
            return;
        }
        tekst = QStringLiteral("Dug po racunu ") + m_trazi + QStringLiteral(" u iznosu ") + iznos(dug);
        poziv = m_trazi;
    } else {
        dug = vrednost(firstRow(sql::dugUkupno, {m_klijent, boundText(konto), sifra.text()}),
                       u"iznos");
        tekst = QStringLiteral("Ukupan dug u iznosu ") + iznos(dug);
    }
    TBlagKomNaplata dlg(desktop(), this);
    TType &in = *TType::from(dlg.inpParam());
    in.set(u"Komitent", Value(sifra.text() + u' ' + cursorText(*m_ds, QStringLiteral("naziv"))));
    in.set(u"Dug", Value(tekst));
    in.set(u"Iznos", Value(dug));
    dlg.create();
    centerOn(&dlg, this);
    if (dlg.showModal(dlg.edtGot()) == 1)
        zapisi(poziv, dlg.outParam());
}

// Records the receipt on the server, prints it when asked, and searches again so the list
// shows the debt as the ledger now holds it.
void TBlagKomTrazi::zapisi(const QString &poziv, const Value &izlaz)
{
    const TType &out = *TType::from(izlaz);
    const TType &in = *TType::from(m_inpParam);
    const Value row =
        firstRow(sql::naplata, {m_klijent, in.get(u"Sifra").text().trimmed(),
                                cursorText(*m_ds, QStringLiteral("sifra")), poziv,
                                boundText(out.get(u"Izn")), boundText(out.get(u"Got")),
                                boundText(out.get(u"Cek")), boundText(out.get(u"Kar"))});
    const QString broj = rowText(row, u"broj");
    if (broj.isEmpty()) {
        gui::warning(QStringLiteral("Neuspela transakcija"), QStringLiteral("Upozorenje"));
        return;
    }
    if (out.get(u"Prn").logical()) {
        const Value params = makeRecord({{QStringLiteral("ArtShema"), Value(QString())},
                                         {QStringLiteral("Objekat"), Value(in.get(u"Sifra").text().trimmed())},
                                         {QStringLiteral("Tabela"), Value(QStringLiteral("fpromet"))},
                                         {QStringLiteral("Vd"), Value(QStringLiteral("340"))},
                                         {QStringLiteral("Vid"), Value(QStringLiteral("9"))},
                                         {QStringLiteral("Lista"), Value(::zpv::sql::textLiteral(broj))}});
        gui::callDeliverable(
            this, QStringLiteral("REPORT"), QStringLiteral("VIEWREPORT"),
            {Value(QStringLiteral("340")), Value(QStringLiteral("9")), params, windowValue(this)});
    }
    trazi();
}

const DynTable<TBlagKomTrazi> &TBlagKomTrazi::names()
{
    static const DynTable<TBlagKomTrazi> table(
        {{"InpParam", [](const TBlagKomTrazi &w) { return w.m_inpParam; }, nullptr},
         {"Trazi", [](const TBlagKomTrazi &w) { return Value(w.m_trazi); },
          [](TBlagKomTrazi &w, const Value &v) { w.m_trazi = v.text(); }},
         {"Qry", [](const TBlagKomTrazi &w) { return w.m_qry; }, nullptr},
         {"Ds", [](const TBlagKomTrazi &w) { return Value(ObjectPtr(w.m_ds)); }, nullptr}},
        {{"Create", gui::createCall<TBlagKomTrazi>},
         {"OnFormLoad", dynCall<&TBlagKomTrazi::onFormLoad>},
         {"Trazi", dynCall<&TBlagKomTrazi::trazi>},
         {"Odaberi", dynCall<&TBlagKomTrazi::odaberi>}});
    return table;
}

bool TBlagKomTrazi::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TBlagKomTrazi::setMember(QStringView name, const Value &value)
{
    return names().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TBlagKomTrazi::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::blagajna
