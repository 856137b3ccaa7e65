#pragma once

// Running a kind's stored form scripts: each text becomes the body of a block with the
// parameters its hook fixes, compiled anew at every run and evaluated under an error trap.

#include "platform/value.h"

#include <QString>

#include <span>

namespace zpv::dokument {

struct HookRun
{
    bool ok = false;
    Value value;
    QString description; // why it failed
    QString operation;
};

// `params` is the opening "{|bMode,bVd,...| " of the block; the text goes through BLOKCOMPILE.
HookRun runHook(const QString &params, const QString &text, std::span<const Value> args);
// A store or delete hook: true, false, or a failure when it answered anything but a logical.
HookRun runLogicalHook(const QString &params, const QString &text, std::span<const Value> args);

// "Greška pri izvršavanju skripta FORM:MEMBER" with the script text, description and operation.
QString hookFailure(const QString &form, const QString &member, const QString &text,
                    const HookRun &run);

} // namespace zpv::dokument
