#include "report/reportdata.h"

#include "db/pgblob.h"
#include "db/pgvalue.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "platform/sqltext.h"
#include "report/reporterror.h"

#include <QRegularExpression>

namespace zpv::report {

DataSource::~DataSource() = default;
DataProvider::~DataProvider() = default;

Result<bool> GeneratedSource::next(std::vector<Value> &row)
{
    row.resize(size_t(m_fields.size()));
    return m_make(m_index++, row);
}

Result<BoundStatement> bindParameters(const QString &sql, const TType &params, const QString &name)
{
    static const QRegularExpression yearSchema(QStringLiteral("^posl[0-9]{4}$"));
    const Value schema = params.get(u"POSLSHEMA");
    if (sql.contains(QLatin1String("@POSLSHEMA"), Qt::CaseInsensitive)
        && !yearSchema.match(schema.text()).hasMatch())
        return reportError(QStringLiteral("Parametar POSLSHEMA"),
                           QStringLiteral("Šema godine nije ispravna: \"%1\"").arg(schema.toDisplayString()));
    TQuery query(sql);
    query.params() = params;
    TQuery::Bound bound = query.bound();
    QString text = bound.text.trimmed();
    while (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    // The cursor is declared for one statement; the server would run a second one of the same
    // text outright.
    if (sql::severalStatements(text))
        return reportError(QString(QStringLiteral("SQL ") + name).trimmed(),
                           QStringLiteral("Upit skupa podataka sme da sadrži samo jednu SQL "
                                          "naredbu."));
    return BoundStatement{std::move(text), std::move(bound.values)};
}

namespace {

constexpr int kSlice = 2000;

Error sqlError(const QString &name, const ExecOutcome &outcome)
{
    // The database layer's box text starts with the status line; the report box has its own.
    QString text = outcome.message.trimmed();
    text.remove(QRegularExpression(QStringLiteral("^FATAL_ERROR\\s*")));
    return reportError(QStringLiteral("SQL ") + name, text.isEmpty() ? outcome.stage : text);
}

// Reads a cursor slice by slice; the cursor is closed when the source goes.
class CursorSource final : public DataSource
{
public:
    CursorSource(std::shared_ptr<TPostGre> db, QString name, QString cursor)
        : m_db(std::move(db)), m_name(std::move(name)), m_cursor(std::move(cursor)) {}
    ~CursorSource() override
    {
        m_db->exec(QStringLiteral("close %1;").arg(m_cursor), false);
    }

    Result<void> fetch()
    {
        const ExecOutcome out = m_db->exec(QStringLiteral("fetch %1 from %2;").arg(kSlice).arg(m_cursor), false);
        if (!out.ok || !out.result)
            return sqlError(m_name, out);
        m_slice = out.result;
        m_row = 0;
        if (m_fields.isEmpty())
            m_fields = m_slice->fieldNames();
        return {};
    }

    const QStringList &fields() const override { return m_fields; }

    std::vector<Value> emptyRow() const override
    {
        std::vector<Value> row(size_t(m_fields.size()));
        for (int c = 0; c < m_fields.size(); ++c) {
            switch (m_slice->group(c)) {
            case PgTypeGroup::Number: row[size_t(c)] = Value(0); break;
            case PgTypeGroup::Date: row[size_t(c)] = Value::emptyDate(); break;
            case PgTypeGroup::Logical: row[size_t(c)] = Value(false); break;
            default: row[size_t(c)] = Value(QString()); break;
            }
        }
        return row;
    }

    Result<bool> next(std::vector<Value> &row) override
    {
        if (m_row >= m_slice->rows()) {
            if (m_slice->rows() < kSlice)
                return false;
            if (auto r = fetch(); !r)
                return r.error();
            if (m_slice->rows() == 0)
                return false;
        }
        row.resize(size_t(m_fields.size()));
        for (int c = 0; c < m_fields.size(); ++c)
            row[size_t(c)] = m_slice->cell(m_row, c);
        ++m_row;
        return true;
    }

private:
    std::shared_ptr<TPostGre> m_db;
    QString m_name;
    QString m_cursor;
    std::shared_ptr<TResult> m_slice;
    QStringList m_fields;
    int m_row = 0;
};

class DatabaseProvider final : public DataProvider
{
public:
    explicit DatabaseProvider(std::shared_ptr<TPostGre> db) : m_db(std::move(db)) {}

    Result<std::unique_ptr<DataSource>> open(const QString &name, const QString &sql,
                                             const TType &params) override
    {
        if (!m_db || !m_db->isConnected())
            return reportError(QStringLiteral("SQL ") + name, QStringLiteral("Veza sa bazom nije otvorena"));
        const auto bound = bindParameters(sql, params, name);
        if (!bound)
            return bound.error();
        static int counter = 0;
        const QString cursor = QStringLiteral("zpv_report_%1").arg(++counter);
        // A cursor WITH HOLD needs no transaction of its own, so the report neither opens nor
        // ends one around a caller's work.
        const ExecOutcome out =
            m_db->exec(QStringLiteral("declare %1 no scroll cursor with hold for %2;")
                           .arg(cursor, bound->text),
                       false, bound->params);
        if (!out.ok)
            return sqlError(name, out);
        auto source = std::make_unique<CursorSource>(m_db, name, cursor);
        if (auto r = source->fetch(); !r)
            return r.error();
        return std::unique_ptr<DataSource>(std::move(source));
    }

    Result<QImage> image(const QString &sql, const TType &params) override
    {
        auto src = open(QStringLiteral("slika"), sql, params);
        if (!src)
            return src.error();
        std::vector<Value> row;
        auto has = (*src)->next(row);
        src = Error{}; // the cursor is closed before the large object is read
        if (!has)
            return has.error();
        if (!*has || row.empty() || row[0].isEmpty())
            return QImage();
        QByteArray bytes;
        if (row[0].isNumber()) {
            bool ok = false;
            bytes = readAttachment(m_db.get(), row[0].toInt64(), &ok);
            if (!ok)
                return reportError(QStringLiteral("Slika"), QStringLiteral("Veliki objekat %1 se ne može pročitati")
                                                                .arg(row[0].toInt64()));
        } else {
            bytes = QByteArray::fromBase64(row[0].text().toLatin1());
        }
        return QImage::fromData(bytes);
    }

private:
    std::shared_ptr<TPostGre> m_db;
};

} // namespace

std::unique_ptr<DataProvider> makeDatabaseProvider(std::shared_ptr<TPostGre> connection)
{
    return std::make_unique<DatabaseProvider>(std::move(connection));
}

} // namespace zpv::report
