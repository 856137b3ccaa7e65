// The entry points of INTERPRETER: the report script runner, its loader and step functions,
// and the functions the scripts' generated texts call by name.
#include "modules/interpreter/errorobject.h"
#include "modules/interpreter/runscript.h"
#include "modules/interpreter/scriptloader.h"
#include "modules/interpreter/scriptprepare.h"
#include "modules/interpreter/scriptrunner.h"
#include "platform/functionregistry.h"
#include "platform/script/script.h"

using namespace zpv;
using namespace zpv::interpreter;

namespace {

Value textList(const QStringList &items)
{
    ValueList out;
    out.reserve(size_t(items.size()));
    for (const QString &s : items)
        out.emplace_back(s);
    return Value::array(std::move(out));
}

ErrorInfo errorInfoOf(const Value &error)
{
    ErrorInfo info;
    info.description = member(error, u"Description").text();
    info.operation = member(error, u"Operation").text();
    return info;
}

// A step function called by name: an abandoned step ends the command loop.
template<typename Fn>
Value stepResult(Fn fn)
{
    try {
        return Value(fn());
    } catch (const RunAborted &) {
        return Value(0);
    }
}

} // namespace

ZPV_FUNCTION(RUNSCRIPT)
{
    result = runScript(args[0], args[1], args[2], args[3], args[4]);
}

ZPV_FUNCTION(PROGPREPARE)
{
    result = progPrepare(args[0].text());
}

ZPV_FUNCTION(PROGCMDFOR)
{
    result = progCmdFor(args[0].text());
}

ZPV_FUNCTION(PROGLOAD)
{
    result = progLoad(args[0].text());
}

ZPV_FUNCTION(LINEPARSE)
{
    result = textList(lineParse(args[0].text(), args[1].text()));
}

ZPV_FUNCTION(COMMPARSE)
{
    result = commParse(args[0], args[1].toInt(), args[2].text());
}

ZPV_FUNCTION(MKBLK)
{
    result = mkBlk(args[0].text(), args[1].toInt(), !args[2].isNil() && !args[2].isEmpty());
}

ZPV_FUNCTION(MKBLKERR)
{
    showExpressionError(args[1].text(), args[2].toInt());
}

ZPV_FUNCTION(CHKSTACK)
{
    result = chkStack(args[0]);
}

ZPV_FUNCTION(LOADPROCS)
{
    if (!args[1].isArray())
        return;
    QStringList lines;
    loadProcs(args[0].text(), lines);
    for (const QString &line : lines)
        args[1].arrayPtr()->emplace_back(line);
}

ZPV_FUNCTION(SCANTOK)
{
    result = scanTok(args[0], args[1]);
}

ZPV_FUNCTION(APUSH)
{
    result = aPush(args[0], args[1]);
}

ZPV_FUNCTION(APOP)
{
    result = aPop(args[0]);
}

ZPV_FUNCTION(ATOP)
{
    result = aTop(args[0]);
}

ZPV_FUNCTION(PROGRUN)
{
    result = progRun(args[0]);
}

ZPV_FUNCTION(REALRUN)
{
    try {
        realRun(args[0], args[1].isNil() ? 1 : args[1].toInt());
    } catch (const RunAborted &) {
    }
}

ZPV_FUNCTION(EVALEVAL) { result = stepResult([&] { return evalEval(args[0], args[1].toInt()); }); }
ZPV_FUNCTION(EVALIF) { result = stepResult([&] { return evalIf(args[0], args[1].toInt(), args[2]); }); }
ZPV_FUNCTION(ELSEIFPC) { result = stepResult([&] { return elseIfPc(args[0], args[1], args[2].toInt()); }); }
ZPV_FUNCTION(EVALELSEIF) { result = stepResult([&] { return evalElseIf(args[0], args[1].toInt(), args[2]); }); }
ZPV_FUNCTION(EVALELSE) { result = stepResult([&] { return evalElse(args[0], args[1].toInt(), args[2]); }); }
ZPV_FUNCTION(EVALENDIF) { result = evalEndIf(args[0], args[1].toInt()); }
ZPV_FUNCTION(EVALWHILE) { result = stepResult([&] { return evalWhile(args[0], args[1].toInt()); }); }
ZPV_FUNCTION(EVALENDWHILE) { result = stepResult([&] { return evalEndWhile(args[0], args[1].toInt()); }); }
ZPV_FUNCTION(EVALFOR) { result = stepResult([&] { return evalFor(args[0], args[1].toInt()); }); }
ZPV_FUNCTION(EVALNEXT) { result = stepResult([&] { return evalNext(args[0], args[1].toInt(), args[2]); }); }
ZPV_FUNCTION(EVALEXIT) { result = stepResult([&] { return evalExit(args[0], args[1]); }); }
ZPV_FUNCTION(EVALLOOP) { result = stepResult([&] { return evalLoop(args[0], args[1]); }); }
ZPV_FUNCTION(EVALPUBLIC) { result = evalPublic(args[0], args[1].toInt()); }
ZPV_FUNCTION(EVALRELEASE) { result = evalRelease(args[0], args[1].toInt()); }

ZPV_FUNCTION(PROGERR)
{
    progErr(errorInfoOf(args[0]), args[1].toInt());
}

ZPV_FUNCTION(ERRORMESSAGE)
{
    result = errorMessage(args[0]);
}

// EVALBLOCK(cBody, aNames): a block with the named parameters, not evaluated.
ZPV_FUNCTION(EVALBLOCK)
{
    QStringList names;
    for (int i = 0; i < args[1].size(); ++i)
        names.append(args[1].at(i).text());
    Result<BlockPtr> block = script::compileBlock(u"{|" + names.join(u',') + u"| "
                                                  + args[0].text() + u'}');
    if (!block) {
        ErrorInfo info;
        info.description = block.error().message;
        info.operation = QStringLiteral("EVALBLOCK");
        info.genCode = ErrorCode::Compile;
        throw ScriptError(info);
    }
    result = Value(block.value());
}

// DllLoad/DllUnLoad of the "extlib"/"frelib" lines: only deliverables of the program's own
// modules folder, by a checked name. A loaded deliverable stays loaded: its functions are
// registered by name and may still be reached.
ZPV_FUNCTION(DLLLOAD)
{
    const QString name = normalizeLibraryName(args[0].text());
    result = !name.isEmpty() && loadDeliverable(name).ok();
}

ZPV_FUNCTION(DLLUNLOAD)
{
    result = !normalizeLibraryName(args[0].text()).isEmpty();
}
