#include "modules/obrasci/izrada.h"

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


#include <functional>

namespace zpv::obrasci {

namespace {

const QStringList kPrethodna = {
    QStringLiteral("select aop, tekuca"),
    QStringLiteral("from posl@GODINA.zpromet"),
    QStringLiteral("where kid=$KLIJENT and dokid in (select dokid"),
    QStringLiteral("from posl@GODINA.dokument"),
    QStringLiteral("where kid=$KLIJENT and objekat=$OBJEKAT and vd=$VD"),
    QStringLiteral("order by datum desc, broj desc"),
    QStringLiteral("limit 1)"),
    QStringLiteral("order by aop;"),
};
// Every account of the period at once: the classes of each list are taken from these rows. A
// ledger row without an invoice date (an opening balance, a price change) is dated by its
// document's date, so a balanced opening is not left out of the statements.
const QStringList kPromet = {
    QStringLiteral("select konto, sum(dug) as dug, sum(pot) as pot"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and (coalesce(rac_datum,datum)>=$DATUMOD and coalesce(rac_datum,datum)<=$DATUMDO)"),
    QStringLiteral("group by konto"),
    QStringLiteral("order by konto;"),
};
// The annex's accounts with their opening (dated on the first day) and turnover (after it)
// sums, both sides; one pass over the period's rows.
const QStringList kAneks = {
    QStringLiteral("select konto,"),
    QStringLiteral("sum(case when coalesce(rac_datum,datum)=$DATUMOD then dug else 0 end) as pdug,"),
    QStringLiteral("sum(case when coalesce(rac_datum,datum)=$DATUMOD then pot else 0 end) as ppot,"),
    QStringLiteral("sum(case when coalesce(rac_datum,datum)>$DATUMOD then dug else 0 end) as tdug,"),
    QStringLiteral("sum(case when coalesce(rac_datum,datum)>$DATUMOD then pot else 0 end) as tpot"),
    QStringLiteral("from gknjiga"),
    QStringLiteral("where kid=$KLIJENT"),
    QStringLiteral("and (coalesce(rac_datum,datum)>=$DATUMOD and coalesce(rac_datum,datum)<=$DATUMDO)"),
    QStringLiteral("group by konto"),
    QStringLiteral("order by konto;"),
};
const QString kDelete = QStringLiteral("delete\r\nfrom zpromet\r\nwhere kid=$KLIJENT and dokid=$DOKID;\r\n");
const QString kInsert = QStringLiteral(
    "insert into zpromet (kid,dokid,datum,aop,grupa,naziv,prethodna,tekuca)\r\n"
    "values ($KLIJENT,$DOKID,$DATUM,$AOP,$GRUPA,$NAZIV,$PRETHODNA,$TEKUCA); \r\n");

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
};

QString text(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

Result<ResultPtr> read(const QString &sql)
{
    return defaultConnection()->query(sql);
}

void refuse(const QString &text)
{
    gui::myMsgBox(nullptr, gui::msg::Error, text);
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

// Steps 5 and 6: every account of the list's classes to every account position whose
// condition takes it.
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

// Step 7: thousands, rounded half up; nothing negative.
void thousands(Lista &l)
{
    for (int p = 0; p < l.positions.size(); ++p) {
        Value pos = l.positions.at(p);
        const double v = at(pos, Current).number();
        at(pos, Current) = Value(v > 0 ? roundMoney(v / 1000.0, 0) : 0.0);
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
    TQuery q(text(kPrethodna));
    q.setParam(u"Godina", last);
    q.setParam(u"Klijent", b.firm);
    q.setParam(u"Objekat", b.dokId.left(3));
    q.setParam(u"Vd", b.dokId.mid(3, 3));
    auto rows = read(q.result());
    if (!rows)
        return rows.error();
    for (int r = 0; r < (*rows)->rows(); ++r) {
        const int aop = (*rows)->cell(r, 0).toInt();
        const double tekuca = (*rows)->cell(r, 1).number();
        // The balance sheet's liabilities are numbered from 101.
        Lista *target = &b.lists.front();
        if (b.vrsta == Vrsta::BilansStanja && aop >= 100)
            target = &b.lists.back();
        const int place = aop - target->base;
        if (place < 1 || place > target->positions.size()) {
            b.skipped << QString::number(aop);
            continue;
        }
        add(target->positions.at(place - 1), Previous, tekuca);
    }
    return {};
}

Result<void> write(const Build &b)
{
    Transaction tx;
    if (!tx.isOpen())
        return tx.error();
    TQuery del(kDelete);
    del.setParam(u"Klijent", b.firm);
    del.setParam(u"DokId", b.dokId);
    if (auto r = tx.exec(del.result()); !r)
        return r.error();
    TQuery ins(kInsert);
    ins.setParam(u"Klijent", b.firm);
    ins.setParam(u"DokId", b.dokId);
    ins.setParam(u"Datum", b.doDatuma);
    const bool annex = b.vrsta == Vrsta::Aneks;
    for (const Lista &l : b.lists) {
        for (int p = 1; p <= l.positions.size(); ++p) {
            const Value pos = l.positions.at(p - 1);
            ins.setParam(u"Aop", p + l.base);
            ins.setParam(u"Grupa", pos.at(annex ? 7 : 5));
            ins.setParam(u"Naziv", pos.at(annex ? 8 : 6));
            ins.setParam(u"Prethodna", pos.at(Previous - 1));
            ins.setParam(u"Tekuca", pos.at(Current - 1));
            if (auto r = tx.exec(ins.result()); !r)
                return r.error();
        }
    }
    return tx.commit();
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
Result<ResultPtr> readPeriod(const QStringList &lines, const Build &b)
{
    TQuery q(text(lines));
    q.setParam(u"Klijent", b.firm);
    q.setParam(u"DatumOd", b.od);
    q.setParam(u"DatumDo", b.doDatuma);
    return read(q.result());
}

Result<void> run(Build &b, script::PrivateScope &scope)
{
    const QString code = templateCode(b.vrsta);
    auto row = read(u"select sadrzaj from postavke where sifra=" + sql::literal(Value(code)) + u";");
    if (!row)
        return row.error();
    auto tpl = readTemplate((*row)->rows() > 0 ? (*row)->cell(0, 0).text() : QString(), b.vrsta);
    if (!tpl)
        return tpl.error();
    switch (b.vrsta) {
    case Vrsta::BilansStanja:
        b.lists.push_back({tpl->first, QStringLiteral("aAopAkt"), 0, QStringLiteral("012")});
        b.lists.push_back({tpl->second, QStringLiteral("aAopPas"), 100, QStringLiteral("34")});
        break;
    case Vrsta::BilansUspeha:
        b.lists.push_back({tpl->first, QStringLiteral("aAop"), 200, QStringLiteral("567")});
        break;
    case Vrsta::Aneks:
        b.lists.push_back({tpl->first, QStringLiteral("aAop"), 600, QString()});
        break;
    }
    for (const Lista &l : b.lists)
        scope.declare(l.name, l.positions);
    scope.declare(QStringLiteral("CKONTO"), QString());
    scope.declare(QStringLiteral("CK"), Value());

    if (auto r = previousYear(b); !r)
        return r;

    auto rows = readPeriod(kPromet, b);
    if (!rows)
        return rows.error();
    std::vector<Konto> ledger;
    for (int r = 0; r < (*rows)->rows(); ++r)
        ledger.push_back({(*rows)->cell(r, 0).text().trimmed(), (*rows)->cell(r, 1).number(),
                          (*rows)->cell(r, 2).number()});
    LedgerScope ledgerScope(ledger);

    if (b.vrsta == Vrsta::Aneks) {
        auto annex = readPeriod(kAneks, b);
        if (!annex)
            return annex.error();
        if (auto r = distributeAnnex(b.lists.front(), *annex); !r)
            return r;
    } else {
        for (Lista &l : b.lists)
            if (auto r = distribute(l, ledger); !r)
                return r;
    }
    for (Lista &l : b.lists)
        thousands(l);
    for (Lista &l : b.lists)
        if (auto r = derive(l); !r)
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
    Build b{v, firm, dokId, {}, {}, {}, {}};
    auto doc = read(u"select kid, dokid, rac_datum from dokument where kid=" + sql::literal(Value(firm))
                    + u" and dokid=" + sql::literal(Value(dokId)) + u";");
    if (!doc) {
        refuse(doc.error().message);
        return;
    }
    if ((*doc)->rows() == 0) {
        sifarnik::warn(QStringLiteral("Dokument ne postoji."));
        return;
    }
    const QString year = sifarnik::sysMember(u"SysApp", u"Godina").text().trimmed();
    b.od = parseDate(QString(QStringLiteral("01.01.") + year));
    b.doDatuma = (*doc)->cell(0, 2).date();
    if (auto r = run(b, scope); !r) {
        refuse(QStringLiteral("Obrazac nije kreiran: ") + r.error().message
               + (r.error().detail.isEmpty() ? QString() : u"\r\n" + r.error().detail));
        return;
    }
    QString done = successText(v) + formatDate(b.doDatuma);
    if (!b.skipped.isEmpty())
        done += QStringLiteral("\r\nPozicije prethodne godine kojih nema u obrascu nisu prenete: ")
                + b.skipped.join(QStringLiteral(", "));
    sifarnik::warn(done);
}

} // namespace zpv::obrasci
