// The exported entry points of POSTGRESQL; each calls the C++ function of the same name.

#include "db/pgblob.h"
#include "db/pgquery.h"
#include "db/pgvalue.h"
#include "db/pgwrite.h"
#include "db/placeholders.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"

#include "platform/functionregistry.h"

using namespace zpv;

namespace {

TPostGre *conn(const Value &argument, std::shared_ptr<TPostGre> &holder)
{
    holder = connectionOrDefault(argument);
    return holder.get();
}

QStringList texts(const Value &array)
{
    QStringList out;
    for (int i = 0; i < array.size(); ++i)
        out << array.at(i).text();
    return out;
}

ValueList items(const Value &array)
{
    return array.isArray() ? *array.arrayPtr() : ValueList{};
}

} // namespace

ZPV_FUNCTION(TPOSTGRE)
{
    result = Value(ObjectPtr(TPostGre::create()));
}

ZPV_FUNCTION(TPGTABLE)
{
    // Without a connection the cursor uses oPg at each statement.
    result = Value(ObjectPtr(TPgTable::create(std::dynamic_pointer_cast<TPostGre>(args[0].object()),
                                              args[1], args[2].text())));
}

ZPV_FUNCTION(PGUSE)
{
    std::shared_ptr<TPostGre> h;
    const ResultPtr r = PGUSE(conn(args[0], h), args[1]);
    result = r ? Value(ObjectPtr(r)) : Value();
}

ZPV_FUNCTION(PGCLOSE)
{
    PGCLOSE(std::dynamic_pointer_cast<TResult>(args[0].object()));
    result = Value();
}

ZPV_FUNCTION(PGEXEC)
{
    std::shared_ptr<TPostGre> h;
    result = Value(PGEXEC(conn(args[0], h), args[1], args[2].isNil() || args[2].logical()));
}

ZPV_FUNCTION(PGGET)
{
    std::shared_ptr<TPostGre> h;
    result = PGGET(conn(args[0], h), args[1]);
}

ZPV_FUNCTION(PGTYPES)
{
    std::shared_ptr<TPostGre> h;
    result = Value(PGTYPES(conn(args[0], h)));
}

ZPV_FUNCTION(PGDATA)
{
    result = Value(PGDATA(args[0]));
}

// Bytes are a value kind of their own, so the encoded value is the bytes themselves and
// PGDATA writes them as an escaped bytea literal.
ZPV_FUNCTION(PGENCODE)
{
    result = Value::bytes(args[1].byteData());
}

ZPV_FUNCTION(PGDECODE)
{
    result = Value::bytes(PGDECODE(args[1].text()));
}

ZPV_FUNCTION(PGHEXTODEC)
{
    result = Value(PGHEXTODEC(args[0].text()));
}

ZPV_FUNCTION(PGAPPEND)
{
    std::shared_ptr<TPostGre> h;
    result = Value(PGAPPEND(conn(args[0], h), args[1].text(), texts(args[2]), items(args[3])));
}

ZPV_FUNCTION(PGUPDATE)
{
    std::shared_ptr<TPostGre> h;
    result = Value(PGUPDATE(conn(args[0], h), args[1].text(), args[2].toInt64(), texts(args[3]),
                            items(args[4])));
}

ZPV_FUNCTION(PGDELETE)
{
    std::shared_ptr<TPostGre> h;
    result = Value(PGDELETE(conn(args[0], h), args[1].text(), args[2].toInt64()));
}

ZPV_FUNCTION(PGSCHEMA)
{
    std::shared_ptr<TPostGre> h;
    result = Value(PGSCHEMA(conn(args[0], h), args[1].text()));
}

ZPV_FUNCTION(PGSCHEMAADD)
{
    std::shared_ptr<TPostGre> h;
    result = Value(PGSCHEMAADD(conn(args[0], h), args[1].text()));
}

ZPV_FUNCTION(PGSCHEMAREMOVE)
{
    std::shared_ptr<TPostGre> h;
    result = Value(PGSCHEMAREMOVE(conn(args[0], h), args[1].text()));
}

ZPV_FUNCTION(PGBLOBNEW)
{
    std::shared_ptr<TPostGre> h;
    result = Value(PGBLOBNEW(conn(args[0], h)));
}

ZPV_FUNCTION(PGBLOBEMPTY)
{
    std::shared_ptr<TPostGre> h;
    result = Value(PGBLOBEMPTY(conn(args[0], h), args[1].toInt64()));
}

ZPV_FUNCTION(PGBLOBDELETE)
{
    std::shared_ptr<TPostGre> h;
    result = Value(PGBLOBDELETE(conn(args[0], h), args[1].toInt64()));
}

ZPV_FUNCTION(PGBLOBWRITE)
{
    std::shared_ptr<TPostGre> h;
    result = Value(PGBLOBWRITE(conn(args[0], h), args[1].toInt64(), args[2].byteData()));
}

ZPV_FUNCTION(PGBLOBREAD)
{
    std::shared_ptr<TPostGre> h;
    result = Value::bytes(PGBLOBREAD(conn(args[0], h), args[1].toInt64()));
}

// The template is filled in the caller's variable when it is passed by reference
// (`_TOPGSET(@cSql, aValues)`), and comes back as the result either way. A variable that holds
// no text is left as it is.
namespace {

void fillTemplate(const Args &args, Value &result, void (*fill)(QString &, const Args &))
{
    QString text = args[0].text();
    fill(text, args);
    result = Value(text);
    if (args[0].isText())
        args.assign(0, result);
}

} // namespace

ZPV_FUNCTION(_TOPGSET)
{
    fillTemplate(args, result, [](QString &text, const Args &a) { toPgSet(text, items(a[1])); });
}

ZPV_FUNCTION(_TOPGVAR)
{
    fillTemplate(args, result, [](QString &text, const Args &a) { toPgVar(text, items(a[1])); });
}

ZPV_FUNCTION(_TOPGTRA)
{
    fillTemplate(args, result, [](QString &text, const Args &a) { toPgTra(text, texts(a[1])); });
}
