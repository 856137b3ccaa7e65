#include "modules/obrasci/izrada.h"

#include "db/shownquery.h"
#include "gui/message.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/tpostgre.h"
#include "db/transaction.h"
#include "gui/arkon/tquery.h"
#include "gui/talert.h"
#include "platform/errorhandler.h"
#include "platform/moneyround.h"
#include "platform/script/script.h"
#include "platform/script/variables.h"
#include "platform/sqltext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QApplication>

#include <cmath>
#include <functional>
#include <map>

namespace zpv::obrasci {

namespace {

// %1 the previous year's schema; $1 the firm, $2 the place, $3 the kind.
const QString kPrethodna =
    QStringLiteral("select aop, tekuca, coalesce(grupa,''), coalesce(naziv,'') from %1.zpromet"
                   " where kid=$1 and dokid in (select dokid from %1.dokument where kid=$1 and "
                   "objekat=$2 and vd=$3"
                   " order by datum desc, broj desc limit 1) order by aop;");
// Every account of the period at once: the classes of each list are taken from these rows. A
// row is placed by its posting date: the year's schema holds only the year's documents, and an
// invoice of the year before entered this year (its invoice date then) is one of them.
const QString kPromet =
    QStringLiteral("select konto, sum(dug) as dug, sum(pot) as pot from gknjiga where kid=$1"
                   " and (datum>=$2::date and datum<=$3::date)"
                   " group by konto order by konto;");
// The annex's accounts with their opening (dated on the first day) and turnover (after it)
// sums, both sides; one pass over the period's rows.
const QString kAneks = QStringLiteral("select konto,"
                                      " sum(case when datum=$2::date then dug else 0 end) as pdug,"
                                      " sum(case when datum=$2::date then pot else 0 end) as ppot,"
                                      " sum(case when datum>$2::date then dug else 0 end) as tdug,"
                                      " sum(case when datum>$2::date then pot else 0 end) as tpot"
                                      " from gknjiga where kid=$1"
                                      " and (datum>=$2::date and datum<=$3::date)"
                                      " group by konto order by konto;");
const QString kDelete = QStringLiteral("delete from zpromet where kid=$1 and dokid=$2;");
// Every position in one statement: $4 a JSON array of [aop, grupa, naziv, prethodna, tekuca],
// where a value the position does not have is null.
const QString kInsert = QStringLiteral(
    "insert into zpromet (kid,dokid,datum,aop,grupa,naziv,prethodna,tekuca)"
    " select $1, $2, $3::date, (r->>0)::integer, r->>1, r->>2, (r->>3)::numeric, (r->>4)::numeric"
    " from json_array_elements($4::json) r;");

QJsonValue jsonOf(const Value &v)
{
    if (v.isNumber())
        return v.number();
    if (v.isCharacter())
        return v.text();
    if (v.isLogical())
        return v.logical();
    return {};
}

struct Konto
{
    QString konto;
    double dug = 0;
    double pot = 0;
};

// The ledger of the running build, for KTOSUM.
thread_local const std::vector<Konto> *t_ledger = nullptr;

struct LedgerScope
{
    explicit LedgerScope(const std::vector<Konto> &rows) { t_ledger = &rows; }
    ~LedgerScope() { t_ledger = nullptr; }
};

struct Lista
{
    Value positions;
    QString name; // the evaluation text's list name
    int base;
    QString classes; // first digits of the accounts it takes
    std::vector<double> exact; // account positions before rounding, in thousands
    std::vector<bool> fixed;   // positions the rounding rule leaves as they are
};

struct Build
{
    Vrsta vrsta;
    QString firm;
    QString dokId;
    QDate od;
    QDate doDatuma;
    std::vector<Lista> lists;
    QStringList skipped; // last year's positions this year's template has no place for
    long long result = 0; // classes 5 to 7 not yet closed, credit less debit, in cents
};

// The form's own codes the rounding rule and the year's result meet.
const QString kUkupnaAktiva = QStringLiteral("0059");
const QString kUkupnaPasiva = QStringLiteral("0456");
const QString kNetoDobitak = QStringLiteral("1055");
const QString kNetoGubitak = QStringLiteral("1056");
// The filing check ties these to each other across the sides: never moved by the rounding.
const QStringList kVezane = {QStringLiteral("0001"), QStringLiteral("0403")};
// The current year's profit and loss accounts: the year's result not yet closed goes where
// the balance sheet puts their credit (profit) and debit (loss) balances.
const QString kDobitakKonto = QStringLiteral("341");
const QString kGubitakKonto = QStringLiteral("351");

Result<ResultPtr> read(const QString &sql, const QStringList &params = {})
{
    const auto pg = defaultConnection();
    if (!pg)
        return makeError(QStringLiteral("Nema veze sa bazom podataka."));
    return pg->query(sql, params);
}

void refuse(const QString &text)
{
    showFailure(text);
}

// A build run by a document's store script is inside the store's transaction: its box waits
// until the store has ended, so no box holds the transaction (and the busy lock) open.
bool insideTransaction()
{
    Transaction probe;
    return probe.level() > 1;
}

void say(bool later, const std::function<void()> &box)
{
    if (later)
        QTimer::singleShot(0, qApp, box);
    else
        box();
}

Value &at(Value &position, int element)
{
    return (*position.arrayPtr())[element - 1];
}

void add(Value position, int element, double amount)
{
    at(position, element) = Value(at(position, element).number() + amount);
}

// A script text evaluated under the build's own trap; the error names the position.
Result<Value> evaluate(const BlockPtr &block, const QString &where)
{
    ErrorTrap trap;
    Result<Value> v = script::run(block);
    if (trap.failed())
        return makeError(where + u": " + trap.info().description);
    if (!v)
        return makeError(where + u": " + v.error().message);
    return v;
}

Result<BlockPtr> compile(const QString &text, const QString &where)
{
    Result<BlockPtr> b = script::compileBlock(text.trimmed());
    if (!b)
        return makeError(where + u": " + b.error().message);
    return b;
}

QString positionName(const Lista &l, int place)
{
    return QStringLiteral("pozicija %1").arg(place + l.base);
}

// An account position's key expression and condition, compiled once per build.
struct Rule
{
    int place;
    BlockPtr key;
    BlockPtr cond;
};

// The rules of the positions `takes` chooses.
Result<std::vector<Rule>> rules(const Lista &l, const std::function<bool(const Value &)> &takes)
{
    std::vector<Rule> out;
    for (int p = 1; p <= l.positions.size(); ++p) {
        const Value pos = l.positions.at(p - 1);
        if (!takes(pos))
            continue;
        auto key = compile(element(pos, Key), positionName(l, p));
        if (!key)
            return key.error();
        auto cond = compile(element(pos, Formula), positionName(l, p));
        if (!cond)
            return cond.error();
        out.push_back({p, *key, *cond});
    }
    return out;
}

// Whether the account in CKONTO feeds the rule's position: CK from the key, then the condition.
Result<bool> feeds(const Lista &l, const Rule &r)
{
    auto ck = evaluate(r.key, positionName(l, r.place));
    if (!ck)
        return ck.error();
    script::setVariable(u"CK", *ck);
    auto ok = evaluate(r.cond, positionName(l, r.place));
    if (!ok)
        return ok.error();
    return ok->logical();
}

long long cents(double amount)
{
    return toMinorUnits(amount);
}

// Thousands of an amount in cents, halves away from zero.
long long thousandsOf(long long c)
{
    return c >= 0 ? (c + 50000) / 100000 : -((-c + 50000) / 100000);
}

QString money(long long c)
{
    const long long a = c < 0 ? -c : c;
    return QStringLiteral("%1%2.%3").arg(c < 0 ? QStringLiteral("-") : QString()).arg(a / 100).arg(a % 100, 2, 10, QChar(u'0'));
}

// The income statement: every account of the list's classes to every account position whose
// condition takes it, net (debit less credit for "D", credit less debit for "P").
Result<void> distribute(Lista &l, const std::vector<Konto> &ledger)
{
    auto compiled = rules(l, [](const Value &pos) {
        const QString kind = element(pos, Kind);
        return kind == u"D" || kind == u"P";
    });
    if (!compiled)
        return compiled.error();
    for (const Konto &k : ledger) {
        if (k.konto.isEmpty() || !l.classes.contains(k.konto.left(1)))
            continue;
        script::setVariable(u"CKONTO", Value(k.konto));
        for (const Rule &r : *compiled) {
            auto yes = feeds(l, r);
            if (!yes)
                return yes.error();
            Value pos = l.positions.at(r.place - 1);
            if (*yes)
                add(pos, Current, element(pos, Kind) == u"P" ? k.pot - k.dug : k.dug - k.pot);
        }
    }
    return {};
}

// A balance-sheet account position that takes a group on one side.
struct Taker
{
    Lista *list;
    int place;
};

// The positions of either list whose kind is `kind` and whose condition takes the group in
// CKONTO.
Result<std::vector<Taker>> takers(std::vector<Lista> &lists,
                                  const std::vector<std::vector<Rule>> &compiled,
                                  const QString &group, QStringView kind)
{
    script::setVariable(u"CKONTO", Value(group));
    std::vector<Taker> out;
    for (size_t i = 0; i < lists.size(); ++i)
        for (const Rule &r : compiled[i]) {
            if (element(lists[i].positions.at(r.place - 1), Kind) != kind)
                continue;
            auto yes = feeds(lists[i], r);
            if (!yes)
                return yes.error();
            if (*yes)
                out.push_back({&lists[i], r.place});
        }
    return out;
}

QString codeOf(const Taker &t)
{
    return element(t.list->positions.at(t.place - 1), 6);
}

// The one position of a side that takes a group's balance, or why there is none.
Result<Taker> onePosition(std::vector<Lista> &lists, const std::vector<std::vector<Rule>> &compiled,
                          const QString &group, bool debit, long long balance)
{
    auto found = takers(lists, compiled, group, debit ? u"D" : u"P");
    if (!found)
        return found.error();
    const QString side = debit ? QStringLiteral("Dugovni") : QStringLiteral("Potrazni");
    if (found->empty())
        return makeError(QStringLiteral("%1 saldo konta %2 (%3) nema poziciju u obrascu bilansa stanja.")
                             .arg(side, group, money(balance)));
    if (found->size() > 1) {
        QStringList codes;
        for (const Taker &t : *found)
            codes << codeOf(t);
        return makeError(QStringLiteral("%1 saldo konta %2 ulazi u vise pozicija bilansa stanja: %3.")
                             .arg(side, group, codes.join(QStringLiteral(", "))));
    }
    return found->front();
}

// The balance sheet: the ledger by three-digit account; each account's debit balance goes to
// the one "D" position of either side that takes it, its credit balance to the one "P"
// position, so no balance counts twice or nowhere. The year's result not yet closed counts
// as the current year's profit (341) or loss (351); its place is fixed, in whole thousands.
Result<void> distributeGroups(Build &b, const std::vector<Konto> &ledger)
{
    std::vector<std::vector<Rule>> compiled;
    for (Lista &l : b.lists) {
        auto r = rules(l, [](const Value &pos) {
            const QString kind = element(pos, Kind);
            return kind == u"D" || kind == u"P";
        });
        if (!r)
            return r.error();
        compiled.push_back(std::move(r.value()));
    }
    std::map<QString, long long> groups;
    long long total = 0;
    for (const Konto &k : ledger)
        total += cents(k.dug) - cents(k.pot);
    // A ledger that does not balance cannot give a balance sheet that does.
    if (total != 0)
        return makeError(QStringLiteral("Glavna knjiga do %1 nije u ravnotezi: dugovna strana je veca za %2.")
                             .arg(formatDate(b.doDatuma), money(total)));
    for (const Konto &k : ledger) {
        if (k.konto.isEmpty())
            continue;
        if (QStringLiteral("012348").contains(k.konto.left(1)))
            groups[k.konto.left(3)] += cents(k.dug) - cents(k.pot);
    }
    for (const auto &[group, balance] : groups) {
        if (balance == 0)
            continue;
        auto t = onePosition(b.lists, compiled, group, balance > 0, balance);
        if (!t)
            return t.error();
        t->list->exact[size_t(t->place - 1)] += double(balance > 0 ? balance : -balance) / 100000.0;
    }
    if (b.result != 0) {
        const bool profit = b.result > 0;
        auto t = onePosition(b.lists, compiled, profit ? kDobitakKonto : kGubitakKonto, !profit,
                             b.result);
        if (!t)
            return t.error();
        t->list->fixed[size_t(t->place - 1)] = true;
    }
    return {};
}

// The annex: amounts by column (opening, turnover, both) and mode (one side, balance).
Result<void> distributeAnnex(Lista &l, const ResultPtr &rows)
{
    auto compiled = rules(l, [](const Value &pos) {
        const QString column = element(pos, 6);
        return column == u"P" || column == u"T" || column == u"U";
    });
    if (!compiled)
        return compiled.error();
    for (int row = 0; row < rows->rows(); ++row) {
        const double pd = rows->cell(row, 1).number(), pp = rows->cell(row, 2).number();
        const double td = rows->cell(row, 3).number(), tp = rows->cell(row, 4).number();
        script::setVariable(u"CKONTO", Value(rows->cell(row, 0).text().trimmed()));
        for (const Rule &r : *compiled) {
            auto yes = feeds(l, r);
            if (!yes)
                return yes.error();
            if (!*yes)
                continue;
            Value pos = l.positions.at(r.place - 1);
            const QString column = element(pos, 6);
            const double d = column == u"P" ? pd : column == u"T" ? td : pd + td;
            const double c = column == u"P" ? pp : column == u"T" ? tp : pp + tp;
            const QString mode = element(pos, 7), kind = element(pos, Kind);
            double amount = 0;
            if (mode == u"N")
                amount = kind == u"D" ? d : kind == u"P" ? c : 0;
            else if (mode == u"S")
                amount = kind == u"D" ? d - c : kind == u"P" ? c - d : 0;
            add(pos, Current, amount);
        }
    }
    return {};
}

// Step 7: thousands, rounded half up; nothing negative. The balance sheet's positions start
// from their exact amounts; the year's result is added in whole thousands.
void thousands(Build &b)
{
    const long long year = thousandsOf(b.result);
    for (Lista &l : b.lists)
        for (int p = 0; p < l.positions.size(); ++p) {
            Value pos = l.positions.at(p);
            if (b.vrsta == Vrsta::BilansStanja) {
                const QString kind = element(pos, Kind);
                if (kind != u"D" && kind != u"P")
                    continue;
                at(pos, Current) = Value(l.exact[size_t(p)]);
            }
            const double v = at(pos, Current).number();
            l.exact[size_t(p)] = v > 0 ? v / (b.vrsta == Vrsta::BilansStanja ? 1.0 : 1000.0) : 0.0;
            double rounded = roundMoney(l.exact[size_t(p)], 0);
            if (l.fixed[size_t(p)])
                rounded += double(year > 0 ? year : -year);
            at(pos, Current) = Value(rounded);
        }
}

// Step 8: the derived positions from their expanded formulas.
Result<void> derive(Lista &l)
{
    if (auto e = expandList(l.positions, l.base); !e)
        return e.error();
    for (int p = 1; p <= l.positions.size(); ++p) {
        Value pos = l.positions.at(p - 1);
        if (element(pos, Kind) != u"*")
            continue;
        const QString formula = element(pos, Formula).trimmed();
        if (formula.isEmpty())
            continue;
        auto block = compile(evaluationText(formula, l.name, l.base), positionName(l, p));
        if (!block)
            return block.error();
        auto v = evaluate(*block, positionName(l, p));
        if (!v)
            return v.error();
        at(pos, Current) = Value(v->number() > 0 ? v->number() : 0.0);
    }
    return {};
}

double currentOf(Build &b, const QString &code)
{
    for (Lista &l : b.lists)
        for (int p = 0; p < l.positions.size(); ++p)
            if (element(l.positions.at(p), 6) == code)
                return l.positions.at(p).at(Current - 1).number();
    return 0;
}

bool hasCode(const Build &b, const QString &code)
{
    for (const Lista &l : b.lists)
        for (int p = 0; p < l.positions.size(); ++p)
            if (element(l.positions.at(p), 6) == code)
                return true;
    return false;
}

// The derived positions again, and how far the statement is from its control: the balance
// sheet's assets less its liabilities, the income statement's net result less the ledger's.
Result<double> gap(Build &b)
{
    for (Lista &l : b.lists)
        if (auto r = derive(l); !r)
            return r.error();
    // A template without the form's totals has no control to meet.
    if (b.vrsta == Vrsta::BilansStanja && hasCode(b, kUkupnaAktiva) && hasCode(b, kUkupnaPasiva))
        return currentOf(b, kUkupnaAktiva) - currentOf(b, kUkupnaPasiva);
    if (b.vrsta == Vrsta::BilansUspeha && hasCode(b, kNetoDobitak) && hasCode(b, kNetoGubitak))
        return currentOf(b, kNetoDobitak) - currentOf(b, kNetoGubitak) - double(thousandsOf(b.result));
    return 0.0;
}

// The rounding rule: every account position is rounded to whole thousands on its own; where
// the control then differs by n thousands, n positions are moved by one thousand to their
// other rounding, each time the one whose exact amount lies nearest to the half (the least
// added error; of equals the larger, then the earlier). A position is moved at most once,
// never below 0, never when it holds nothing, the year's result or a pair the filing check
// ties across the sides.
Result<void> balanceRounding(Build &b)
{
    auto start = gap(b);
    if (!start)
        return start.error();
    if (*start == 0)
        return {};
    struct Candidate
    {
        Lista *list;
        int place;
        double effect;
    };
    std::vector<Candidate> candidates;
    for (Lista &l : b.lists)
        for (int p = 1; p <= l.positions.size(); ++p) {
            Value pos = l.positions.at(p - 1);
            const QString kind = element(pos, Kind);
            if ((kind != u"D" && kind != u"P") || l.fixed[size_t(p - 1)] || l.exact[size_t(p - 1)] <= 0
                || kVezane.contains(element(pos, 6)))
                continue;
            const double v = at(pos, Current).number();
            at(pos, Current) = Value(v + 1);
            auto moved = gap(b);
            at(pos, Current) = Value(v);
            if (!moved)
                return moved.error();
            const double effect = *moved - *start;
            if (effect == 1 || effect == -1)
                candidates.push_back({&l, p, effect});
        }
    double now = *start;
    while (now != 0) {
        const double want = now > 0 ? -1 : 1;
        const Candidate *best = nullptr;
        double bestCost = 0;
        for (const Candidate &c : candidates) {
            const double exact = c.list->exact[size_t(c.place - 1)];
            const double v = c.list->positions.at(c.place - 1).at(Current - 1).number();
            const double moved = v + want / c.effect;
            if (moved < 0 || std::abs(v - roundMoney(exact, 0)) > 0.5 || std::abs(moved - exact) > 1)
                continue;
            const double cost = std::abs(moved - exact) - std::abs(v - exact);
            constexpr double eps = 1e-9; // exact amounts are whole cents in thousands
            if (!best || cost < bestCost - eps
                || (cost <= bestCost + eps && exact > best->list->exact[size_t(best->place - 1)] + eps)) {
                best = &c;
                bestCost = cost;
            }
        }
        if (!best)
            return makeError(b.vrsta == Vrsta::BilansStanja
                                 ? QStringLiteral("Aktiva i pasiva se posle zaokruzivanja razlikuju za %1 hiljada dinara.")
                                       .arg(now)
                                 : QStringLiteral("Neto rezultat obrasca se posle zaokruzivanja razlikuje od rezultata glavne knjige za %1 hiljada dinara.")
                                       .arg(now));
        Value pos = best->list->positions.at(best->place - 1);
        at(pos, Current) = Value(at(pos, Current).number() + want / best->effect);
        auto next = gap(b);
        if (!next)
            return next.error();
        now = *next;
    }
    return {};
}

// Step 4: last year's statement of the same place and kind, when that year has one.
Result<void> previousYear(Build &b)
{
    const QString year = sifarnik::sysMember(u"SysApp", u"Godina").text().trimmed();
    bool ok = false;
    const int y = year.toInt(&ok);
    if (!ok || year.size() != 4)
        return makeError(QStringLiteral("Poslovna godina nije ispravna: \"%1\".").arg(year));
    const QString last = QStringLiteral("%1").arg(y - 1, 4, 10, QChar(u'0'));
    auto exists = read(QStringLiteral("select to_regclass('posl%1.zpromet') is not null and "
                                      "to_regclass('posl%1.dokument') is not null;")
                           .arg(last));
    if (!exists)
        return exists.error();
    if (!(*exists)->cell(0, 0).logical())
        return {};
    auto rows = read(kPrethodna.arg(QStringLiteral("posl") + last),
                     {b.firm, b.dokId.left(3), b.dokId.mid(3, 3)});
    if (!rows)
        return rows.error();
    // A row goes to the position of the same form code and caption, so a template rewritten
    // between the years takes only what still means the same; rows without a code (or of the
    // annex) go by position number.
    const bool annex = b.vrsta == Vrsta::Aneks;
    for (int r = 0; r < (*rows)->rows(); ++r) {
        const int aop = (*rows)->cell(r, 0).toInt();
        const double tekuca = (*rows)->cell(r, 1).number();
        const QString grupa = (*rows)->cell(r, 2).text().trimmed();
        const QString naziv = (*rows)->cell(r, 3).text().trimmed();
        Value target;
        if (!grupa.isEmpty() && !annex) {
            for (const Lista &l : b.lists)
                for (int p = 0; p < l.positions.size() && target.isNil(); ++p)
                    if (element(l.positions.at(p), 6).trimmed() == grupa
                        && element(l.positions.at(p), 7).trimmed().compare(naziv, Qt::CaseInsensitive) == 0)
                        target = l.positions.at(p);
        } else {
            // The balance sheet's liabilities are numbered from 101.
            const Lista *l = &b.lists.front();
            if (b.vrsta == Vrsta::BilansStanja && aop >= 100)
                l = &b.lists.back();
            const int place = aop - l->base;
            if (place >= 1 && place <= l->positions.size())
                target = l->positions.at(place - 1);
        }
        if (target.isNil()) {
            b.skipped << (grupa.isEmpty() || annex ? QString::number(aop) : grupa);
            continue;
        }
        add(target, Previous, tekuca);
    }
    return {};
}

Result<void> write(const Build &b)
{
    return writeTogether([&](Transaction &tx) -> Result<void> {
        if (auto r = tx.exec(kDelete, {b.firm, b.dokId}); !r)
            return r.error();
        const bool annex = b.vrsta == Vrsta::Aneks;
        QJsonArray rows;
        for (const Lista &l : b.lists) {
            for (int p = 1; p <= l.positions.size(); ++p) {
                const Value pos = l.positions.at(p - 1);
                rows.append(QJsonArray{p + l.base, jsonOf(pos.at(annex ? 7 : 5)),
                                       jsonOf(pos.at(annex ? 8 : 6)), jsonOf(pos.at(Previous - 1)),
                                       jsonOf(pos.at(Current - 1))});
            }
        }
        if (auto r = tx.exec(
                kInsert, {b.firm, b.dokId, boundText(Value(b.doDatuma)),
                          QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))});
            !r)
            return r.error();
        return {};
    });
}

QString successText(Vrsta v)
{
    switch (v) {
    case Vrsta::BilansStanja:
        return QStringLiteral("Bilans stanja uspesno kreiran zakljucno sa ");
    case Vrsta::BilansUspeha:
        return QStringLiteral("Bilans uspeha uspesno kreiran zakljucno sa ");
    case Vrsta::Aneks:
        break;
    }
    return QStringLiteral("Dodatni racunovodstveni aneks uspesno kreiran zakljucno sa ");
}

// A ledger query of the build's firm and period.
Result<ResultPtr> readPeriod(const QString &sql, const Build &b)
{
    return read(sql, {b.firm, boundText(Value(b.od)), boundText(Value(b.doDatuma))});
}

Result<void> run(Build &b, script::PrivateScope &scope)
{
    const QString code = templateCode(b.vrsta);
    auto row = read(QStringLiteral("select sadrzaj from postavke where sifra=$1;"), {code});
    if (!row)
        return row.error();
    auto tpl = readTemplate((*row)->rows() > 0 ? (*row)->cell(0, 0).text() : QString(), b.vrsta);
    if (!tpl)
        return tpl.error();
    switch (b.vrsta) {
    case Vrsta::BilansStanja:
        b.lists.push_back({tpl->first, QStringLiteral("aAopAkt"), 0, QStringLiteral("012"), {}, {}});
        b.lists.push_back({tpl->second, QStringLiteral("aAopPas"), 100, QStringLiteral("34"), {}, {}});
        break;
    case Vrsta::BilansUspeha:
        b.lists.push_back({tpl->first, QStringLiteral("aAop"), 200, QStringLiteral("567"), {}, {}});
        break;
    case Vrsta::Aneks:
        b.lists.push_back({tpl->first, QStringLiteral("aAop"), 600, QString(), {}, {}});
        break;
    }
    for (Lista &l : b.lists) {
        scope.declare(l.name, l.positions);
        l.exact.assign(size_t(l.positions.size()), 0.0);
        l.fixed.assign(size_t(l.positions.size()), false);
    }
    scope.declare(QStringLiteral("CKONTO"), QString());
    scope.declare(QStringLiteral("CK"), Value());

    if (auto r = previousYear(b); !r)
        return r;

    auto rows = readPeriod(kPromet, b);
    if (!rows)
        return rows.error();
    std::vector<Konto> ledger;
    for (int r = 0; r < (*rows)->rows(); ++r) {
        ledger.push_back({(*rows)->cell(r, 0).text().trimmed(), (*rows)->cell(r, 1).number(),
                          (*rows)->cell(r, 2).number()});
        if (QStringLiteral("567").contains(ledger.back().konto.left(1)) && !ledger.back().konto.isEmpty())
            b.result += cents(ledger.back().pot) - cents(ledger.back().dug);
    }
    LedgerScope ledgerScope(ledger);

    if (b.vrsta == Vrsta::Aneks) {
        auto annex = readPeriod(kAneks, b);
        if (!annex)
            return annex.error();
        if (auto r = distributeAnnex(b.lists.front(), *annex); !r)
            return r;
    } else if (b.vrsta == Vrsta::BilansStanja) {
        if (auto r = distributeGroups(b, ledger); !r)
            return r;
    } else {
        for (Lista &l : b.lists)
            if (auto r = distribute(l, ledger); !r)
                return r;
    }
    thousands(b);
    if (auto r = balanceRounding(b); !r)
        return r;
    return write(b);
}

} // namespace

double ledgerSum(const QString &accounts, const QString &side)
{
    if (!t_ledger)
        return 0;
    double sum = 0;
    for (const QString &prefix : accounts.split(u' ', Qt::SkipEmptyParts)) {
        double balance = 0; // debit less credit
        for (const Konto &k : *t_ledger)
            if (k.konto.startsWith(prefix))
                balance += k.dug - k.pot;
        balance = roundMoney(balance);
        if (side == u"D")
            sum += std::max(balance, 0.0);
        else if (side == u"P")
            sum += std::max(-balance, 0.0);
        else if (side == u"N")
            sum -= balance;
    }
    return roundMoney(sum / 1000.0, 0);
}

void buildStatement(Vrsta v, const QString &firm, const QString &dokId)
{
    script::PrivateScope scope;
    Build b{v, firm, dokId, {}, {}, {}, {}, 0};
    const bool later = insideTransaction();
    auto doc = read(
        QStringLiteral("select kid, dokid, rac_datum from dokument where kid=$1 and dokid=$2;"),
        {firm, dokId});
    if (!doc) {
        const Error &e = doc.error();
        say(later, [e] {
            showFailure(e.message + (e.detail.isEmpty() ? QString() : u"\r\n" + e.detail));
        });
        return;
    }
    if ((*doc)->rows() == 0) {
        say(later, [] { gui::warning(QStringLiteral("Dokument ne postoji.")); });
        return;
    }
    const QString year = sifarnik::sysMember(u"SysApp", u"Godina").text().trimmed();
    b.od = parseDate(QString(QStringLiteral("01.01.") + year));
    b.doDatuma = (*doc)->cell(0, 2).date();
    if (auto r = run(b, scope); !r) {
        const QString text = QStringLiteral("Obrazac nije kreiran: ") + r.error().message +
                             (r.error().detail.isEmpty() ? QString() : u"\r\n" + r.error().detail);
        say(later, [text] { refuse(text); });
        return;
    }
    QString done = successText(v) + formatDate(b.doDatuma);
    if (v == Vrsta::Aneks)
        done += QStringLiteral("\r\nTo je stariji obrazac statističkog aneksa, a ne tekući "
                               "statistički izveštaj (9001-9136).");
    if (!b.skipped.isEmpty())
        done += QStringLiteral("\r\nPozicije prethodne godine kojih nema u obrascu nisu prenete: ")
                + b.skipped.join(QStringLiteral(", "));
    say(later, [done] { gui::warning(done); });
}

} // namespace zpv::obrasci
