// Arrays, blocks, kinds and calls by name in the run-time library.
#include "platform/codeblock.h"
#include "platform/picture.h"
#include "platform/script/cycles.h"
#include "platform/script/rtsupport.h"
#include "platform/script/script.h"

#include <cmath>

using namespace zpv;
using namespace zpv::script::detail;

namespace {

const ArrayPtr &arrayArg(const char *function, const Args &args, int i)
{
    if (!args[i].isArray())
        failArgs(function, args);
    return args[i].arrayPtr();
}

// The 0-based range [first, last) that start and count (1-based, optional) select.
std::pair<qsizetype, qsizetype> range(const char *function, const Args &args, qsizetype size,
                                      int startArg)
{
    const double start = numberArg(function, args, startArg, 1);
    const double count = numberArg(function, args, startArg + 1, double(size));
    // Clamped while still doubles: any finite number is a valid start or count.
    const double first = std::min(std::max(1.0, std::trunc(start)) - 1, double(size));
    const double last = std::min(double(size), first + std::max(0.0, std::trunc(count)));
    return {qsizetype(first), qsizetype(std::max(first, last))};
}

} // namespace

ZPV_FUNCTION(VALTYPE)
{
    result = Value(QString(QChar(args[0].valType())));
}

// AAdd(array, value) → value.
ZPV_FUNCTION(AADD)
{
    const ArrayPtr &a = arrayArg("AADD", args, 0);
    a->push_back(args[1]);
    noteStore(a, args[1]);
    result = args[1];
}

ZPV_FUNCTION(ASIZE)
{
    const ArrayPtr &a = arrayArg("ASIZE", args, 0);
    const double n = numberArg("ASIZE", args, 1);
    if (n > double(kMaxArrayLength))
        failArgs("ASIZE", args, QStringLiteral("Niz bi bio prevelik"));
    a->resize(size_t(std::max(0.0, n)));
    result = args[0];
}

// AScan(array, value or block, start, count): the position (from 1) of the first element equal
// by "=" to the value, or for which the block answers .T.; 0 when none.
ZPV_FUNCTION(ASCAN)
{
    const ArrayPtr a = arrayArg("ASCAN", args, 0);
    const Value &what = args[1];
    auto [first, last] = range("ASCAN", args, qsizetype(a->size()), 2);
    result = Value(0);
    for (qsizetype i = first; i < last && i < qsizetype(a->size()); ++i) {
        const Value element = (*a)[size_t(i)];
        bool hit;
        if (what.isBlock()) {
            const Value answer = what.block()->eval(std::span<const Value>(&element, 1));
            if (breakRequested())
                return;
            hit = answer.logical();
        } else {
            hit = valuesEqual(element, what, false).value_or(false);
        }
        if (hit) {
            result = Value(double(i + 1));
            return;
        }
    }
}

// AEval(array, block, start, count): the block gets (element, position); answers the array.
ZPV_FUNCTION(AEVAL)
{
    const ArrayPtr a = arrayArg("AEVAL", args, 0);
    if (!args[1].isBlock())
        failArgs("AEVAL", args);
    const BlockPtr block = args[1].block();
    auto [first, last] = range("AEVAL", args, qsizetype(a->size()), 2);
    for (qsizetype i = first; i < last && i < qsizetype(a->size()); ++i) {
        const Value pair[2] = {(*a)[size_t(i)], Value(double(i + 1))};
        block->eval(pair);
        if (breakRequested())
            return;
    }
    result = args[0];
}

ZPV_FUNCTION(EVAL)
{
    if (!args[0].isBlock())
        failArgs("EVAL", args);
    result = args[0].block()->eval(args.span().subspan(1));
}

ZPV_FUNCTION(TRANSFORM)
{
    if (!args[1].isNil() && !args[1].isCharacter())
        failArgs("TRANSFORM", args);
    result = Value(transformValue(args[0], args[1].text()));
}

// DllCall(library, , function, arguments...): a function of a deliverable, loaded by name.
ZPV_FUNCTION(DLLCALL)
{
    if (!args[0].isCharacter() || !args[2].isCharacter())
        failArgs("DLLCALL", args);
    const std::span<const Value> rest =
        args.count() > 3 ? args.span().subspan(3) : std::span<const Value>();
    Result<Value> r = callByName(args[0].text(), args[2].text(), rest);
    if (!r) {
        ErrorInfo info;
        info.genCode = ErrorCode::NoFunction;
        info.description = r.error().message;
        info.operation = QStringLiteral("DLLCALL");
        info.args.assign(args.span().begin(), args.span().end());
        throw ScriptError(std::move(info));
    }
    result = r.value();
}

// A stored script text as the body of a block the caller wraps in "{|params| ... }".
ZPV_FUNCTION(BLOKCOMPILE)
{
    result = Value(zpv::script::blockBody(textArg("BLOKCOMPILE", args, 0).text()));
}
