#pragma once

#include "report/reportexport.h"
#include "platform/result.h"
#include "platform/value.h"
#include "db/pgquery.h"

#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>

namespace zpv {
class TPostGre;
class TType;
}

namespace zpv::report {

// Rows of one data set, read forward once.
class REPORT_EXPORT DataSource
{
public:
    virtual ~DataSource();
    virtual const QStringList &fields() const = 0;
    // The next row into `row` (one value per field); false after the last row.
    virtual Result<bool> next(std::vector<Value> &row) = 0;
    // The values of a row that is not there: each field's empty value (NIL when unknown).
    virtual std::vector<Value> emptyRow() const { return std::vector<Value>(size_t(fields().size())); }
};

// Rows made on demand (tests and benchmarks): `make` fills row `index` and answers false past
// the last one.
class REPORT_EXPORT GeneratedSource final : public DataSource
{
public:
    using Make = std::function<bool(int index, std::vector<Value> &row)>;
    GeneratedSource(QStringList fields, Make make) : m_fields(std::move(fields)), m_make(std::move(make)) {}
    const QStringList &fields() const override { return m_fields; }
    Result<bool> next(std::vector<Value> &row) override;

private:
    QStringList m_fields;
    Make m_make;
    int m_index = 0;
};

// Where the engine's data comes from. The engine asks for SQL texts that are still templates;
// the provider binds the parameters.
class REPORT_EXPORT DataProvider
{
public:
    virtual ~DataProvider();
    virtual Result<std::unique_ptr<DataSource>> open(const QString &name, const QString &sql,
                                                     const TType &params) = 0;
    virtual Result<QImage> image(const QString &sql, const TType &params) = 0;
};

// The program's own connection: $NAME parameters become literals through TQuery, the year
// schema (@POSLSHEMA) is accepted only as "posl" and four digits, and the rows are fetched
// through a server cursor in slices, so a long report never holds its whole result.
REPORT_EXPORT std::unique_ptr<DataProvider> makeDatabaseProvider(std::shared_ptr<TPostGre> connection);

// The template as the server gets it: each $NAME value a bound parameter ($1, ...) with its
// text in params, "@" text written in (TQuery::bound); an Error when the year schema parameter
// is not "posl" and four digits, or when the text holds more than one statement (a data set
// runs one; `name` names it in the error).
REPORT_EXPORT Result<BoundStatement> bindParameters(const QString &sql, const TType &params,
                                                    const QString &name = {});

} // namespace zpv::report
