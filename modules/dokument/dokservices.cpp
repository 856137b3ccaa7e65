#include "modules/dokument/dokservices.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/message.h"
#include "gui/talert.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/browserservices.h"
#include "platform/errorhandler.h"
#include "platform/picture.h"
#include "platform/script/script.h"
#include "modules/sifarnik/formkit.h"

#include <QRegularExpression>

namespace zpv::dokument {

namespace {

// An imported bank statement holds its number before it is posted as a document.
const QString kNewNumber = QStringLiteral(
    "select max(broj) as broj from (select broj from dokument where kid=$1 and objekat=$2 "
    "and vd=$3 union all select broj from inp_izvod where kid=$1 and objekat=$2 and vd=$3) x;");
const QString kIdTaken =
    QStringLiteral("select true from dokument where kid=$1 and dokid=$2 union all select true from "
                   "inp_izvod where kid=$1 and dokid=$2;");
const QString kKindRight = QStringLiteral("select vd_pravo($1);");

QString capitalised(const QString &name)
{
    const QString t = name.trimmed();
    return t.isEmpty() ? t : t.left(1).toUpper() + t.mid(1).toLower();
}

QString fitted(const QString &text, int width)
{
    return text.left(width).leftJustified(width, u' ');
}

} // namespace

std::shared_ptr<TResult> shownRows(const QStringList &lines, const QStringList &params)
{
    const auto r = shownQuery(nullptr, sifarnik::templateText(lines), params);
    return r ? *r : nullptr;
}

bool isLineTable(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[a-z]promet$"));
    return re.match(name).hasMatch();
}

QString nextDocumentNumber(const QString &firm, const QString &object, const QString &kind)
{
    // A refused read (shown) proposes no number: the server numbers a header written without.
    const auto read = shownQuery(nullptr, kNewNumber, {firm, object, kind});
    if (!read)
        return {};
    const Value max = (*read)->exist() ? (*read)->fieldGet(Value(1)) : Value();
    const int n = max.isNumber() ? max.toInt() : max.text().trimmed().toInt();
    return QString::number(n + 1).rightJustified(6, u'0');
}

Value nextLineNumber(const QString &firm, const QString &table, const QString &dokid)
{
    // The table name goes into the statement as it is, so only a line table's name is taken.
    if (!isLineTable(table)) {
        gui::warning(QStringLiteral("Neispravan naziv tabele stavki: \"%1\".").arg(table));
        return Value();
    }
    const auto max = shownValue(nullptr,
                                QStringLiteral("select max(dokstav) as rbroj from ") + table +
                                    QStringLiteral(" where kid=$1 and dokid=$2;"),
                                {firm, dokid});
    return Value(double((max ? max->toInt() : 0) + 1));
}

bool documentIdFree(const QString &firm, const QString &dokid)
{
    // A check the server refuses (shown) never reads as a free number.
    const auto taken = shownQuery(nullptr, kIdTaken, {firm, dokid});
    if (!taken)
        return false;
    if ((*taken)->exist()) {
        gui::warning(QStringLiteral("Broj dokumenta zauzet"));
        return false;
    }
    return true;
}

bool kindAllowed(const QString &kind)
{
    const auto allowed = shownValue(nullptr, kKindRight, {kind});
    return allowed && allowed->logical();
}

Value brwTranslate(const QString &spec, QStringList *errors)
{
    QString text = spec.trimmed();
    text.remove(u'\r');
    text.remove(u'\n');
    ValueList names;
    ValueList pictures;
    for (const QString &raw : text.split(u';')) {
        const QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        const QStringList parts = item.split(u':');
        names.push_back(Value(parts[0].trimmed()));
        if (parts.size() < 2) {
            pictures.push_back(Value());
            continue;
        }
        // A stored expression: a failing one leaves its column without a picture.
        ErrorTrap trap;
        const Result<Value> v = script::evaluate(parts[1]);
        if (v.ok() && !trap.failed()) {
            pictures.push_back(v.value());
            continue;
        }
        pictures.push_back(Value());
        if (errors) {
            const QString why = trap.failed() ? trap.info().description : v.error().message;
            *errors << QStringLiteral("%1: %2").arg(item, why);
        }
    }
    return Value::list(Value::array(std::move(names)), Value::array(std::move(pictures)));
}

Value qbrTranslate(const Value &row, const Value &translated)
{
    TType record;
    record.setData(row);
    const Value names = translated.at(0);
    const Value pictures = translated.at(1);
    ValueList lines;
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names.at(i).text();
        const Value v = record.get(name);
        QString shown;
        if (v.isNil() || (v.isText() && v.text().compare(u"NIL", Qt::CaseInsensitive) == 0))
            shown = QStringLiteral("NIL");
        else if (v.isCharacter())
            shown = v.text();
        else if (v.isNumber())
            shown = pictures.at(i).isText() ? transformValue(v, pictures.at(i).text())
                                            : QString::number(v.number(), 'f', 2);
        else if (v.isDate())
            shown = v.date().isNull() ? QString() : v.date().toString(u"dd.MM.yyyy");
        else if (v.isLogical())
            shown = v.logical() ? QStringLiteral("Tačno") : QStringLiteral("Netačno");
        else
            continue;
        lines.push_back(Value::list(Value(fitted(capitalised(name), 10)),
                                    Value(fitted(shown, 20))));
    }
    return Value::array(std::move(lines));
}

QString searchExpression(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u'"', u'\'');
    t.replace(QStringLiteral(" i "), QStringLiteral(" & "));
    t.replace(QStringLiteral(" ili "), QStringLiteral(" | "));
    t.replace(QStringLiteral(" nije"), QStringLiteral(" !"));
    t.replace(QStringLiteral(" I "), QStringLiteral(" & "));
    t.replace(QStringLiteral(" ILI "), QStringLiteral(" | "));
    t.replace(QStringLiteral(" NIJE"), QStringLiteral(" !"));
    // Words side by side are meant together: an operand that follows another operand gets "&"
    // before it, where the server would refuse the text.
    QString out;
    bool afterOperand = false;
    for (qsizetype i = 0; i < t.size();) {
        const QChar c = t[i];
        if (c.isSpace()) {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        bool operand = true;
        bool opensOperand = true;
        if (c == u'\'') {
            while (end < t.size() && t[end] != u'\'')
                ++end;
            end = qMin(end + 1, t.size());
        } else if (c == u'&' || c == u'|') {
            operand = opensOperand = false;
        } else if (c == u'!' || c == u'(') {
            operand = false; // it opens an operand without ending one
        } else if (c == u')') {
            opensOperand = false;
        } else {
            while (end < t.size() && !t[end].isSpace()
                   && !QStringView(u"&|!()'").contains(t[end]))
                ++end;
        }
        if (opensOperand && afterOperand)
            out += QStringLiteral("& ");
        out += t.mid(i, end - i);
        afterOperand = operand;
        i = end;
    }
    return out;
}

QString arrayParam(const ValueList &items)
{
    QStringList texts;
    texts.reserve(qsizetype(items.size()));
    for (const Value &v : items)
        texts << boundText(v);
    return boundArray(texts);
}

void showDbError(QWidget *, const Error &error)
{
    showFailure(error.detail.isEmpty() ? error.message : error.detail);
}

ValueList markedValues(TPgTable &ds, const QString &column, const QString &where,
                       const QString &equals)
{
    ValueList out;
    const int at = ds.recNo();
    for (int r = 1; r <= ds.rowCount(); ++r) {
        ds.goTo(r);
        if (!ds.get(Value(QStringLiteral("Sel"))).logical())
            continue;
        if (!where.isEmpty() && ds.get(Value(where)).text().trimmed() != equals)
            continue;
        const Value v = ds.get(Value(column));
        out.push_back(v.isCharacter() ? Value(v.text().trimmed()) : v);
    }
    if (ds.rowCount() > 0)
        ds.goTo(at);
    return out;
}

} // namespace zpv::dokument
