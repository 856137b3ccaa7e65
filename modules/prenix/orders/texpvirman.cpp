#include "modules/prenix/orders/texpvirman.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/tquery.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdatepicker.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/ticon.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyntable.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/moneyround.h"
#include "gui/button.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

namespace zpv::prenix {

using namespace sifarnik;

namespace {

const QStringList kPartneri = {
    QStringLiteral("select '*** Svi Partneri ***'::char(25) as naziv, '*****'::char(5) as sifra"),
    QStringLiteral("union all"),
    QStringLiteral("select p.naziv, p.sifra"),
    QStringLiteral("from (select distinct par_sifra from virmani where kid=$KLIJENT and entitet='P' and stt in ('U','P')) s"),
    QStringLiteral("left outer join partneri p on p.sifra=s.par_sifra"),
    QStringLiteral("order by 1;"),
};

const QStringList kRadnici = {
    QStringLiteral("select '*** Svi Radnici ***'::char(25) as naziv, '*****'::char(5) as sifra"),
    QStringLiteral("union all"),
    QStringLiteral("select (r.ime||' '||r.prezime)::char(25) as naziv, r.sifra"),
    QStringLiteral("from (select distinct par_sifra from virmani where kid=$KLIJENT and entitet='R' and stt in ('U','P')) s"),
    QStringLiteral("left outer join radnici r on r.klijent=$KLIJENT and r.sifra=s.par_sifra"),
    QStringLiteral("order by 1;"),
};

// The list's inner select takes "*": the row id is a column of the table.
const QStringList kNalozi = {
    QStringLiteral("select False as sel,"),
    QStringLiteral("v.stt,"),
    QStringLiteral("v.par_sifra as par_sifra,"),
    QStringLiteral("case v.entitet when 'P' then p.naziv"),
    QStringLiteral("when 'R' then r.ime||' '||r.prezime"),
    QStringLiteral("when 'V' then j.naziv"),
    QStringLiteral("else '' end::char(20) as par_naziv,"),
    QStringLiteral("case v.entitet when 'P' then p.duginaziv else '' end as par_dugi,"),
    QStringLiteral("case v.entitet when 'P' then p.mesto"),
    QStringLiteral("when 'R' then m.naziv"),
    QStringLiteral("else '' end as par_mesto,"),
    QStringLiteral("v.par_tekuci,"),
    QStringLiteral("case v.entitet when 'P' then tp.rn_banka||'-'||tp.rn_racun||'-'||tp.rn_kb"),
    QStringLiteral("when 'R' then tr.rn_banka||'-'||tr.rn_racun||'-'||tr.rn_kb"),
    QStringLiteral("when 'V' then tj.rn_banka||'-'||tj.rn_racun||'-'||tj.rn_kb"),
    QStringLiteral("else '' end::char(20) as par_racun,"),
    QStringLiteral("v.rac_broj,"),
    QStringLiteral("v.rac_datum,"),
    QStringLiteral("v.rac_valuta,"),
    QStringLiteral("v.rac_iznos,"),
    QStringLiteral("v.pla_sifra,"),
    QStringLiteral("v.pla_svrha,"),
    QStringLiteral("v.rac_poziv,"),
    QStringLiteral("v.dok_poziv,"),
    QStringLiteral("v.osnov,"),
    QStringLiteral("v.oid"),
    QStringLiteral("from (select *"),
    QStringLiteral("from virmani"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and case when $DOKID<>'' then dokid=$DOKID else True end"),
    QStringLiteral("and rac_iznos>0 @FILTER #OID) v"),
    QStringLiteral("left outer join partneri  p  on p.sifra=v.par_sifra and v.entitet='P'"),
    QStringLiteral("left outer join radnici   r  on r.klijent=v.kid and r.sifra=v.par_sifra and "
                   "v.entitet='R'"),
    QStringLiteral("left outer join dabor   j  on j.grupa||j.sifra=v.par_sifra and v.entitet='V'"),
    QStringLiteral("left outer join adr_mesta m  on m.drzava=r.pre_drzava and m.sifra=r.pre_mesto"),
    QStringLiteral("left outer join tekuci    tp on tp.entitet='P' and tp.id=v.par_sifra and "
                   "tp.sifra=v.par_tekuci"),
    QStringLiteral("left outer join tekuci    tr on tr.entitet='R' and "
                   "tr.id=v.kid||':'||v.par_sifra and tr.sifra=v.par_tekuci"),
    QStringLiteral("left outer join tekuci    tj on tj.entitet='V' and tj.id=v.par_sifra and "
                   "tj.sifra=v.par_tekuci"),
    QStringLiteral("order by dokid;"),
};

const QString kIznos = QStringLiteral("999,999,999.99");

TDsListBox *newList(QWidget *parent, const char *name, const QStringList &lines, QPoint at, QSize size)
{
    auto *l = gui::named(new TDsListBox(parent), name);
    l->setFont(gui::platformFont(u"8.Courier New CE"));
    // The rectangle holds the opened list: the closed box sits at its top.
    gui::placeChild(l, {at.x(), at.y() + size.height() - 20}, {size.width(), 20});
    l->setMaxVisibleItems(size.height() / 20);
    zpv::setMember(l->qry(), u"Query", Value(lines.join(u"\r\n"_qs) + u"\r\n"_qs));
    return l;
}

template <void (TExpVirman::*run)()> Value method(TExpVirman &w, std::span<const Value>)
{
    (w.*run)();
    return Value();
}

const DynTable<TExpVirman> &bindings()
{
    static const DynTable<TExpVirman> table(
        {{"DokId", [](const TExpVirman &w) { return Value(w.dokId()); },
          [](TExpVirman &w, const Value &v) { w.setDokId(v.isText() ? v.text() : QString()); }},
         {"Ds", [](const TExpVirman &w) { return Value(ObjectPtr(w.orders()->shared_from_this())); }, nullptr}},
        {{"Create",
          [](TExpVirman &w, std::span<const Value>) {
              w.create();
              return objectValue(&w);
          }},
         {"OnFormLoad", method<&TExpVirman::onFormLoad>},
         {"BrwKey",
          [](TExpVirman &w, std::span<const Value> a) {
              w.brwKey(a.empty() ? 0 : a[0].toInt());
              return Value();
          }},
         {"Trazi", method<&TExpVirman::trazi>},
         {"Nalog", method<&TExpVirman::nalog>},
         {"NalogOk", method<&TExpVirman::nalogOk>},
         {"NalogCancel", method<&TExpVirman::nalogCancel>},
         {"SttUP", method<&TExpVirman::sttUP>},
         {"SttPU", method<&TExpVirman::sttPU>},
         {"SttPZ", method<&TExpVirman::sttPZ>},
         {"Izvezi", method<&TExpVirman::izvezi>},
         {"Stampa", method<&TExpVirman::stampa>},
         {"IzObaveza", method<&TExpVirman::izObaveza>}});
    return table;
}

} // namespace

TExpVirman::TExpVirman(QWidget *owner, QPoint lowerLeft, QSize outer) : gui::TDialog(owner, lowerLeft, outer)
{
    setClassName(u"TExpVirman"_qs);
    setTitle(u"Virmanski nalozi"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(false, false);
    setSizeable(false);
    m_qry = newQuery(kNalozi, {{u"Klijent"_qs, Value(currentFirm())}, {u"DokId"_qs, Value(QString())},
                               {u"Filter"_qs, Value(u"and False"_qs)}});
    m_ds = newCursor(m_qry, u"virmani"_qs);
}

TExpVirman::~TExpVirman() = default;

QCheckBox *TExpVirman::stateBox(QChar stt) const
{
    return stt == u'U' ? m_chkUnet : stt == u'P' ? m_chkPriprema : m_chkZavrsen;
}

void TExpVirman::create()
{
    if (m_created)
        return;
    m_created = true;
    createFilter();
    m_brw = gui::named(
        newGrid(this, m_ds,
                {u"RED"_qs,
                 {u"sel"_qs, u"stt"_qs, u"rac_broj"_qs, u"rac_datum"_qs, u"rac_valuta"_qs,
                  u"rac_iznos"_qs, u"par_sifra"_qs, u"par_naziv"_qs, u"par_racun"_qs,
                  u"pla_sifra"_qs, u"pla_svrha"_qs, u"rac_poziv"_qs, u"osnov"_qs},
                 {Value(), 1, 20, Value(), Value(), Value(kIznos), 5, 20, 20, 3, 30, 20, 90}},
                {4, 236}, {784, 276}),
        "Brw");
    m_brw->footter = true;
    m_brw->keyBoard = block([this](std::span<const Value> a) { brwKey(keyOf(a)); });
    m_brw->itemSelected = block([this](std::span<const Value>) { nalog(); });
    m_brw->create();
    m_brw->view()->setTabAsKey(true); // Tab turns the ticks over
    auto *line2 = gui::named(new QFrame(this), "StatLine2");
    line2->setFrameStyle(QFrame::HLine | QFrame::Raised);
    gui::placeChild(line2, {4, 228}, {784, 4});
    LabelLook info;
    info.font = "20.Verdana Bold";
    info.foreground = gui::clr::PaleGray;
    info.align = Qt::AlignCenter;
    info.wrap = true;
    m_panInfo = gui::named(newLabel(this, u"Dupli klik na nalog u statusu 'P' za modifikaciju"_qs, {4, 4},
                                    {452, 220}, info),
                           "PanInfo");
    createOrderPanel();
    createStatusGroup();
    createExportGroup();
    m_btnStampa = gui::newButton(this, u"Štampa"_qs, {460, 4}, {100, 24}, u"8.MS Sans Serif Bold",
                                 "BtnStampa", [this] { stampa(); });
    m_btnObaveze = gui::newButton(this, u"Iz obaveza"_qs, {574, 4}, {100, 24},
                                  u"8.MS Sans Serif Bold", "BtnObaveze", [this] { izObaveza(); });
    m_btnObaveze->setToolTip(u"Nalozi za obaveze dokumenta ili za obaveze koje dospevaju do kraja perioda"_qs);
    m_btnKraj =
        gui::newButton(this, u"Završi"_qs, {688, 4}, {100, 24}, u"8.MS Sans Serif Bold", "BtnKraj");
    connect(m_btnKraj, &QPushButton::clicked, this, [this] {
        // A modal run for a document ends with its result; the menu's window goes.
        if (isModal())
            setModalResult(Value(0));
        close();
    });
    onFormLoad();
}

void TExpVirman::createFilter()
{
    LabelLook head;
    head.foreground = gui::clr::Blue;
    head.background = gui::clr::PaleGray;
    gui::named(newLabel(this, u"Status naloga"_qs, {4, 544}, {80, 20}, head), "LblFltStatus");
    m_chkUnet = gui::named(newCheck(this, u"U-Unet"_qs, {4, 524}, {80, 20}), "ChkUnet");
    m_chkPriprema = gui::named(newCheck(this, u"P-Pripremljen"_qs, {84, 544}, {80, 20}), "ChkPriprema");
    m_chkZavrsen = gui::named(newCheck(this, u"Z-Završen"_qs, {84, 524}, {80, 20}), "ChkZavrsen");
    m_chkPeriod = gui::named(newCheck(this, u"Period dospeća"_qs, {172, 544}, {164, 20}), "ChkPeriod");
    m_edtDatumOd = gui::named(new gui::TDatePicker(this, {172, 524}, {80, 20}), "EdtDatumOd");
    m_edtDatumOd->create();
    m_edtDatumDo = gui::named(new gui::TDatePicker(this, {256, 524}, {80, 20}), "EdtDatumDo");
    m_edtDatumDo->create();
    m_chkPartner = gui::named(newCheck(this, u"Partner"_qs, {344, 544}, {196, 20}), "ChkPartner");
    m_lstPartner = newList(this, "LstPartner", kPartneri, {344, 344}, {196, 200});
    m_chkRadnik = gui::named(newCheck(this, u"Radnik"_qs, {548, 544}, {196, 20}), "ChkRadnik");
    m_lstRadnik = newList(this, "LstRadnik", kRadnici, {548, 344}, {196, 200});
    for (TDsListBox *l : {m_lstPartner, m_lstRadnik})
        zpv::setMember(l->qry(), u"Klijent", Value(currentFirm()));
    for (QCheckBox *c : {m_chkPeriod, m_chkPartner, m_chkRadnik})
        c->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    gui::named(newIcon(this, 653, {752, 528}, [this] { trazi(); }, {32, 32}, u"Traži"_qs), "IcoTrazi");
    auto *line1 = gui::named(new QFrame(this), "StatLine1");
    line1->setFrameStyle(QFrame::HLine | QFrame::Raised);
    gui::placeChild(line1, {4, 516}, {784, 4});
}

void TExpVirman::onFormLoad()
{
    setTitle(m_dokId.isEmpty() ? u"Virmanski nalozi"_qs
                               : u"Virmanski nalozi: "_qs + sifarnik::dokIdInText(m_dokId));
    m_brw->setLeftFrozen({1, 2, 3, 4, 5, 6}); // tick to amount
    m_lstPartner->setData(Value());
    m_lstRadnik->setData(Value());
    m_lstTrKlijent->setData(Value());
    ownAccountChosen();
    browsing(true);
    // A final document's window shows its orders, made first for what it still owes (a
    // document not final owes nothing yet: the command says so when asked).
    if (!m_dokId.isEmpty()) {
        const Value doc =
            firstRow(QStringLiteral("select stt from dokument where kid=$1 and dokid=$2"),
                     {currentFirm(), m_dokId});
        if (rowText(doc, u"stt") == u"K")
            napravi(m_dokId, {});
    }
    setQueryParam(m_qry, u"DokId", Value(m_dokId));
    setQueryParam(m_qry, u"Filter", Value(m_dokId.isEmpty() ? u"and False"_qs : u"and True"_qs));
    m_ds->refresh();
    m_brw->refreshAll();
    m_brw->setCaption(u"F"_qs, u"rac_iznos"_qs, Value(0));
}

void TExpVirman::brwKey(int key)
{
    if (m_ds->rowCount() == 0)
        return;
    const int row = m_ds->recNo();
    const int sel = m_ds->colPos(u"sel"_qs), iznos = m_ds->colPos(u"rac_iznos"_qs);
    double sum = 0;
    for (int r = 1; r <= m_ds->rowCount(); ++r) {
        const bool on = m_ds->cell(r, sel).logical();
        switch (key) {
        case gui::key::Space:
            if (r == row)
                m_ds->setCell(r, sel, Value(!on));
            break;
        case 1: // Ctrl+A
            m_ds->setCell(r, sel, Value(true));
            break;
        case 4: // Ctrl+D
            m_ds->setCell(r, sel, Value(false));
            break;
        case gui::key::Tab:
            m_ds->setCell(r, sel, Value(!on));
            break;
        default:
            break;
        }
        if (m_ds->cell(r, sel).logical())
            sum = roundMoney(sum + m_ds->cell(r, iznos).number());
    }
    m_brw->setCaption(u"F"_qs, u"rac_iznos"_qs, Value(sum));
    m_ds->goTo(row);
    m_brw->refreshAll();
}

void TExpVirman::trazi()
{
    if (!m_dokId.isEmpty())
        return;
    QString states;
    for (auto [box, letter] : {std::pair{m_chkUnet, u"'U'"}, {m_chkPriprema, u"'P'"}, {m_chkZavrsen, u"'Z'"}})
        if (box->isChecked())
            states += QString::fromUtf16(letter);
    states.replace(u"''"_qs, u"','"_qs);
    QString filter = states.isEmpty() ? QString() : u"and stt in ("_qs + states + u") "_qs;
    if (m_chkPeriod->isChecked())
        filter += u"and (rac_valuta>=$DATUMOD and rac_valuta<=$DATUMDO) "_qs;
    if (m_chkPartner->isChecked())
        filter += u"and entitet='P' and case when $PARTNER<>'*****' then par_sifra=$PARTNER else true end "_qs;
    if (m_chkRadnik->isChecked())
        filter += u"and entitet='R' and case when $RADNIK<>'*****'  then par_sifra=$RADNIK else  true end "_qs;
    setQueryParam(m_qry, u"DatumOd", m_edtDatumOd->getData());
    setQueryParam(m_qry, u"DatumDo", m_edtDatumDo->getData());
    setQueryParam(m_qry, u"Partner", m_lstPartner->getData());
    setQueryParam(m_qry, u"Radnik", m_lstRadnik->getData());
    // The filter is the program's own text: its placeholders are the list's.
    setQueryParam(m_qry, u"Filter", TQuery::from(m_qry)->fragment(filter));
    m_ds->refresh();
    m_brw->refreshAll();
    m_brw->setCaption(u"F"_qs, u"rac_iznos"_qs, Value(0));
}

int TExpVirman::napravi(const QString &dokid, const QDate &doDatuma)
{
    const Result<ResultPtr> r =
        shownQuery(nullptr, QStringLiteral("select funkcije.virmani_iz_obaveza($1, nullif($2, ''), nullif($3, '')::date);"),
                   {currentFirm(), dokid,
                    doDatuma.isValid() ? doDatuma.toString(Qt::ISODate) : QString()},
                   QStringLiteral("Nalozi nisu napravljeni."));
    return r && *r && (*r)->exist() ? (*r)->rawText(0, 0).toInt() : -1;
}

void TExpVirman::izObaveza()
{
    if (!m_dokId.isEmpty()) {
        const int n = napravi(m_dokId, {});
        if (n >= 0)
            gui::inform(QStringLiteral("Napravljeno naloga: %1.").arg(n),
                        QStringLiteral("Obavestenje"));
        onFormLoad();
        return;
    }
    const QDate due = m_edtDatumDo->getData().date();
    if (!due.isValid()) {
        gui::warning(QStringLiteral("Datum dospeća (do) nije zadat."));
        return;
    }
    if (!gui::ask(QStringLiteral("Napraviti naloge za obaveze koje dospevaju do %1 ?")
                      .arg(due.toString(u"dd.MM.yyyy"_qs)),
                  QStringLiteral("Paznja"), this))
        return;
    const int n = napravi(QString(), due);
    if (n < 0)
        return;
    gui::inform(QStringLiteral("Napravljeno naloga: %1.").arg(n), QStringLiteral("Obavestenje"));
    // The new orders are entered ones: listed with the others of the period.
    m_chkUnet->setChecked(true);
    trazi();
}

QString TExpVirman::tickedOids(const QString &stt) const
{
    QStringList oids;
    const int sel = m_ds->colPos(u"sel"_qs), state = m_ds->colPos(u"stt"_qs), oid = m_ds->colPos(u"oid"_qs);
    for (int r = 1; r <= m_ds->rowCount(); ++r)
        if (m_ds->cell(r, sel).logical() && (stt.isEmpty() || m_ds->cell(r, state).text() == stt))
            oids << QString::number(qint64(m_ds->cell(r, oid).number()));
    return oids.join(u',');
}

void TExpVirman::stampa()
{
    if (m_ds->rowCount() == 0)
        return;
    const QString lista = tickedOids();
    if (lista.isEmpty())
        return;
    gui::callDeliverable(this, u"REPORT"_qs, u"VIEWREPORT"_qs,
                         {Value(u"VIRMAN"_qs), Value(u"0"_qs),
                          makeRecord({{u"Lista"_qs, Value(lista)}}), windowValue(this)});
}

void TExpVirman::reread()
{
    if (m_dokId.isEmpty()) {
        trazi();
        return;
    }
    m_ds->refresh();
    m_brw->refreshAll();
}

bool TExpVirman::goToOid(qint64 oid)
{
    const int col = m_ds->colPos(u"oid"_qs);
    for (int r = 1; r <= m_ds->rowCount(); ++r) {
        if (qint64(m_ds->cell(r, col).number()) == oid) {
            m_ds->goTo(r);
            return true;
        }
    }
    return false;
}

bool TExpVirman::getMember(QStringView name, Value &out) const
{
    if (name.compare(u"Qry", Qt::CaseInsensitive) == 0) {
        out = m_qry;
        return true;
    }
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TExpVirman::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TExpVirman::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::prenix
