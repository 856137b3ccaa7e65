#include "gui/tpgcolbrowse.h"

#include "db/pgquery.h"
#include "db/placeholders.h"
#include "gui/gridmodel.h"
#include "platform/gui/fonts.h"
#include "platform/picture.h"

#include <QHeaderView>

namespace zpv {

using namespace gui;

QString nameValueText(const Value &value, const QString &typeName)
{
    const auto in = [&](const char *list) {
        return !typeName.isEmpty() && QString::fromLatin1(list).split(u' ').contains(typeName);
    };
    if (in("_bool"))
        return value.isLogical() && value.logical() ? QStringLiteral("D") : QStringLiteral("N");
    if (value.isNil())
        return {}; // a null of any other type
    if (in("_numeric _float4 _float8"))
        return transformValue(value, QStringLiteral("999,999,999.99"));
    if (in("_int2 _int4 _int8 _oid"))
        return transformValue(value, QStringLiteral("999999999"));
    if (in("_date"))
        return formatDate(value.date());
    // Texts, and types the result does not name (varchar among them), without outer blanks.
    return value.toDisplayString().trimmed();
}

TPgColBrowse::TPgColBrowse(QWidget *parent)
    : SqlGrid(parent)
{
    setFont(platformFont(u"8.Courier New CE"));
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
    showPairs();
}

void TPgColBrowse::create()
{
    show();
}

void TPgColBrowse::showPairs()
{
    QList<QList<Value>> rows;
    for (int i = 0; i < m_ds.size(); ++i)
        rows.append({m_ds.at(i).at(0), m_ds.at(i).at(1)});
    QList<GridColumn> columns(2);
    columns[0].field = 1;
    columns[0].name = QStringLiteral("naziv");
    columns[0].caption = QStringLiteral("Naziv");
    columns[1].field = 2;
    columns[1].name = QStringLiteral("vrednost");
    columns[1].caption = QStringLiteral("Vrednost");
    auto *model = new GridModel(makeArraySource({{QStringLiteral("naziv")}, {QStringLiteral("vrednost")}},
                                                std::move(rows)),
                                this);
    model->setColumns(columns);
    replaceModel(model);
    horizontalHeader()->setStretchLastSection(true);
    resizeColumnToContents(0);
}

void TPgColBrowse::reLoad()
{
    const Value copy = m_query;
    hide();
    if (copy.isText()) {
        QString sql = copy.text();
        QStringList fragments;
        for (int i = 0; i < m_tra.size(); ++i)
            fragments << m_tra.at(i).text();
        toPgTra(sql, fragments);
        toPgSet(sql, m_var.isArray() ? *m_var.arrayPtr() : ValueList());
        ValueList pairs;
        const ResultPtr r = PGUSE(nullptr, Value(sql));
        if (r && r->exist()) {
            for (int c = 0; c < r->cols(); ++c) {
                const QString type = r->fieldTypes().value(c);
                // A type the result names no group for (varchar, name, ...): its text.
                const Value v = type.isEmpty() && !r->isNull(0, c) ? Value(r->rawText(0, c))
                                                                    : r->cell(0, c);
                pairs.push_back(Value::list(r->fname(c), nameValueText(v, type)));
            }
        } else {
            pairs.push_back(Value::list(QString(), QString()));
        }
        if (r)
            PGCLOSE(r);
        m_ds = Value::array(std::move(pairs));
    } else {
        m_ds = copy; // the form's own array, shown as it is
    }
    showPairs();
    show();
}

void TPgColBrowse::destroyBrowse()
{
    m_ds = m_query = m_tra = m_var = Value();
}

bool TPgColBrowse::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Ds"))
        out = m_ds;
    else if (sameName(name, u"Query"))
        out = m_query;
    else if (sameName(name, u"aTra"))
        out = m_tra;
    else if (sameName(name, u"aVar"))
        out = m_var;
    else
        return false;
    return true;
}

bool TPgColBrowse::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Query"))
        m_query = value;
    else if (sameName(name, u"aTra"))
        m_tra = value;
    else if (sameName(name, u"aVar"))
        m_var = value;
    else
        return false;
    return true;
}

bool TPgColBrowse::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    const Value arg = args.empty() ? Value() : args[0];
    result = objectValue(this);
    if (sameName(name, u"SqlSet"))
        sqlSet(arg);
    else if (sameName(name, u"TraSet"))
        traSet(arg);
    else if (sameName(name, u"VarSet"))
        varSet(arg);
    else
        return SqlGrid::callMethod(name, args, result);
    return true;
}

} // namespace zpv
