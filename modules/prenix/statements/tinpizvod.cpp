#include "modules/prenix/statements/tinpizvod.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/button.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/talert.h"
#include "gui/tbrwselect.h"
#include "gui/tdsbrowse.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "modules/prenix/statements/izvodimport.h"
#include "modules/prenix/statements/tinpizvodload.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyntable.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace zpv::prenix {

using namespace sifarnik;

namespace {

const QStringList kAccounts = {
    QStringLiteral("select t.sifra, (t.rn_banka||'-'||t.rn_racun||'-'||t.rn_kb)::char(20) as racun, b.sifra as "
                   "ban_sifra, b.naziv::char(30) as ban_naziv, t.provajder"),
    QStringLiteral("from (select * from tekuci where entitet='I' and id=$KLIJENT and tip='0') t"),
    QStringLiteral("left outer join banke b on b.sifra=t.banka"),
    QStringLiteral("order by t.sifra;"),
};

const QStringList kStatements = {
    QStringLiteral("select objekat, vd, broj, dokid, datum, sema, oid"),
    QStringLiteral("from inp_izvod"),
    QStringLiteral("where kid=$KLIJENT and objekat=$OBJEKAT and vd=$VD #OID"),
    QStringLiteral("order by broj desc;"),
};

// The items with the invoice the matching proposes for each (an addition to the list: the
// user sees what posting will close).
const QStringList kItems = {
    QStringLiteral("select dokstav as rbroj, case when ent_konto is null or ent_konto='' then false else true end as ok,"),
    QStringLiteral("ent_konto as konto, entitet as e, ent_sifra as esifra, analitika(kid,entitet,ent_sifra) as enaziv,"),
    QStringLiteral("naziv,"),
    QStringLiteral("mesto,"),
    QStringLiteral("tekuci,"),
    QStringLiteral("case when strana='debit' then iznos else 0 end as zaduzenje,"),
    QStringLiteral("case when strana='credit' then iznos else 0 end as odobrenje,"),
    QStringLiteral("sifra,"),
    QStringLiteral("svrha,"),
    QStringLiteral("sifra_zaduzenja,"),
    QStringLiteral("sifra_odobrenja,"),
    QStringLiteral("(select r.rac_broj from inp_izvod_racun r where r.kid=s.kid and r.dokid=s.dokid and "
                   "r.dokstav=s.dokstav) as racun"),
    QStringLiteral("from inp_izvod_stav s"),
    QStringLiteral("where kid=$KLIJENT and dokid=$DOKID"),
    QStringLiteral("order by dokstav;"),
};

QLineEdit *newInfo(QWidget *parent, QPoint at, QSize size, const char *name)
{
    auto *e = gui::named(new QLineEdit(parent), name);
    e->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    e->setReadOnly(true);
    gui::placeChild(e, at, size);
    return e;
}

template <void (TInpIzvod::*run)()> Value method(TInpIzvod &w, std::span<const Value>)
{
    (w.*run)();
    return Value();
}

const DynTable<TInpIzvod> &bindings()
{
    static const DynTable<TInpIzvod> table(
        {{"DsTek", [](const TInpIzvod &w) { return Value(ObjectPtr(w.accounts()->shared_from_this())); }, nullptr},
         {"DsHdr", [](const TInpIzvod &w) { return Value(ObjectPtr(w.statements()->shared_from_this())); }, nullptr},
         {"DsBdy", [](const TInpIzvod &w) { return Value(ObjectPtr(w.items()->shared_from_this())); }, nullptr}},
        {{"Create",
          [](TInpIzvod &w, std::span<const Value>) {
              w.create();
              return objectValue(&w);
          }},
         {"OnFormLoad", method<&TInpIzvod::onFormLoad>},
         {"Add", method<&TInpIzvod::add>},
         {"Del", method<&TInpIzvod::del>},
         {"Refresh",
          [](TInpIzvod &w, std::span<const Value> a) {
              w.refresh(a.empty() || !a[0].isText() ? QString() : a[0].text());
              return Value();
          }},
         {"Knjizi", method<&TInpIzvod::knjizi>},
         {"Konto", method<&TInpIzvod::konto>},
         {"Partner", method<&TInpIzvod::partner>},
         {"Komitent", method<&TInpIzvod::komitent>},
         {"Radnik", method<&TInpIzvod::radnik>},
         {"Dabor", method<&TInpIzvod::dabor>},
         {"Banka", method<&TInpIzvod::banka>}});
    return table;
}

} // namespace

TInpIzvod::TInpIzvod(QWidget *owner, QPoint lowerLeft, QSize outer) : gui::TDialog(owner, lowerLeft, outer)
{
    setClassName(u"TInpIzvod"_qs);
    setTitle(u"Uvoz izvoda"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(false, false);
    setSizeable(false);
    const QString firm = currentFirm();
    m_qryTek = newQuery(kAccounts, {{u"Klijent"_qs, Value(firm)}});
    m_qryHdr = newQuery(kStatements, {{u"Klijent"_qs, Value(firm)}, {u"Objekat"_qs, Value(QString())},
                                      {u"Vd"_qs, Value(u"300"_qs)}});
    m_qryBdy = newQuery(kItems, {{u"Klijent"_qs, Value(firm)}, {u"DokId"_qs, Value(QString())}});
    m_dsTek = newCursor(m_qryTek);
    m_dsHdr = newCursor(m_qryHdr, u"inp_izvod"_qs);
    m_dsBdy = newCursor(m_qryBdy);
}

TInpIzvod::~TInpIzvod() = default;

void TInpIzvod::create()
{
    if (m_created)
        return;
    m_created = true;
    m_brwTek = gui::named(newGrid(this, m_dsTek,
                                  {u"GRAY"_qs, {u"sifra"_qs, u"racun"_qs, u"ban_naziv"_qs}, {3, 20, 30}},
                                  {4, 248}, {488, 196}),
                          "BrwTek");
    m_brwTek->footter = false;
    m_brwTek->sizeCols = false;
    m_brwTek->itemMarked = block([this](std::span<const Value>) { accountMarked(); });
    m_brwTek->create();
    m_brwTek->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_brwHdr = gui::named(newGrid(this, m_dsHdr, {u"RED"_qs, {u"broj"_qs, u"datum"_qs, u"sema"_qs}, {6, Value(), 10}},
                                  {496, 248}, {260, 196}),
                          "BrwHdr");
    m_brwHdr->footter = false;
    m_brwHdr->sizeCols = false;
    m_brwHdr->itemMarked = block([this](std::span<const Value>) { statementMarked(); });
    m_brwHdr->create();
    m_brwHdr->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    gui::named(newIcon(this, 701, {760, 412}, [this] { add(); }, {32, 32}, u"Uvoz izvoda"_qs), "IcoAdd");
    gui::named(newIcon(this, 703, {760, 368}, [this] { del(); }, {32, 32}, u"Brisanje izvoda"_qs), "IcoDel");

    m_brwBdy = gui::named(newGrid(this, m_dsBdy,
                                  {u"BLUE"_qs,
                                   {u"ok"_qs, u"rbroj"_qs, u"konto"_qs, u"e"_qs, u"esifra"_qs, u"enaziv"_qs,
                                    u"zaduzenje"_qs, u"odobrenje"_qs, u"racun"_qs, u"naziv"_qs, u"tekuci"_qs,
                                    u"sifra"_qs, u"svrha"_qs, u"sifra_zaduzenja"_qs, u"sifra_odobrenja"_qs},
                                   {Value(), Value(u"99999"_qs), 5, 1, 12, 20, Value(u"999,999,999.99"_qs),
                                    Value(u"999,999,999.99"_qs), 12, 60, 20, 3, 60, 20, 20}},
                                  {4, 28}, {752, 216}),
                          "BrwBdy");
    m_brwBdy->footter = false;
    m_brwBdy->sizeCols = false;
    m_brwBdy->itemMarked = block([this](std::span<const Value>) { itemMarked(); });
    m_brwBdy->create();

    gui::named(newIcon(this, 655, {760, 212}, [this] { refresh(); }, {32, 32}, u"Povezivanje stavki"_qs),
               "IcoRefresh");
    gui::named(newIcon(this, 661, {760, 168}, [this] { knjizi(); }, {32, 32}, u"Knjiženje izvoda"_qs),
               "IcoKnjizi");
    gui::named(newIcon(this, 652, {760, 124}, [this] { konto(); }, {32, 32}, u"Konto stavke bez komitenta"_qs),
               "IcoKonto");

    LabelLook caption;
    caption.align = Qt::AlignRight | Qt::AlignVCenter;
    caption.foreground = gui::clr::DarkRed;
    caption.background = gui::clr::PaleGray;
    gui::named(newLabel(this, u"Tekući:"_qs, {4, 4}, {48, 20}, caption), "LblTekuci");
    m_infBanka = newInfo(this, {52, 4}, {32, 20}, "InfRnBanka");
    m_infRacun = newInfo(this, {88, 4}, {100, 20}, "InfRnRacun");
    m_infKb = newInfo(this, {192, 4}, {24, 20}, "InfRnKb");
    gui::newButton(this, u"Partner"_qs, {240, 0}, {100, 24}, u"8.MS Sans Serif Bold", "BtnPartner",
                   [this] { partner(); });
    gui::newButton(this, u"Komitent"_qs, {344, 0}, {100, 24}, u"8.MS Sans Serif Bold",
                   "BtnKomitent", [this] { komitent(); });
    gui::newButton(this, u"Radnik"_qs, {448, 0}, {100, 24}, u"8.MS Sans Serif Bold", "BtnRadnik",
                   [this] { radnik(); });
    gui::newButton(this, u"Javni prihod"_qs, {552, 0}, {100, 24}, u"8.MS Sans Serif Bold",
                   "BtnJavniPrihod", [this] { dabor(); });
    gui::newButton(this, u"Banka"_qs, {656, 0}, {100, 24}, u"8.MS Sans Serif Bold", "BtnBanka",
                   [this] { banka(); });
    onFormLoad();
    accountMarked();
}

void TInpIzvod::onFormLoad()
{
    // The match and its counterpart stay in view while the item list scrolls sideways.
    m_brwBdy->setLeftFrozen({1, 2, 3, 4, 5, 6});
}

void TInpIzvod::accountMarked()
{
    setQueryParam(m_qryHdr, u"Objekat", Value(m_dsTek->rowCount() > 0 ? cursorText(*m_dsTek, u"sifra"_qs) : QString()));
    m_dsHdr->refresh();
    if (m_brwHdr)
        m_brwHdr->refreshAll();
    statementMarked();
}

void TInpIzvod::statementMarked()
{
    setQueryParam(m_qryBdy, u"DokId", Value(markedDokId()));
    m_dsBdy->refresh();
    if (m_brwBdy)
        m_brwBdy->refreshAll();
    itemMarked();
}

void TInpIzvod::itemMarked()
{
    const QString t = m_dsBdy->rowCount() > 0 ? m_dsBdy->get(Value(u"tekuci"_qs)).text() : QString();
    QString racun = t.mid(4, 13);
    racun.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    while (racun.size() > 1 && racun.startsWith(u'0'))
        racun.remove(0, 1);
    m_infBanka->setText(t.left(3));
    m_infRacun->setText(racun.isEmpty() ? u"0"_qs : racun);
    m_infKb->setText(t.mid(18, 2));
}

QString TInpIzvod::markedDokId() const
{
    return m_dsHdr->rowCount() > 0 && !m_dsHdr->eof() ? cursorText(*m_dsHdr, u"dokid"_qs) : QString();
}

void TInpIzvod::add()
{
    auto *dlg = new TInpIzvodLoad(this);
    auto *in = TType::from(dlg->inpParam());
    in->set(u"DsHdr", Value(ObjectPtr(m_dsHdr->shared_from_this())));
    in->set(u"Provajder", Value(m_dsTek->rowCount() > 0 ? cursorText(*m_dsTek, u"provajder"_qs) : QString()));
    in->set(u"Objekat", queryParam(m_qryHdr, u"Objekat"));
    in->set(u"Vd", queryParam(m_qryHdr, u"Vd"));
    dlg->create();
    centerOn(dlg, this);
    if (dlg->showModal(dlg->numberField()) == 1) {
        const QString dokid = TType::from(dlg->outParam())->get(u"DokId").text();
        const Value ret = TType::from(dlg->outParam())->get(u"Ret");
        m_dsHdr->refresh();
        m_dsHdr->goTop();
        while (!m_dsHdr->eof() && !dokid.isEmpty() && cursorText(*m_dsHdr, u"dokid"_qs) != dokid)
            m_dsHdr->skip();
        m_brwHdr->refreshAll();
        statementMarked();
        if (ret.isNumber() && ret.toInt() == 0)
            refresh(dokid);
    }
    delete dlg;
}

void TInpIzvod::del()
{
    if (m_dsHdr->rowCount() == 0)
        return;
    if (!gui::ask(u"Obrisati izvod "_qs + cursorText(*m_dsHdr, u"broj"_qs) + u" ?"_qs,
                  QStringLiteral("Paznja"), this))
        return;
    if (m_dsHdr->remove()) {
        m_brwHdr->refreshAll();
        statementMarked();
    }
}

void TInpIzvod::refresh(const QString &given)
{
    if (m_dsHdr->rowCount() == 0)
        return;
    const QString dokid = given.isEmpty() ? markedDokId() : given;
    if (const Result<void> r = matchStatement(currentFirm(), dokid); !r) {
        showFailure(r.error(), QStringLiteral("Stavke izvoda nisu povezane."));
        return;
    }
    rereadItems();
}

void TInpIzvod::rereadItems()
{
    const int row = m_dsBdy->recNo();
    m_dsBdy->refresh();
    m_dsBdy->goTo(std::min(row, std::max(m_dsBdy->rowCount(), 1)));
    m_brwBdy->refreshAll();
    itemMarked();
}

void TInpIzvod::knjizi()
{
    if (m_dsHdr->rowCount() == 0)
        return;
    const QString broj = cursorText(*m_dsHdr, u"broj"_qs), dokid = markedDokId();
    if (!gui::ask(u"Proknjižiti izvod "_qs + broj + u" ?"_qs, QStringLiteral("Paznja"), this))
        return;
    const Result<ResultPtr> r = shownQuery(nullptr, QStringLiteral("select funkcije.izvod_knjizi($1, $2);"),
                                           {currentFirm(), dokid}, QStringLiteral("Izvod nije proknjižen."));
    if (!r)
        return;
    gui::inform(QStringLiteral("Izvod %1 je proknjižen kao dokument %2.")
                    .arg(broj, sifarnik::dokIdInText(dokid)),
                QStringLiteral("Obaveštenje"));
}

void TInpIzvod::konto()
{
    if (m_dsBdy->rowCount() == 0 || m_dsBdy->eof())
        return;
    const QString dokid = markedDokId();
    const Value dokstav = m_dsBdy->get(Value(u"rbroj"_qs));
    const auto read =
        shownQuery(nullptr, QStringLiteral("select sifra, naziv from ravnik where entitet='N' and "
                                           "length(btrim(sifra))=5 order by sifra;"));
    if (!read)
        return;
    const ResultPtr &rows = *read;
    const Value picked = PSELECT(windowValue(this), windowValue(m_brwBdy), rows ? Value(ObjectPtr(rows)) : Value());
    PGCLOSE(rows);
    if (!member(picked, u"Ok").logical())
        return;
    const Result<ResultPtr> r = shownQuery(nullptr, QStringLiteral("select funkcije.izvod_stavka_konto($1, $2, $3, $4);"),
                                           {currentFirm(), dokid, QString::number(dokstav.toInt()),
                                            member(picked, u"Sifra").text()},
                                           QStringLiteral("Konto stavke nije upisan."));
    if (!r)
        return;
    rereadItems();
}

void TInpIzvod::partner()
{
    gui::callDeliverable(this, u"PARTNERI"_qs, u"PARTNERI"_qs, {Value()});
}
void TInpIzvod::komitent()
{
    gui::callDeliverable(this, u"KOMITENTI"_qs, u"KOMITENTI"_qs, {Value()});
}
void TInpIzvod::radnik()
{
    gui::callDeliverable(this, u"RADNICI"_qs, u"RADNICI"_qs, {Value()});
}
void TInpIzvod::dabor()
{
    gui::callDeliverable(this, u"DABOR"_qs, u"DABOR"_qs, {Value()});
}
void TInpIzvod::banka()
{
    gui::callDeliverable(this, u"BANKE"_qs, u"BANKE"_qs, {Value()});
}

bool TInpIzvod::getMember(QStringView name, Value &out) const
{
    for (const auto &[n, q] : {std::pair{u"QryTek", &m_qryTek}, {u"QryHdr", &m_qryHdr}, {u"QryBdy", &m_qryBdy}}) {
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0) {
            out = *q;
            return true;
        }
    }
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TInpIzvod::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::prenix
