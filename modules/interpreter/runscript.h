#pragma once

#include "modules/interpreter/interpreter_export.h"
#include "platform/value.h"

namespace zpv::interpreter {

// Runs a report script: private InpParam and OutParam start as copies of the caller's
// records, the text is prepared and loaded (unless told otherwise: NIL counts as true), the
// command list is run, and every member of OutParam is written back into `out`. Load and run
// errors are shown in boxes; the call always returns normally with the run's result.
INTERPRETER_EXPORT Value runScript(const Value &script, const Value &in, const Value &out,
                                   const Value &prepare = {}, const Value &load = {});

} // namespace zpv::interpreter
