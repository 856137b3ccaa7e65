#pragma once

#include "platform/errorhandler.h"

#include <functional>

namespace zpv::shell {

// The program's handler of errors that no code handles: silent answers, else a box built from
// the error whose buttons follow what it allows; OK and Abort (or Cancel and "Snimi u LOG
// fajl") write the report to the event log and quit through `quit`.
ErrorAction programErrorHandler(const ErrorInfo &info);

// How the handler ends the program (tests replace it); by default the exit procedure runs and
// the process ends with exit code 1.
void setQuitHandler(std::function<void()> quit);

} // namespace zpv::shell
