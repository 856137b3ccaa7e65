#include "modules/normativ/ttehno.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdsbrowse.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "modules/normativ/tehnedit.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/codeblock.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "gui/button.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace zpv::normativ {

using namespace sifarnik;

namespace {

const QStringList kLists = {
    QStringLiteral("select t.broj, t.naziv, t.info::char(100) as info, a.sifra as id, "
                   "(a.orgsifra||' '||a.naziv)::char(40) as proizvod, t.oid"),
    QStringLiteral("from (select *"),
    QStringLiteral("from tehn"),
    QStringLiteral("where klijent=$KLIJENT and objekat=$OBJEKAT #OID) t"),
    QStringLiteral("left outer join artikli a on a.maska=$MASKA and a.sifra=t.sifra"),
    QStringLiteral("where @FILTER"),
    QStringLiteral("order by t.broj;"),
};

// The search text enters only as literals: equal to the number or the product's code, or
// contained in the list's or the product's name without regard to case.
const QString kSearch =
    QStringLiteral("(t.broj=$BUFFER or t.naziv ilike '%' || $BUFFER || '%' or a.orgsifra=$BUFFER "
                   "or a.naziv ilike '%' || $BUFFER || '%')");

const QStringList kOperations = {
    QStringLiteral("select t.id as id, t.nivo as ni, t.poredak as po, r.sifra as rj, r.naziv as rj_naziv, "
                   "o.sifra as od, o.naziv as od_naziv, c.sifra as op, c.naziv as naziv, t.crtez, t.vreme, "
                   "t.info::char(100) as info, t.oid"),
    QStringLiteral("from (select *"),
    QStringLiteral("from tehn_op"),
    QStringLiteral("where klijent=$KLIJENT and objekat=$OBJEKAT and broj=$BROJ #OID) t"),
    QStringLiteral("left outer join oj                o on o.entitet='I' and o.id=t.klijent and o.sifra=t.odeljenje"),
    QStringLiteral("left outer join oj                r on r.entitet='I' and r.id=t.klijent and r.sifra=o.nadredjena"),
    QStringLiteral("left outer join klijenti_rad_oper c on c.klijent=t.klijent and c.oj=t.odeljenje and "
                   "c.sifra=t.operacija"),
    QStringLiteral("order by t.nivo, t.poredak;"),
};

QStringList components(const char *tip)
{
    return {QStringLiteral("select a.sifra as id, a.orgsifra as sifra, a.naziv, a.jm, t.kol, t.oid"),
            QStringLiteral("from (select *"),
            QStringLiteral("from tehn_op_ui"),
            QStringLiteral("where klijent=$KLIJENT and objekat=$OBJEKAT and broj=$BROJ and id=$ID and tip='")
                + QLatin1String(tip) + QStringLiteral("' #OID) t"),
            QStringLiteral("left outer join artikli a on a.maska=$MASKA and a.sifra=t.sifra"),
            QStringLiteral("order by a.orgsifra;")};
}

// The numbering places give no address: it comes from the object itself.
// The firm.
const QString kPlants =
    QStringLiteral("select b.sifra, b.naziv, m.adresa, m.mesto, b.maska "
                   "from mbroj($1) b left join magacini m on m.klijent=$1 and m.sifra=b.sifra "
                   "where b.tip='M' and b.vid='5' order by b.sifra");

const char *const kFields[] = {"Sifra", "Naziv", "Adresa", "Mesto", "Maska"};

struct LevelText
{
    const char *addFailed, *updFailed, *question, *delFailed, *codeColumn;
};

const LevelText kText[] = {
    {"Neuspeo pokusaj unosa stavke Tehnologije.", "Neuspeo pokusaj unosa ispravke Tehnologije.",
     "Obrisati tehnolosku listu [", "Neuspeo pokusaj brisanja tehnoloske liste.", "broj"},
    {"Neuspeo pokusaj unosa stavke Tehnoloske liste.", "Neuspeo pokusaj unosa stavke Tehnoloske liste.",
     "Obrisati operaciju [", "Neuspeo pokusaj brisanja operacije.", "op"},
    {"Neuspeo pokusaj unosa stavke Ulazne komponente.", "Neuspeo pokusaj unosa stavke Ulazne komponente.",
     "Obrisati ulaz [", "Neuspeo pokusaj brisanja ulaza.", "sifra"},
    {"Neuspeo pokusaj unosa stavke Izlazne komponente.", "Neuspeo pokusaj unosa stavke Izlazne komponente.",
     "Obrisati izlaz [", "Neuspeo pokusaj brisanja izlaza.", "sifra"},
};

} // namespace

TTehno::TTehno(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), m_tmb(TType::newObject())
{
    setClassName(u"TTehno"_qs);
    setTitle(u"Normativi"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    const Value firm(currentFirm());
    const Value empty{QString()};
    m_qry[Lists] = newQuery(kLists, {{u"Klijent"_qs, firm}, {u"Maska"_qs, empty}, {u"Objekat"_qs, empty},
                                     {u"Buffer"_qs, empty}, {u"Filter"_qs, Value(u"false"_qs)}});
    m_qry[Operations] = newQuery(kOperations, {{u"Klijent"_qs, firm}, {u"Objekat"_qs, empty}, {u"Broj"_qs, empty}});
    m_qry[Inputs] = newQuery(components("U"), {{u"Klijent"_qs, firm}, {u"Maska"_qs, empty}, {u"Objekat"_qs, empty},
                                               {u"Broj"_qs, empty}, {u"Id"_qs, empty}});
    m_qry[Outputs] = newQuery(components("I"), {{u"Klijent"_qs, firm}, {u"Maska"_qs, empty}, {u"Objekat"_qs, empty},
                                                {u"Broj"_qs, empty}, {u"Id"_qs, empty}});
    m_ds[Lists] = newCursor(m_qry[Lists], u"tehn"_qs);
    m_ds[Operations] = newCursor(m_qry[Operations], u"tehn_op"_qs);
    m_ds[Inputs] = newCursor(m_qry[Inputs], u"tehn_op_ui"_qs);
    m_ds[Outputs] = newCursor(m_qry[Outputs], u"tehn_op_ui"_qs);
}

TTehno::~TTehno() = default;

void TTehno::create()
{
    if (m_created)
        return;
    m_created = true;
    const int h = height();
    LabelLook bold;
    gui::named(newLabel(this, u"Proizvodni pogoni"_qs, {4, h - 26}, {120, 20}, bold), "LblPogon");
    gui::newButton(this, u"Odaberi"_qs, {128, h - 26}, {72, 22}, u"8.MS Sans Serif Bold",
                   "BtnOdaberi", [this] { odaberi(m_tree->currentItem()); });
    m_infPogon = gui::named(newLabel(this, QString(), {204, h - 26}, {200, 20}, bold), "InfPogon");
    m_infPogon->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    gui::named(newLabel(this, u"Pretraga"_qs, {410, h - 26}, {60, 20}, bold), "LblTrazi");
    m_edtTrazi = gui::named(new gui::TEditString(this, {472, h - 26}, {200, 22}), "EdtTrazi");
    m_edtTrazi->setFont(gui::platformFont(u"10.MS Sans Serif"));
    m_edtTrazi->create();
    // True: the field may always be left.
    m_edtTrazi->valid = makeBlock([this](std::span<const Value>) { return Value(trazi()); });
    gui::named(newIcon(this, 653, {678, h - 28}, [this] { trazi(); }), "IcoTrazi");
    gui::named(newIcon(this, 701, {708, h - 28}, [this] { add(Lists); }), "IcoThAdd");
    gui::named(newIcon(this, 702, {736, h - 28}, [this] { upd(Lists); }), "IcoThUpd");
    gui::named(newIcon(this, 703, {764, h - 28}, [this] { del(Lists); }), "IcoThDel");

    m_tree = gui::named(new QTreeWidget(this), "TreeObj");
    m_tree->setFont(gui::platformFont(u"8.MS Sans Serif"));
    m_tree->setHeaderHidden(true);
    gui::placeChild(m_tree, {4, h - 192}, {300, 160});
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *i) { odaberi(i); });

    const auto grid = [this](Level level, const char *name, const QString &scheme, const QStringList &cols,
                             const ValueList &widths, QPoint at, QSize size, int font) {
        TDsBrowse *b = gui::named(newGrid(this, m_ds[level], {scheme, cols, widths}, at, size), name);
        b->fntSize = font;
        b->footter = false;
        b->keyBoard = block([this, level](std::span<const Value> a) { key(level, keyOf(a)); });
        if (level == Lists)
            b->itemMarked = block([this](std::span<const Value>) { opOdaberi(); });
        else if (level == Operations)
            b->itemMarked = block([this](std::span<const Value>) { uiOdaberi(); });
        b->create();
        if (level == Inputs || level == Outputs)
            b->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_brw[level] = b;
    };
    grid(Lists, "BrwTehn", u"GRAY"_qs, {u"broj"_qs, u"naziv"_qs, u"proizvod"_qs, u"info"_qs}, {5, 40, 40, 100},
         {308, h - 192}, {480, 160}, 10);

    m_infOper = gui::named(newLabel(this, QString(), {4, h - 220}, {620, 20}, bold), "InfOper");
    m_infOper->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const std::pair<const char *, std::function<void()>> opIcons[] = {
        {"IcoOpAdd", [this] { add(Operations); }}, {"IcoOpUpd", [this] { upd(Operations); }},
        {"IcoOpDel", [this] { del(Operations); }}, {"IcoOpDelAll", [this] { opDelAll(); }},
        {"IcoOpPrn", [this] { opPrint(); }}};
    const int opPictures[] = {701, 702, 703, 706, 652};
    for (int i = 0; i < 5; ++i)
        gui::named(newIcon(this, opPictures[i], {632 + i * 30, h - 222}, opIcons[i].second), opIcons[i].first);
    grid(Operations, "BrwOper", u"RED"_qs,
         {u"id"_qs, u"ni"_qs, u"po"_qs, u"rj"_qs, u"od"_qs, u"op"_qs, u"naziv"_qs, u"vreme"_qs, u"crtez"_qs, u"info"_qs},
         {3, Value(u"99"_qs), Value(u"99"_qs), 5, 5, 5, 40, 8, Value(), 100}, {4, h - 376}, {784, 152}, 10);

    gui::named(newLabel(this, u"Ulaz - Sastavne komponente"_qs, {4, h - 402}, {200, 20}, bold), "LblUlaz");
    gui::named(newLabel(this, u"Izlaz - Proizvod/i"_qs, {400, h - 402}, {200, 20}, bold), "LblIzlaz");
    const char *ulNames[] = {"IcoUlAdd", "IcoUlUpd", "IcoUlDel"};
    const char *izNames[] = {"IcoIzAdd", "IcoIzUpd", "IcoIzDel"};
    for (int i = 0; i < 3; ++i) {
        const auto act = [this, i](Level level) {
            return [this, i, level] { i == 0 ? add(level) : i == 1 ? upd(level) : del(level); };
        };
        gui::named(newIcon(this, 701 + i, {304 + i * 28, h - 404}, act(Inputs)), ulNames[i]);
        gui::named(newIcon(this, 701 + i, {704 + i * 28, h - 404}, act(Outputs)), izNames[i]);
    }
    const QStringList cols = {u"sifra"_qs, u"naziv"_qs, u"jm"_qs, u"kol"_qs};
    const ValueList widths = {6, 30, 3, Value(u"999,999.999"_qs)};
    grid(Inputs, "BrwUlaz", u"BLUE"_qs, cols, widths, {4, 4}, {388, h - 412}, 8);
    grid(Outputs, "BrwIzlaz", u"MAGENTA"_qs, cols, widths, {400, 4}, {388, h - 412}, 8);
    onFormLoad();
}

void TTehno::onFormLoad()
{
    m_tree->clear();
    const Result<ResultPtr> read = shownQuery(nullptr, kPlants, {currentFirm()});
    for (int row = 0; read && row < read.value()->rows(); ++row) {
        const TResult &rows = *read.value();
        QStringList record;
        for (const char *f : kFields) {
            const int col = rows.fnumber(QString::fromLatin1(f).toLower());
            record << (col < 0 ? QString() : rows.cell(row, col).text());
        }
        auto *item = new QTreeWidgetItem(m_tree->invisibleRootItem(), {record[0] + u' ' + fitted(record[1], 30)});
        item->setData(0, Qt::UserRole, record);
    }
}

QString TTehno::plant() const
{
    return TType::from(m_tmb)->get(u"Sifra").text();
}

Value TTehno::column(Level level, const QString &name) const
{
    return m_ds[level]->get(Value(name));
}

void TTehno::odaberi(QTreeWidgetItem *item)
{
    if (!item || !item->data(0, Qt::UserRole).isValid())
        return;
    const QStringList record = item->data(0, Qt::UserRole).toStringList();
    for (int i = 0; i < 5; ++i)
        TType::from(m_tmb)->set(QString::fromLatin1(kFields[i]), Value(record.value(i)));
    m_infPogon->setText(record.value(0) + u' ' + record.value(1).trimmed());
    m_infOper->clear();
    m_edtTrazi->setData(Value(QString()));
    setQueryParam(m_qry[Lists], u"Maska", Value(record.value(4)));
    setQueryParam(m_qry[Lists], u"Objekat", Value(record.value(0)));
    setQueryParam(m_qry[Lists], u"Filter", Value(u"false"_qs));
    m_ds[Lists]->refresh();
    // The levels below follow the marked list: with none they are emptied.
    opOdaberi();
}

bool TTehno::trazi()
{
    const QString text = m_edtTrazi->getData().text().trimmed();
    if (text.isEmpty()) {
        setQueryParam(m_qry[Lists], u"Filter", Value(u"true"_qs));
        setQueryParam(m_qry[Lists], u"Buffer", Value(QString()));
    } else {
        // A quote or a wildcard in the text stays a character of the pattern.
        setQueryParam(m_qry[Lists], u"Filter", newQuery({kSearch}, {{u"Buffer"_qs, Value(text)}}));
        setQueryParam(m_qry[Lists], u"Buffer", Value(text));
    }
    m_ds[Lists]->refresh();
    opOdaberi();
    return true;
}

void TTehno::opOdaberi()
{
    if (m_ds[Lists]->rowCount() > 0)
        m_infOper->setText(u"Tehnoloska lista: " + column(Lists, u"broj"_qs).text() + u' ' +
                           column(Lists, u"naziv"_qs).text().trimmed());
    else
        m_infOper->clear();
    setQueryParam(m_qry[Operations], u"Objekat", Value(plant()));
    setQueryParam(m_qry[Operations], u"Broj", m_ds[Lists]->rowCount() ? column(Lists, u"broj"_qs) : Value(QString()));
    m_ds[Operations]->refresh();
    uiOdaberi();
}

void TTehno::uiOdaberi()
{
    const bool any = m_ds[Operations]->rowCount() > 0;
    for (Level l : {Inputs, Outputs}) {
        setQueryParam(m_qry[l], u"Maska", TType::from(m_tmb)->get(u"Maska"));
        setQueryParam(m_qry[l], u"Objekat", Value(plant()));
        setQueryParam(m_qry[l], u"Broj", m_ds[Lists]->rowCount() ? column(Lists, u"broj"_qs) : Value(QString()));
        setQueryParam(m_qry[l], u"Id", any ? column(Operations, u"id"_qs) : Value(QString()));
        m_ds[l]->refresh();
    }
}

// A new or deleted row moves the current row: the levels below follow it, so that nothing is
// written under a list or an operation other than the one they show.
void TTehno::followLevel(Level level)
{
    if (level == Lists)
        opOdaberi();
    else if (level == Operations)
        uiOdaberi();
}

void TTehno::key(Level level, int k)
{
    switch (k) {
    case gui::key::Enter: add(level); break;
    case gui::key::Insert: upd(level); break;
    case gui::key::Delete: del(level); break;
    case gui::key::ShiftDelete:
        if (level == Operations)
            opDelAll();
        break;
    default: break;
    }
}

void TTehno::add(Level level)
{
    // No row is written under a list or an operation that is not the marked one.
    const bool ready = level == Lists        ? !plant().trimmed().isEmpty()
                       : level == Operations ? m_ds[Lists]->rowCount() > 0
                                             : m_ds[Lists]->rowCount() > 0 && m_ds[Operations]->rowCount() > 0;
    if (ready) {
        const Value desk = windowValue(desktop()), own = windowValue(this), mode(u"I"_qs), obj(plant());
        Value rec;
        if (level == Lists) {
            const Value a[] = {desk, own, mode, obj};
            rec = listDialog(a);
        } else if (level == Operations) {
            const Value a[] = {desk, own, mode, obj, column(Lists, u"broj"_qs)};
            rec = operationDialog(a);
        } else {
            const Value a[] = {desk, own, mode, obj, column(Lists, u"broj"_qs), column(Operations, u"id"_qs),
                               Value(level == Inputs ? u"U"_qs : u"I"_qs), TType::from(m_tmb)->get(u"Maska")};
            rec = componentDialog(a);
        }
        if (!rec.isNil()) {
            TType *t = TType::from(rec);
            t->set(u"Klijent", Value(currentFirm()));
            t->set(u"Objekat", obj);
            if (level != Lists)
                t->set(u"Broj", column(Lists, u"broj"_qs));
            if (level == Inputs || level == Outputs) {
                t->set(u"Id", column(Operations, u"id"_qs));
                t->set(u"Tip", Value(level == Inputs ? u"U"_qs : u"I"_qs));
            }
            if (!m_ds[level]->append(rec))
                gui::warning(QString::fromUtf8(kText[level].addFailed));
            else
                followLevel(level);
        }
    }
    m_brw[level]->setFocus();
}

void TTehno::upd(Level level)
{
    const bool ready = m_ds[level]->rowCount() > 0 && (level == Lists || m_ds[Lists]->rowCount() > 0);
    if (ready) {
        const Value desk = windowValue(desktop()), own = windowValue(this), mode(u"U"_qs), obj(plant());
        Value rec;
        if (level == Lists) {
            const Value a[] = {desk, own, mode, obj, column(Lists, u"broj"_qs)};
            rec = listDialog(a);
        } else if (level == Operations) {
            const Value a[] = {desk, own, mode, obj, column(Lists, u"broj"_qs), column(Operations, u"id"_qs)};
            rec = operationDialog(a);
        } else {
            const Value a[] = {desk, own, mode, obj, column(Lists, u"broj"_qs), column(Operations, u"id"_qs),
                               Value(level == Inputs ? u"U"_qs : u"I"_qs), TType::from(m_tmb)->get(u"Maska"),
                               column(level, u"id"_qs)};
            rec = componentDialog(a);
        }
        if (!rec.isNil() && !m_ds[level]->update(rec))
            gui::warning(QString::fromUtf8(kText[level].updFailed));
    }
    m_brw[level]->setFocus();
}

void TTehno::del(Level level)
{
    if (m_ds[level]->rowCount() > 0 &&
        gui::ask(QString::fromUtf8(kText[level].question) +
                     column(level, QString::fromLatin1(kText[level].codeColumn)).text() + u"] " +
                     column(level, u"naziv"_qs).text().trimmed() + u" ?",
                 QStringLiteral("Paznja"), this)) {
        if (!m_ds[level]->remove())
            gui::warning(QString::fromUtf8(kText[level].delFailed));
        else
            followLevel(level);
    }
    m_brw[level]->setFocus();
}

void TTehno::opDelAll()
{
    if (m_ds[Operations]->rowCount() > 0 &&
        gui::ask(u"Obrisati sve operacije za [" + column(Lists, u"broj"_qs).text() + u"] " +
                     column(Lists, u"naziv"_qs).text().trimmed() + u" ?",
                 QStringLiteral("Paznja"), this)) {
        if (!m_ds[Operations]->zap())
            gui::warning(u"Neuspeo pokusaj brisanja operacija."_qs);
        else
            followLevel(Operations);
    }
    m_brw[Operations]->setFocus();
}

void TTehno::opPrint()
{
    if (m_ds[Operations]->rowCount() == 0)
        return;
    const Value params = makeRecord({{u"Objekat"_qs, Value(plant())}, {u"Sifra"_qs, column(Lists, u"id"_qs)}});
    gui::callDeliverable(this, u"REPORT"_qs, u"VIEWREPORT"_qs,
                         {Value(u"NORMATIV"_qs), Value(u"0"_qs), params, windowValue(this)});
}

namespace {

using L = TTehno::Level;

template <L level> Value levelAdd(TTehno &w, std::span<const Value>) { w.add(level); return {}; }
template <L level> Value levelUpd(TTehno &w, std::span<const Value>) { w.upd(level); return {}; }
template <L level> Value levelDel(TTehno &w, std::span<const Value>) { w.del(level); return {}; }
template <L level> Value levelKey(TTehno &w, std::span<const Value> a)
{
    w.key(level, a.empty() ? 0 : a[0].toInt());
    return {};
}

const DynTable<TTehno> &bindings()
{
    static const DynTable<TTehno> table(
        {},
        {{"Create", [](TTehno &w, std::span<const Value>) { w.create(); return objectValue(&w); }},
         {"OnFormLoad", [](TTehno &w, std::span<const Value>) { w.onFormLoad(); return Value(); }},
         {"Odaberi", [](TTehno &w, std::span<const Value> a) {
              w.odaberi(sifarnik::treeItemArg(w.tree(), a.empty() ? Value() : a[0]));
              return Value();
          }},
         {"Trazi", [](TTehno &w, std::span<const Value>) { return Value(w.trazi()); }},
         {"OpOdaberi", [](TTehno &w, std::span<const Value>) { w.opOdaberi(); return Value(); }},
         {"UiOdaberi", [](TTehno &w, std::span<const Value>) { w.uiOdaberi(); return Value(); }},
         {"ThKey", levelKey<L::Lists>}, {"ThAdd", levelAdd<L::Lists>}, {"ThUpd", levelUpd<L::Lists>},
         {"ThDel", levelDel<L::Lists>}, {"OpKey", levelKey<L::Operations>}, {"OpAdd", levelAdd<L::Operations>},
         {"OpUpd", levelUpd<L::Operations>}, {"OpDel", levelDel<L::Operations>},
         {"OpDelAll", [](TTehno &w, std::span<const Value>) { w.opDelAll(); return Value(); }},
         {"OpPrint", [](TTehno &w, std::span<const Value>) { w.opPrint(); return Value(); }},
         {"UlKey", levelKey<L::Inputs>}, {"UlAdd", levelAdd<L::Inputs>}, {"UlUpd", levelUpd<L::Inputs>},
         {"UlDel", levelDel<L::Inputs>}, {"IzKey", levelKey<L::Outputs>}, {"IzAdd", levelAdd<L::Outputs>},
         {"IzUpd", levelUpd<L::Outputs>}, {"IzDel", levelDel<L::Outputs>}});
    return table;
}

} // namespace

bool TTehno::getMember(QStringView name, Value &out) const
{
    static const std::pair<const char16_t *, int> queries[] = {
        {u"QryTehn", 0}, {u"QryOper", 1}, {u"QryUlaz", 2}, {u"QryIzlaz", 3}};
    static const std::pair<const char16_t *, int> cursors[] = {
        {u"DsTehn", 0}, {u"DsOper", 1}, {u"DsUlaz", 2}, {u"DsIzlaz", 3}};
    if (name.compare(u"TMb", Qt::CaseInsensitive) == 0) {
        out = m_tmb;
        return true;
    }
    for (const auto &[n, i] : queries)
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0) {
            out = m_qry[i];
            return true;
        }
    for (const auto &[n, i] : cursors)
        if (name.compare(QStringView(n), Qt::CaseInsensitive) == 0) {
            out = Value(ObjectPtr(m_ds[i]));
            return true;
        }
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TTehno::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::normativ
