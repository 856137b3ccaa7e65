#pragma once

#include "platform/value.h"

#include <QStringList>

#include <exception>
#include <functional>

namespace zpv {

// A run-time error as the platform's error object carries it.
struct ErrorInfo
{
    QString description;
    QString operation;
    QString subSystem = QStringLiteral("BASE");
    QString fileName;
    int genCode = 0;
    int subCode = 0;
    int osCode = 0;
    ValueList args;
    bool canRetry = false;
    bool canDefault = true;
    QStringList callStack;
};

enum class ErrorAction { Default, Retry, Break };

using ErrorHandlerFn = std::function<ErrorAction(const ErrorInfo &)>;

// Hands the error to the innermost handler of this thread; without one it is logged and
// answered with Default.
PLATFORM_EXPORT ErrorAction raiseError(const ErrorInfo &info);

// Pushes a handler for its lifetime (the program's handler, an edit dialog's modal run, ...).
class PLATFORM_EXPORT ScopedErrorHandler
{
public:
    explicit ScopedErrorHandler(ErrorHandlerFn fn);
    ~ScopedErrorHandler();
    ScopedErrorHandler(const ScopedErrorHandler &) = delete;
    ScopedErrorHandler &operator=(const ScopedErrorHandler &) = delete;
};

// Thrown only inside the expression engine and the native functions it calls; caught where a
// script is run and at every entry point.
class PLATFORM_EXPORT ScriptError : public std::exception
{
public:
    explicit ScriptError(ErrorInfo info) : m_info(std::move(info)) {}
    const ErrorInfo &info() const { return m_info; }
    const char *what() const noexcept override { return "script error"; }

private:
    ErrorInfo m_info;
};

} // namespace zpv
