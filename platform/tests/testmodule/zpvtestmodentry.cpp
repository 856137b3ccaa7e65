#include "platform/functionregistry.h"

#include "platform/errorhandler.h"

// Echoes its arguments: the count, then the arguments as an array.
ZPV_FUNCTION(ECHOARGS)
{
    zpv::ValueList items(args.span().begin(), args.span().end());
    result = zpv::Value::list(double(args.count()), zpv::Value::array(std::move(items)));
}

ZPV_FUNCTION(ADD)
{
    result = args[0].number() + args[1].number();
}

// Raises a run-time error, to prove that nothing escapes an entry point.
ZPV_FUNCTION(FAIL)
{
    zpv::ErrorInfo info;
    info.description = QStringLiteral("namerna greška");
    info.operation = QStringLiteral("FAIL");
    throw zpv::ScriptError(info);
}
