#include "modules/utilon/tkomobrstampa.h"

#include "gui/message.h"
#include "modules/utilon/utilonsql.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tresult.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tbusybox.h"
#include "gui/tdslistbox.h"
#include "gui/ticon.h"
#include "platform/dyncall.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/sqltext.h"

#include <QLabel>
#include <QTreeWidget>

namespace zpv::utilon {

using namespace sifarnik;

namespace {

// Each entry keeps its code triple (place, street, customer) and its level (0 place, 1 street,
// 2 customer).
constexpr int kKodovi = Qt::UserRole + 1;
constexpr int kNivo = Qt::UserRole + 2;

QTreeWidgetItem *dodaj(QTreeWidgetItem *parent, const QString &caption, const QStringList &kodovi, int nivo)
{
    auto *item = new QTreeWidgetItem(parent, {caption});
    item->setData(0, kKodovi, kodovi);
    item->setData(0, kNivo, nivo);
    return item;
}

QStringList kodovi(const QTreeWidgetItem *item)
{
    return item->data(0, kKodovi).toStringList();
}

QString caption(const QTreeWidgetItem *item)
{
    return item ? item->text(0).trimmed() : QString();
}

TDsListBox *novaLista(QWidget *parent, const QStringList &query, QPoint at)
{
    auto *l = new TDsListBox(parent);
    l->setMember(u"Query", Value(sifarnik::templateText(query)));
    l->setFocusPolicy(Qt::StrongFocus);
    gui::placeChild(l, at, {160, 20});
    return l;
}

// A code column of a row: NULL and blanks read as no code.
QString kod(const ResultPtr &r, int row, const char *column)
{
    return r->cell(row, r->fieldNumber(Value(QString::fromLatin1(column))) - 1).text().trimmed();
}

} // namespace

TKomObrStampa::TKomObrStampa(QWidget *owner, QPoint pos, QSize size)
    : gui::TDialog(owner, pos, size)
    , m_klijent(currentFirm())
{
    setClassName(QStringLiteral("TKomObrStampa"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QStringLiteral("Štampa mesečnih obračuna"));
    setMinMaxButtons(true, true);
    setMinimumSize(size);
}

TKomObrStampa::~TKomObrStampa() = default;

void TKomObrStampa::create()
{
    const char *bold = "8.MS Sans Serif Bold";
    m_tree = gui::named(new QTreeWidget(this), "TreeLista");
    gui::placeChild(m_tree, {4, 4}, {432, 432});
    m_tree->setFont(gui::platformFont(QString::fromLatin1(bold)));
    gui::setForeground(m_tree, 1);
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setFocusPolicy(Qt::StrongFocus);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { odaberiMesto(item); });
    connect(m_tree, &QTreeWidget::itemActivated, this, [this] { stampa(); });

    auto *filter = gui::named(new gui::TBoxGroup(this, {444, 272}, {180, 172}), "GrpFilter");
    filter->setTitle(QStringLiteral("Filter"));
    filter->setFont(gui::platformFont(QString::fromLatin1(bold)));
    const LabelLook grey{"8.MS Sans Serif", 15, -1, Qt::AlignLeft | Qt::AlignVCenter};
    gui::named(newLabel(filter, QStringLiteral("Mesto brojanja"), {10, 132}, {160, 20}, grey), "LblMb");
    m_lstMb = gui::named(novaLista(filter, sql::mesta, {10, 108}), "LstMb");
    m_lstMb->setMember(u"Klijent", Value(m_klijent));
    m_lstMb->setItemSelected(block([this](std::span<const Value>) { odaberiMb(); }));
    gui::named(newLabel(filter, QStringLiteral("Za mesec"), {10, 84}, {160, 20}, grey), "LblMesec");
    m_lstMesec = gui::named(novaLista(filter, sql::meseci, {10, 60}), "LstMesec");
    m_lstMesec->setMember(u"Klijent", Value(m_klijent));
    m_lstMesec->setMember(u"Objekat", Value(QStringLiteral("*")));
    m_lstMesec->setMember(u"Vd", Value(m_vd));
    m_lstMesec->setItemSelected(block([this](std::span<const Value>) { odaberiMesec(); }));
    gui::named(newIcon(filter, 652, {74, 16}, [this] { stampa(); }, {32, 32}), "IcoPrint");

    auto *lokacija = gui::named(new gui::TBoxGroup(this, {444, 104}, {180, 160}), "GrpLokacija");
    lokacija->setTitle(QStringLiteral("Odabrana lokacija"));
    lokacija->setFont(gui::platformFont(QString::fromLatin1(bold)));
    const LabelLook pink{"8.MS Sans Serif", -1, 3, Qt::AlignLeft | Qt::AlignVCenter};
    m_lblMesto = gui::named(newLabel(lokacija, QString(), {10, 120}, {160, 20}, pink), "LblMesto");
    m_lblUlica = gui::named(newLabel(lokacija, QString(), {10, 96}, {160, 20}, pink), "LblUlica");
    m_lblKomitent = gui::named(newLabel(lokacija, QString(), {10, 8}, {160, 60},
                                        {"8.MS Sans Serif", -1, 3, Qt::AlignLeft | Qt::AlignTop, true}),
                               "LblKomitent");

    auto *razno = gui::named(new gui::TBoxGroup(this, {444, 4}, {180, 92}), "GrpRazno");
    razno->setTitle(QStringLiteral("Razno"));
    razno->setFont(gui::platformFont(QString::fromLatin1(bold)));
    gui::named(newIcon(razno, 671, {74, 30}, [this] { close(); }, {32, 32}), "IcoExit");
    setTabOrder(m_tree, m_lstMb);
    setTabOrder(m_lstMb, m_lstMesec);
    onFormLoad();
}

void TKomObrStampa::onFormLoad()
{
    m_lstMb->setData(Value());
    m_lstMesec->setData(Value());
}

void TKomObrStampa::odaberiMb()
{
    m_lstMesec->setMember(u"Objekat", m_lstMb->getData());
    m_lstMesec->setMember(u"Vd", Value(m_vd));
    m_lstMesec->setData(Value(0.0));
    for (QLabel *l : {m_lblMesto, m_lblUlica, m_lblKomitent})
        l->clear();
}

void TKomObrStampa::odaberiMesec()
{
    for (QLabel *l : {m_lblMesto, m_lblUlica, m_lblKomitent})
        l->clear();
    const Value mesec = m_lstMesec->getData();
    if (mesec.isNil()) {
        gui::warning(QStringLiteral("Odaberite mesec za pripremu liste."),
                     QStringLiteral("Upozorenje"));
        return;
    }
    m_tree->hide();
    gui::TBusyBox busy(this);
    busy.showBusy(QStringLiteral("Priprema podataka ..."));
    m_tree->clear();
    if (const auto found = shownQuery(nullptr, sql::trazMesta, racuniParams(mesec))) {
        const ResultPtr &r = *found;
        for (int row = 0; row < r->rows(); ++row)
            addUlice(m_tree->invisibleRootItem(), mesec, kod(r, row, "sifra"), kod(r, row, "naziv"));
        PGCLOSE(r);
    }
    busy.hideBusy();
    m_tree->show();
}

QStringList TKomObrStampa::racuniParams(const Value &mesec) const
{
    return {m_klijent, m_lstMb->getData().text(), m_vd,
            mesec.isNumber() ? formatNumber(mesec.number()) : mesec.text().trimmed()};
}

void TKomObrStampa::addUlice(QTreeWidgetItem *root, const Value &mesec, const QString &mesto, const QString &naziv)
{
    QTreeWidgetItem *item = dodaj(root, naziv, {mesto, QString(), QString()}, 0);
    if (const auto found = shownQuery(nullptr, sql::trazUlice, racuniParams(mesec) << mesto)) {
        const ResultPtr &r = *found;
        for (int row = 0; row < r->rows(); ++row)
            addKomitent(item, mesec, mesto, kod(r, row, "sifra"), kod(r, row, "naziv"));
        PGCLOSE(r);
    }
}

void TKomObrStampa::addKomitent(QTreeWidgetItem *mesto, const Value &mesec, const QString &sifraMesta,
                                const QString &ulica, const QString &naziv)
{
    QTreeWidgetItem *item = dodaj(mesto, naziv, {sifraMesta, ulica, QString()}, 1);
    if (const auto found =
            shownQuery(nullptr, sql::trazKomitenti, racuniParams(mesec) << sifraMesta << ulica)) {
        const ResultPtr &r = *found;
        for (int row = 0; row < r->rows(); ++row)
            dodaj(item, kod(r, row, "naziv"), {sifraMesta, ulica, kod(r, row, "sifra")}, 2);
        PGCLOSE(r);
    }
}

void TKomObrStampa::odaberiMesto(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QStringList k = kodovi(item);
    if (k.size() != 3)
        return;
    const bool m = !k.at(0).isEmpty(), u = !k.at(1).isEmpty(), s = !k.at(2).isEmpty();
    if (m && !u && !s) {
        m_lblMesto->setText(k.at(0) + u' ' + caption(item));
        m_lblUlica->clear();
        m_lblKomitent->clear();
    } else if (m && u && !s) {
        m_lblMesto->setText(k.at(0) + u' ' + caption(item->parent()));
        m_lblUlica->setText(k.at(1) + u' ' + caption(item));
        m_lblKomitent->clear();
    } else if (m && u && s) {
        m_lblMesto->setText(k.at(0) + u' ' + caption(item->parent() ? item->parent()->parent() : nullptr));
        m_lblUlica->setText(k.at(1) + u' ' + caption(item->parent()));
        m_lblKomitent->setText(k.at(2) + u' ' + caption(item));
    }
}

// A code the entry stands for filters by its value; one that is not set (customers without a
// place or street) filters for the missing value, never for everything.
QString TKomObrStampa::lista()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return QString();
    const QStringList k = kodovi(item);
    const int nivo = item->data(0, kNivo).toInt();
    QStringList brojevi;
    if (const auto found =
            shownQuery(nullptr, sql::stampa,
                       racuniParams(m_lstMesec->getData())
                           << k.value(0) << k.value(1) << k.value(2) << QString::number(nivo))) {
        const ResultPtr &r = *found;
        for (int row = 0; row < r->rows(); ++row)
            brojevi << ::zpv::sql::literal(Value(r->cell(row, 0).text()));
        PGCLOSE(r);
    }
    return brojevi.join(u',');
}

void TKomObrStampa::stampa()
{
    if (!m_tree->currentItem()) {
        gui::warning(QStringLiteral("Nista nije odabrano za stampu !"), QStringLiteral("Štampa"));
        return;
    }
    const QString brojevi = lista();
    if (brojevi.isEmpty()) {
        gui::warning(QStringLiteral("Nema dokumenata za stampu !"), QStringLiteral("Štampa"));
        return;
    }
    const QString objekat = m_lstMb->getData().text();
    // A refused read stops the print rather than print against no catalogue.
    const auto shema = shownValue(nullptr, sql::artShema, {m_klijent, objekat});
    if (!shema)
        return;
    const QString maska = shema->isNil() ? QString() : shema->text();
    const Value params = makeRecord({{QStringLiteral("ArtShema"), Value(maska)},
                                     {QStringLiteral("Objekat"), Value(objekat)},
                                     {QStringLiteral("Tabela"), Value(QStringLiteral("kpromet"))},
                                     {QStringLiteral("Vd"), Value(m_vd)},
                                     {QStringLiteral("Vid"), Value(QStringLiteral("8"))},
                                     {QStringLiteral("Lista"), Value(brojevi)}});
    gui::callDeliverable(this, QStringLiteral("REPORT"), QStringLiteral("VIEWREPORT"),
                         {Value(m_vd), Value(QStringLiteral("8")), params, windowValue(this)});
}

const DynTable<TKomObrStampa> &TKomObrStampa::names()
{
    static const DynTable<TKomObrStampa> table(
        {{"Vd", [](const TKomObrStampa &w) { return Value(w.m_vd); },
          [](TKomObrStampa &w, const Value &v) { w.m_vd = v.text(); }}},
        {{"Create", gui::createCall<TKomObrStampa>},
         {"OnFormLoad", dynCall<&TKomObrStampa::onFormLoad>},
         {"OdaberiMb", dynCall<&TKomObrStampa::odaberiMb>},
         {"OdaberiMesec", dynCall<&TKomObrStampa::odaberiMesec>},
         {"OdaberiMesto", [](TKomObrStampa &w, std::span<const Value>) {
              w.odaberiMesto(w.m_tree->currentItem());
              return Value();
          }},
         // (root, month, place code, place name): a place with its streets under the root.
         {"AddUlice", [](TKomObrStampa &w, std::span<const Value> a) {
              w.addUlice(w.m_tree->invisibleRootItem(), arg(a, 1), arg(a, 2).text().trimmed(),
                         arg(a, 3).text().trimmed());
              return Value();
          }},
         // (place item, month, place code, street code, street name): a script's item is no item
         // of this tree, so the street goes under the place item of that code (made when missing).
         {"AddKomitent", [](TKomObrStampa &w, std::span<const Value> a) {
              const QString place = arg(a, 2).text().trimmed();
              QTreeWidgetItem *parent = nullptr;
              for (int i = 0; i < w.m_tree->topLevelItemCount() && !parent; ++i) {
                  if (kodovi(w.m_tree->topLevelItem(i)).value(0) == place)
                      parent = w.m_tree->topLevelItem(i);
              }
              if (!parent)
                  parent = dodaj(w.m_tree->invisibleRootItem(), place, {place, QString(), QString()}, 0);
              w.addKomitent(parent, arg(a, 1), place, arg(a, 3).text().trimmed(), arg(a, 4).text().trimmed());
              return Value();
          }},
         {"Stampa", dynCall<&TKomObrStampa::stampa>}});
    return table;
}

bool TKomObrStampa::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TKomObrStampa::setMember(QStringView name, const Value &value)
{
    return names().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TKomObrStampa::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::utilon
