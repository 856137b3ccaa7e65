#include "modules/obrasci/obrazac.h"

#include "gui/arkon/filefuncs.h"
#include "gui/arkon/textfuncs.h"

#include <QStringList>

namespace zpv::obrasci {

namespace {

constexpr int kMaxDepth = 12;
constexpr qsizetype kMaxLength = 200000;

QString reference(int number)
{
    return QStringLiteral("A%1").arg(number, 3, 10, QChar(u'0'));
}

// The number of the reference at `at` ("A" and three digits), or -1.
int referenceAt(const QString &text, qsizetype at)
{
    int n = 0;
    for (qsizetype i = at + 1; i <= at + 3; ++i) {
        if (i >= text.size() || !text.at(i).isDigit() || text.at(i).unicode() > 127)
            return -1;
        n = n * 10 + text.at(i).digitValue();
    }
    return n;
}

struct Expansion
{
    const Value &list;
    int base;
    QList<int> path; // places being expanded, outermost first

    Result<QString> run(int place)
    {
        if (path.contains(place)) {
            QStringList names;
            for (int p : path.mid(path.indexOf(place)))
                names << reference(p + base);
            names << reference(place + base);
            return makeError(QStringLiteral("Obrazac ima kruznu referencu: %1.")
                                 .arg(names.join(QStringLiteral(" -> "))));
        }
        if (path.size() >= kMaxDepth)
            return makeError(QStringLiteral("Formula pozicije %1 je ugnjezdena dublje od %2 nivoa.")
                                 .arg(reference(path.first() + base))
                                 .arg(kMaxDepth));
        path.push_back(place);
        const QString formula = element(list.at(place - 1), Formula);
        QString out;
        for (qsizetype i = 0; i < formula.size(); ++i) {
            if (formula.at(i) != u'A') {
                out += formula.at(i);
                continue;
            }
            const int number = referenceAt(formula, i);
            const int target = number - base;
            if (number < 0 || target < 1 || target > list.size())
                return makeError(
                    QStringLiteral("Pozicija %1 upucuje na nepostojecu poziciju \"%2\".")
                        .arg(reference(place + base), formula.mid(i, 4)));
            if (element(list.at(target - 1), Kind) == u"*") {
                Result<QString> inner = run(target);
                if (!inner)
                    return inner;
                out += u"IIF((" + *inner + u")>0,(" + *inner + u"),0)";
            } else {
                out += formula.mid(i, 4);
            }
            if (out.size() > kMaxLength)
                return makeError(QStringLiteral("Razvijena formula pozicije %1 je preduga.")
                                     .arg(reference(path.first() + base)));
            i += 3;
        }
        path.pop_back();
        return out;
    }
};

} // namespace

QString templateCode(Vrsta v)
{
    switch (v) {
    case Vrsta::BilansStanja:
        return QStringLiteral("bs");
    case Vrsta::BilansUspeha:
        return QStringLiteral("bu");
    case Vrsta::Aneks:
        break;
    }
    return QStringLiteral("aneks");
}

QString element(const Value &position, int n)
{
    return position.at(n - 1).text();
}

Result<Obrazac> readTemplate(const QString &ini, Vrsta v)
{
    Obrazac o;
    const Value section = iniReadSection(iniReadData(ini), u"OBRAZAC");
    const int needed = v == Vrsta::Aneks ? 8 : 6;
    for (int i = 0; i < section.size(); ++i) {
        const Value entry = section.at(i);
        const QStringList f = parseString(entry.at(1).text(), u";");
        if (f.size() < needed)
            return makeError(QStringLiteral("Obrazac \"%1\", stavka %2: ima %3 polja, potrebno je %4.")
                                 .arg(templateCode(v), entry.at(0).text())
                                 .arg(f.size())
                                 .arg(needed));
        Value record = v == Vrsta::Aneks
                           ? Value::list(f[5], f[1], f[2], 0, 0, f[6], f[7], f[3], f[4])
                           : Value::list(f[5], f[1], f[2], 0, 0, f[3], f[4]);
        const bool asset = v != Vrsta::BilansStanja || f[0].startsWith(u'0');
        (asset ? o.first : o.second).arrayPtr()->push_back(record);
    }
    if (v == Vrsta::BilansStanja && o.first.size() > 99)
        return makeError(QStringLiteral("Obrazac \"bs\" ima %1 pozicija aktive, najvise je 99.")
                             .arg(o.first.size()));
    return o;
}

Result<QString> expandFormula(const Value &list, int place, int base)
{
    if (place < 1 || place > list.size())
        return makeError(QStringLiteral("Pozicija %1 ne postoji.").arg(reference(place + base)));
    Expansion e{list, base, {}};
    return e.run(place);
}

Result<void> expandList(Value &list, int base)
{
    for (int place = 1; place <= list.size(); ++place) {
        Value position = list.at(place - 1);
        if (element(position, Kind) != u"*" || position.size() < Formula)
            continue;
        Result<QString> text = expandFormula(list, place, base);
        if (!text)
            return text.error();
        (*position.arrayPtr())[Formula - 1] = Value(*text);
    }
    return {};
}

QString evaluationText(const QString &formula, const QString &listName, int base)
{
    QString out;
    for (qsizetype i = 0; i < formula.size(); ++i) {
        const int number = formula.at(i) == u'A' ? referenceAt(formula, i) : -1;
        if (number < 0) {
            out += formula.at(i);
            continue;
        }
        out += listName + u'[' + QStringLiteral("%1").arg(number - base, 3, 10, QChar(u'0'))
               + QStringLiteral(",5]");
        i += 3;
    }
    return out;
}

} // namespace zpv::obrasci
