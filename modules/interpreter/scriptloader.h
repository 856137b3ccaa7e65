#pragma once

#include "modules/interpreter/interpreter_export.h"
#include "platform/value.h"

#include <QStringList>

#include <initializer_list>
#include <optional>

namespace zpv::interpreter {

// Command codes: a keyword's position in the keyword table minus one; -1 an expression
// statement, -2 a comment, an empty line or "loadlib".
namespace Code {
constexpr int Comment = -2;
constexpr int Expression = -1;
constexpr int If = 0, Else = 1, EndIf = 2, While = 3, EndWhile = 4, For = 5, Next = 6,
              Private = 7, Public = 8, Release = 9, Exit = 10, Loop = 11, Proc = 12,
              EndProc = 13, Call = 14, Write = 15, Return = 16, Push = 17, Pop = 18,
              Param = 19, EvalBlock = 20, ElseIf = 21, LoadLib = 22, RetValue = 23;
} // namespace Code

// Positions inside the argument records of the linked statements.
namespace Field {
constexpr int Condition = 0, NextBranch = 1, End = 2, OpeningIf = 3; // IF, ELSEIF
constexpr int WhileEnd = 1;                                           // WHILE
constexpr int Init = 0, Test = 1, Step = 2, ForEnd = 3;               // FOR
constexpr int ProcName = 0, ProcEnd = 1;                              // PROC
constexpr int ReturnProc = 0, ReturnValue = 1;                        // RETURN
} // namespace Field

// The 24 keywords in code order.
INTERPRETER_EXPORT const QStringList &keywords();
INTERPRETER_EXPORT std::optional<int> keywordCode(const QString &word);

// Loads a prepared text into a command list: one entry {code, argument} per line (comments
// and empty lines included), control statements linked by line number. Faults are shown in
// boxes titled "Greska" with the line number; the list is always complete.
INTERPRETER_EXPORT Value progLoad(const QString &text);

// The argument of one keyword statement; `commands` is the list so far, whose last (still
// empty) entry is the statement's own. Uses the load's command stack `aCommandStack`.
INTERPRETER_EXPORT Value commParse(const Value &commands, int code, const QString &args);

// A block of "{|| expr}" (an empty text stands for .T.); with `raw` the value of the text
// itself. NIL, after the "Greska u izrazu" box, when it does not compile or evaluate.
INTERPRETER_EXPORT Value mkBlk(const QString &expr, int line, bool raw = false);
INTERPRETER_EXPORT void showExpressionError(const QString &expr, int line);

// true when the command stack is empty; otherwise one "Nekompletan operator" box per entry.
INTERPRETER_EXPORT bool chkStack(const Value &stack);

// Appends the lines of a script library file. Only a plain file name in the script library
// folder is read; any other name, or a missing file, reads as an empty text.
INTERPRETER_EXPORT void loadProcs(const QString &file, QStringList &lines);
INTERPRETER_EXPORT QString scriptLibraryDir();
INTERPRETER_EXPORT void setScriptLibraryDir(const QString &dir);

// Position (from 1) of the newest command stack entry with one of the codes; 0 when none.
INTERPRETER_EXPORT int scanTok(const Value &stack, std::initializer_list<int> codes);
INTERPRETER_EXPORT int scanTok(const Value &stack, const Value &codes);

// The procedures of the last load: the line of the first "proc" of that name, or 0.
INTERPRETER_EXPORT int procedureLine(const QString &name);

// The block stack shared by the scripts' generated texts.
INTERPRETER_EXPORT Value aPush(const Value &stack, const Value &value);
INTERPRETER_EXPORT Value aPop(const Value &stack);
INTERPRETER_EXPORT Value aTop(const Value &stack);

// A load or run message: the text, CR LF, "Linija: " and the line.
INTERPRETER_EXPORT void showLineError(const QString &message, int line);

} // namespace zpv::interpreter
