#include "modules/dokument/dokscript.h"

#include "platform/errorhandler.h"
#include "platform/script/script.h"

namespace zpv::dokument {

HookRun runHook(const QString &params, const QString &text, std::span<const Value> args)
{
    HookRun out;
    const Result<BlockPtr> block = script::compileBlock(params + script::blockBody(text) + u'}');
    if (!block.ok()) {
        out.description = block.error().message;
        return out;
    }
    ErrorTrap trap;
    const Result<Value> r = script::run(*block, args);
    if (trap.failed()) {
        out.description = trap.info().description;
        out.operation = trap.info().operation;
    } else if (!r.ok()) {
        out.description = r.error().message;
    } else {
        out.ok = true;
        out.value = *r;
    }
    return out;
}

HookRun runLogicalHook(const QString &params, const QString &text, std::span<const Value> args)
{
    HookRun out = runHook(params, text, args);
    if (out.ok && !out.value.isLogical()) {
        out.ok = false;
        out.description = QStringLiteral("Skript nije vratio logičku vrednost");
    }
    return out;
}

QString hookFailure(const QString &form, const QString &member, const QString &text,
                    const HookRun &run)
{
    return QStringLiteral("Greška pri izvršavanju skripta ") + form.trimmed() + u':' + member
           + QStringLiteral("\r\n") + text + QStringLiteral("\r\nOpis:") + run.description
           + QStringLiteral("\r\nOperacija:") + run.operation;
}

} // namespace zpv::dokument
