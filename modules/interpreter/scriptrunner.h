#pragma once

#include "modules/interpreter/interpreter_export.h"
#include "platform/errorhandler.h"
#include "platform/value.h"

namespace zpv::interpreter {

// Thrown by a step whose run was abandoned (its error has been reported); caught by progRun
// and by the entry points, never beyond them.
struct RunAborted
{
};

// Runs a command list with its own block stack `BlStack`, current line `gpc` and error
// handler. The result is NIL unless a "retvalue" left a result marker on the block stack.
INTERPRETER_EXPORT Value progRun(const Value &commands);

// The command loop from line `start` as one activation: its private variables end with it.
INTERPRETER_EXPORT void realRun(const Value &commands, int start = 1);

// Step functions; each returns the line of the next command (0 ends the activation).
INTERPRETER_EXPORT int evalEval(const Value &block, int pc);
INTERPRETER_EXPORT int evalIf(const Value &record, int pc, const Value &commands);
INTERPRETER_EXPORT int elseIfPc(const Value &record, const Value &commands, int line);
INTERPRETER_EXPORT int evalElseIf(const Value &record, int pc, const Value &commands);
INTERPRETER_EXPORT int evalElse(const Value &line, int pc, const Value &commands);
INTERPRETER_EXPORT int evalEndIf(const Value &argument, int pc);
INTERPRETER_EXPORT int evalWhile(const Value &record, int pc);
INTERPRETER_EXPORT int evalEndWhile(const Value &line, int pc);
INTERPRETER_EXPORT int evalFor(const Value &record, int pc);
INTERPRETER_EXPORT int evalNext(const Value &line, int pc, const Value &commands);
INTERPRETER_EXPORT int evalExit(const Value &line, const Value &commands);
INTERPRETER_EXPORT int evalLoop(const Value &line, const Value &commands);
INTERPRETER_EXPORT int evalPublic(const Value &names, int pc);
INTERPRETER_EXPORT int evalRelease(const Value &names, int pc);

// The run's error box: "Greska u izvrsavanju skripta" and the line.
INTERPRETER_EXPORT void progErr(const ErrorInfo &error, int line);

// A command entry as text, for the box after a run-time error.
INTERPRETER_EXPORT QString entryText(const Value &entry);

} // namespace zpv::interpreter
