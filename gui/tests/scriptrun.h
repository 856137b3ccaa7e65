#pragma once

#include "platform/errorhandler.h"
#include "platform/script/script.h"

#include <QtGlobal>

#include <array>

// Runs a block {|o, f| ...} over an object and a form as a stored script would. A run-time
// error is logged as a warning and answers the text "<error>", which no comparison expects.
inline zpv::Value runScript(const QString &block, const zpv::Value &o, const zpv::Value &f = zpv::Value())
{
    auto compiled = zpv::script::compileBlock(block);
    if (!compiled)
        qFatal("%s does not compile", qPrintable(block));
    zpv::ErrorTrap trap;
    auto r = zpv::script::run(*compiled, std::array{o, f});
    zpv::clearBreakRequest();
    if (trap.failed())
        qWarning("%s: %s", qPrintable(block), qPrintable(trap.info().description));
    return r && !trap.failed() ? *r : zpv::Value(QStringLiteral("<error>"));
}
