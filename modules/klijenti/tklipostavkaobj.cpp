// The right half of the setup window: what hangs off the marked unit, and adding and
// correcting it.
#include "modules/klijenti/tklipostavka.h"

#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/message.h"
#include "modules/klijenti/klijentidialogs.h"
#include "modules/klijenti/klijentirows.h"
#include "modules/klijenti/klijentirules.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include <QListWidget>
#include <QTreeWidget>

namespace zpv::klijenti {

using namespace sifarnik;

namespace {

const QString kObjectsUnderRj =
    QStringLiteral("Objekti (prodavnice, magacini, ...) se unose pod jedinicom tipa RJ.");

const QString kObjectCols = QStringLiteral(
    "select 'M'::char(1) as tip, vrsta, oj, sifra, pripada, naziv, adresa, mesto, konto, maska");
const QString kWorkPlaceCols = QStringLiteral(
    "select 'Q'::char(1) as tip, '0'::char(1) as vrsta, r.oj, r.radmesto as sifra, r.broj::bpchar as pripada, "
    "m.naziv, '' as adresa, '' as mesto, '' as konto, '' as maska");
const QString kSalesCols = QStringLiteral(
    "select 'E'::char(1) as tip, '0'::char(1) as vrsta, oj, sifra, grupa as pripada, naziv, '' as adresa, "
    "'' as mesto, '' as konto, '' as maska");
const QString kAccountCols = QStringLiteral(
    "select 'T'::char(1) as tip, tip as vrsta, oj, sifra, csd as pripada, case when rn_banka<>'' then "
    "rn_banka||'-'||rn_racun||'-'||rn_kb else naziv end as naziv, '' as adresa, '' as mesto, konto, "
    "(select vid from tekuci_tip where sifra=tekuci.tip) as maska");

const QStringList kObjectsOfKindAdd = {kObjectCols + QStringLiteral(", oid"), "from magacini",
    "where klijent=$KLIJENT and vrsta=$VRSTA #OID", "order by sifra;"};
const QStringList kWorkPlaceAdd = {kWorkPlaceCols + QStringLiteral(", r.oid"), "from (select *", "from klijenti_rad_mesta_oj",
    "where klijent=$KLIJENT and oj=$OJ #OID) r", "left outer join rad_mesta m on m.sifra=r.radmesto",
    "order by r.radmesto;"};
const QStringList kSalesPlaceAdd = {kSalesCols + QStringLiteral(", oid"), "from mp", "where klijent=$KLIJENT and oj=$OJ #OID",
    "order by sifra;"};
const QStringList kAccountAdd = {kAccountCols + QStringLiteral(", oid"), "from tekuci",
    "where entitet='I' and id=$KLIJENT and tip=$TIP and oj=$OJ #OID", "order by sifra;"};
const QStringList kObjectUpd = {kObjectCols + QStringLiteral(", oid"), "from magacini",
    "where klijent=$KLIJENT and vrsta=$VRSTA and sifra=$SIFRA #OID;"};
const QStringList kWorkPlaceUpd = {kWorkPlaceCols + QStringLiteral(", r.oid"), "from (select *", "from klijenti_rad_mesta_oj",
    "where klijent=$KLIJENT and oj=$OJ and radmesto=$SIFRA #OID) r",
    "left outer join rad_mesta m on m.sifra=r.radmesto", "order by r.radmesto;"};
const QStringList kSalesPlaceUpd = {kSalesCols + QStringLiteral(", oid"), "from mp", "where klijent=$KLIJENT and sifra=$SIFRA #OID",
    "order by sifra;"};
// $1 the firm, $2 the unit, $3 the shop.
const QString kRegistersOfShop =
    kObjectCols +
    QStringLiteral(
        " from magacini where klijent=$1 and vrsta='9' and oj=$2 and pripada=$3 order by sifra");
const QStringList kAccountUpd = {
    "select 'T'::char(1) as tip, tip as vrsta, oj, sifra, csd as pripada, case when tip='0' then "
    "rn_banka||'-'||rn_racun||'-'||rn_kb else naziv end as naziv, '' as adresa, '' as mesto, konto, "
    "(select vid from tekuci_tip where sifra=tekuci.tip) as maska, oid",
    "from tekuci", "where entitet='I' and id=$KLIJENT and sifra=$SIFRA #OID", "order by sifra;"};
// A shop's accounts for its fiscal register: codes are unique per firm, the kind says which row.
// $1 the firm, $2 the shop.
const QString kShopAccounts = QStringLiteral(
    "select konto, kto_prihoda from magacini where klijent=$1 and vrsta='1' and sifra=$2");

// The rows of one group of the marked unit: $1 the firm, $2 the unit, for objects $3 their kind.
QString groupQuery(const QString &code)
{
    if (isObjectKind(code))
        return kObjectCols +
               QStringLiteral(
                   " from magacini where klijent=$1 and oj=$2 and vrsta=$3 order by sifra");
    if (code == u"Q")
        return kWorkPlaceCols +
               QStringLiteral(
                   " from (select * from klijenti_rad_mesta_oj where klijent=$1 and oj=$2) r "
                   "left outer join rad_mesta m on m.sifra=r.radmesto order by r.radmesto");
    if (code == u"O")
        return QStringLiteral(
            "select 'O'::char(1) as tip, '0'::char(1) as vrsta, oj, sifra, '' as pripada, naziv, "
            "'' as adresa, '' as mesto, '' as konto, '' as maska "
            "from klijenti_rad_oper where klijent=$1 and oj=$2 order by sifra");
    if (code == u"E")
        return kSalesCols + QStringLiteral(" from mp where klijent=$1 and oj=$2 order by sifra");
    return kAccountCols +
           QStringLiteral(" from tekuci where entitet='I' and id=$1 and oj=$2 order by sifra");
}

QString captionOf(const TPgTable &row)
{
    return recordCaption(row.get(Value("tip")).toDisplayString(), row.get(Value("sifra")).toDisplayString(),
                         row.get(Value("pripada")).toDisplayString(), row.get(Value("naziv")).toDisplayString());
}

QString captionOf(const Value &rec)
{
    return recordCaption(text(rec, u"tip"), text(rec, u"sifra"), text(rec, u"pripada"), text(rec, u"naziv"));
}

} // namespace

void TKliPostavka::odaberi(QTreeWidgetItem *item)
{
    m_lstOj->clear();
    m_lstObj->clear();
    if (!item) {
        m_grpObj->setText(QStringLiteral(" Objekti"));
        return;
    }
    m_treeObj->clear();
    const Value pairs = itemData(item);
    const Value unit = pairsToRecord(pairs);
    fillDetails(m_lstOj, pairs);
    m_grpObj->setText(u' ' + text(unit, u"sifra") + u' ' + text(unit, u"naziv").trimmed()
                      + QStringLiteral(" - Objekti"));
    for (const QString &code : groupsForUnitType(text(unit, u"tip"))) {
        QStringList params{firm(), text(unit, u"sifra")};
        if (isObjectKind(code))
            params << code;
        const QList<Value> rows = rowPairs(groupQuery(code), params);
        auto *group = new QTreeWidgetItem(m_treeObj->invisibleRootItem(), {groupCaption(code)});
        for (const Value &row : rows) {
            if (code == u"1") {
                odaberiPodObj(group, row);
                continue;
            }
            auto *leaf = new QTreeWidgetItem(group, {captionOf(pairsToRecord(row))});
            setItemData(leaf, row);
        }
    }
    // Shops, warehouses and the other objects stand only under a work unit: elsewhere the
    // list says where they go.
    if (text(unit, u"tip").trimmed() != u"RJ") {
        auto *hint = new QTreeWidgetItem(m_treeObj->invisibleRootItem(), {kObjectsUnderRj});
        hint->setFlags(Qt::ItemIsEnabled);
    }
}

void TKliPostavka::odaberiPodObj(QTreeWidgetItem *group, const Value &pairs)
{
    const Value shop = pairsToRecord(pairs);
    auto *item = new QTreeWidgetItem(group, {captionOf(shop)});
    setItemData(item, pairs);
    const QList<Value> rows =
        rowPairs(kRegistersOfShop, {firm(), text(shop, u"oj"), text(shop, u"sifra")});
    for (const Value &row : rows) {
        auto *leaf = new QTreeWidgetItem(item, {captionOf(pairsToRecord(row))});
        setItemData(leaf, row);
    }
}

void TKliPostavka::odaberiObj(QTreeWidgetItem *item)
{
    m_lstObj->clear();
    const Value pairs = itemData(item);
    if (!pairs.isNil())
        fillDetails(m_lstObj, pairs);
}

void TKliPostavka::writeAdded(QTreeWidgetItem *under, const QStringList &query, const QString &table,
                              std::initializer_list<std::pair<QString, Value>> params, const Value &record,
                              const QString &failure)
{
    const auto cursor = newCursor(newQuery(query, params), table);
    cursor->load();
    if (!cursor->append(record)) {
        gui::warning(failure, kAttention);
        return;
    }
    auto *leaf = new QTreeWidgetItem(under, {captionOf(*cursor)});
    setItemData(leaf, cursorRow(*cursor));
    under->setExpanded(true);
}

void TKliPostavka::objAdd()
{
    QTreeWidgetItem *item = m_treeObj->currentItem();
    if (!item)
        return;
    const Value desk = sysMember(u"SysApp", u"DeskTop");
    const Value self = objectValue(this);
    const Value marked = itemData(item);
    if (!marked.isNil()) {
        const Value shop = pairsToRecord(marked);
        if (text(shop, u"tip") != u"M" || text(shop, u"vrsta") != u"1")
            return;
        const Value args[] = {desk, self, Value("I"), Value(firm()), Value("9")};
        const Value rec = registerDialog(args);
        if (rec.isNil())
            return;

        const Value accounts = firstRow(kShopAccounts, {firm(), text(shop, u"sifra")});
        TType *r = TType::from(rec);
        r->set(u"Klijent", Value(firm()));
        r->set(u"Konto", Value(rowText(accounts, u"konto")));
        r->set(u"Kto_Razlike", Value(""));
        r->set(u"Kto_Poreza", Value(""));
        r->set(u"Kto_Prihoda", Value(rowText(accounts, u"kto_prihoda")));
        for (const char16_t *empty : {u"Kto_Rashoda", u"Tip_U", u"Tip_I", u"Tip_A", u"Tip_C"})
            r->set(empty, Value(""));
        r->set(u"Vrsta", Value("9"));
        r->set(u"Oj", Value(text(shop, u"oj")));
        r->set(u"Pripada", Value(text(shop, u"sifra")));
        r->set(u"Maska", Value(""));
        writeAdded(item, kObjectsOfKindAdd,
                   QStringLiteral("magacini"), {{"Klijent", Value(firm())}, {"Vrsta", Value("9")}}, rec,
                   QStringLiteral("Neuspeo pokušaj unosa Objekta."));
        return;
    }
    const Value unit = pairsToRecord(itemData(m_treeOj->currentItem()));
    if (!m_treeOj->currentItem())
        return;
    const QString oj = text(unit, u"sifra");
    const QString code = item->text(0).left(1);
    if (isObjectKind(code)) {
        const Value args[] = {desk, self, Value("I"), Value(firm()), Value(code)};
        const Value rec = objectDialog(args);
        if (rec.isNil())
            return;
        TType::from(rec)->set(u"Klijent", Value(firm()));
        TType::from(rec)->set(u"Vrsta", Value(code));
        TType::from(rec)->set(u"Oj", Value(oj));
        writeAdded(item, kObjectsOfKindAdd,
                   QStringLiteral("magacini"), {{"Klijent", Value(firm())}, {"Vrsta", Value(code)}}, rec,
                   QStringLiteral("Neuspeo pokušaj unosa Objekta."));
    } else if (code == u"Q") {
        const Value args[] = {desk, self, Value("I"), Value(firm()), Value(oj)};
        const Value rec = workPlaceDialog(args);
        if (rec.isNil())
            return;
        TType::from(rec)->set(u"Klijent", Value(firm()));
        TType::from(rec)->set(u"Oj", Value(oj));
        writeAdded(item, kWorkPlaceAdd,
                   QStringLiteral("klijenti_rad_mesta_oj"), {{"Klijent", Value(firm())}, {"Oj", Value(oj)}}, rec,
                   QStringLiteral("Neuspeo pokušaj unosa Radnih mesta."));
    } else if (code == u"E") {
        const Value args[] = {desk, self, Value("I"), Value(firm())};
        const Value rec = salesPlaceDialog(args);
        if (rec.isNil())
            return;
        TType::from(rec)->set(u"Klijent", Value(firm()));
        TType::from(rec)->set(u"Oj", Value(oj));
        writeAdded(item, kSalesPlaceAdd,
                   QStringLiteral("mp"), {{"Klijent", Value(firm())}, {"Oj", Value(oj)}}, rec,
                   QStringLiteral("Neuspeo pokušaj unosa Mesta prometa."));
    } else if (code == u"T") {
        const Value args[] = {desk, self, Value("I"), Value(firm())};
        const Value rec = accountDialog(args);
        if (rec.isNil())
            return;
        TType::from(rec)->set(u"Entitet", Value("I"));
        TType::from(rec)->set(u"Id", Value(firm()));
        TType::from(rec)->set(u"Oj", Value(oj));
        writeAdded(item, kAccountAdd,
                   QStringLiteral("tekuci"),
                   {{"Klijent", Value(firm())}, {"Tip", member(rec, u"Tip")}, {"Oj", Value(oj)}}, rec,
                   QStringLiteral("Neuspeo pokušaj unosa Tekućeg računa."));
    }
}

void TKliPostavka::objUpd()
{
    QTreeWidgetItem *item = m_treeObj->currentItem();
    const Value pairs = itemData(item);
    if (pairs.isNil())
        return;
    const Value row = pairsToRecord(pairs);
    const QString tip = text(row, u"tip"), vrsta = text(row, u"vrsta"), sifra = text(row, u"sifra");
    const Value desk = sysMember(u"SysApp", u"DeskTop");
    const Value self = objectValue(this);
    Value rec;
    QStringList query;
    QString table, failure, newCode;
    if (tip == u"M" && (isObjectKind(vrsta) || vrsta == u"9")) {
        const Value args[] = {desk, self, Value("U"), Value(firm()), Value(vrsta), Value(sifra)};
        rec = vrsta == u"9" ? registerDialog(args) : objectDialog(args);
        query = kObjectUpd;
        table = QStringLiteral("magacini");
        failure = QStringLiteral("Neuspeo pokušaj ispravke Objekta.");
    } else if (tip == u"Q") {
        const Value args[] = {desk, self, Value("U"), Value(firm()), Value(text(row, u"oj")), Value(sifra)};
        rec = workPlaceDialog(args);
        query = kWorkPlaceUpd;
        table = QStringLiteral("klijenti_rad_mesta_oj");
        failure = QStringLiteral("Neuspeo pokušaj ispravke Radnog mesta.");
        if (!rec.isNil())
            newCode = text(rec, u"RadMesto");
    } else if (tip == u"E") {
        const Value args[] = {desk, self, Value("U"), Value(firm()), Value(sifra)};
        rec = salesPlaceDialog(args);
        query = kSalesPlaceUpd;
        table = QStringLiteral("mp");
        failure = QStringLiteral("Neuspeo pokušaj ispravke Mesta prometa.");
    } else if (tip == u"T") {
        const Value args[] = {desk, self, Value("U"), Value(firm()), Value(sifra)};
        rec = accountDialog(args);
        query = kAccountUpd;
        table = QStringLiteral("tekuci");
        failure = QStringLiteral("Neuspeo pokušaj ispravke Tekućeg računa.");
    }
    if (rec.isNil())
        return;
    const Value q = newQuery(query, {{"Klijent", Value(firm())}, {"Vrsta", Value(vrsta)},
                                     {"Oj", Value(text(row, u"oj"))}, {"Sifra", Value(sifra)}});
    const auto cursor = newCursor(q, table);
    cursor->load();
    if (!cursor->update(rec)) {
        gui::warning(failure, kAttention);
        return;
    }
    // A work place whose code changed is read back under its new code.
    if (!newCode.isEmpty() && newCode.trimmed() != sifra.trimmed()) {
        zpv::setMember(q, u"Sifra", Value(newCode));
        cursor->refresh();
    }
    item->setText(0, captionOf(*cursor));
    setItemData(item, cursorRow(*cursor));
    odaberiObj(item);
}

} // namespace zpv::klijenti
