#pragma once

#include "platform/errorhandler.h"
#include "platform/functionregistry.h"

#include <cmath>

namespace zpv::script::detail {

// The longest text a library function builds; beyond it the call is an argument error, not an
// exhausted memory.
constexpr qint64 kMaxTextLength = qint64(64) * 1024 * 1024;
// The most elements ASize gives an array (each element is a value of 32 bytes).
constexpr qint64 kMaxArrayLength = qint64(4) * 1024 * 1024;

// Ends a library function with an argument error naming the function and its arguments.
[[noreturn]] inline void failArgs(const char *function, const Args &args,
                                  const QString &description = QStringLiteral(
                                      "Neispravan tip argumenta"))
{
    ErrorInfo info;
    info.genCode = ErrorCode::Argument;
    info.description = description;
    info.operation = QString::fromLatin1(function);
    info.args.assign(args.span().begin(), args.span().end());
    throw ScriptError(std::move(info));
}

inline const Value &textArg(const char *function, const Args &args, int i)
{
    if (!args[i].isCharacter())
        failArgs(function, args);
    return args[i];
}

inline double numberArg(const char *function, const Args &args, int i)
{
    if (!args[i].isNumber() || !std::isfinite(args[i].number()))
        failArgs(function, args);
    return args[i].number();
}

// An optional number: NIL gives the fallback.
inline double numberArg(const char *function, const Args &args, int i, double fallback)
{
    if (args[i].isNil())
        return fallback;
    return numberArg(function, args, i);
}

inline QDate dateArg(const char *function, const Args &args, int i)
{
    if (!args[i].isDate())
        failArgs(function, args);
    return args[i].date();
}

} // namespace zpv::script::detail
