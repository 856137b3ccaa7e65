#pragma once

#include "platform/value.h"

#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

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
    int severity = 2; // above 1 an error, 1 a warning
    ValueList args;
    bool canRetry = false;
    bool canDefault = true;
    QStringList callStack;
};

enum class ErrorAction { Default, Retry, Break };

// The generic codes this system raises (ErrorInfo::genCode).
namespace ErrorCode {
constexpr int Argument = 1;     // wrong operand or argument type
constexpr int Bound = 2;        // array index out of range
constexpr int ZeroDivision = 12;
constexpr int NoMember = 13;    // no such member or method
constexpr int NoVariable = 14;
constexpr int NoFunction = 15;
constexpr int Compile = 16;     // a text given to the run-time compiler does not compile
constexpr int TooDeep = 17;     // calls nested too deep (endless recursion)
constexpr int Failed = 20;      // a library function failed (the description says why)
constexpr int ObjectGone = 21;  // the object a value refers to was destroyed
} // namespace ErrorCode

using ErrorHandlerFn = std::function<ErrorAction(const ErrorInfo &)>;

// Hands the error to the innermost handler of this thread; without one it is logged and
// answered with Default.
PLATFORM_EXPORT ErrorAction raiseError(const ErrorInfo &info);

// A handler that answered Break asks the running script to be abandoned. The expression engine
// checks this after every call it makes and unwinds to the code that started the script.
PLATFORM_EXPORT bool breakRequested();
PLATFORM_EXPORT void clearBreakRequest();
// The error whose handler answered Break; clears the request.
PLATFORM_EXPORT std::optional<ErrorInfo> takeBreakRequest();

// Pushes a handler for its lifetime (the program's handler, an edit dialog's modal run, ...).
class PLATFORM_EXPORT ScopedErrorHandler
{
public:
    explicit ScopedErrorHandler(ErrorHandlerFn fn);
    ~ScopedErrorHandler();
    ScopedErrorHandler(const ScopedErrorHandler &) = delete;
    ScopedErrorHandler &operator=(const ScopedErrorHandler &) = delete;
};

// A recovery point for C++ code that runs a script under its own trap: records the first error
// raised while it lives and abandons the script (Break).
class PLATFORM_EXPORT ErrorTrap
{
public:
    ErrorTrap();
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap &) = delete;
    ErrorTrap &operator=(const ErrorTrap &) = delete;

    bool failed() const { return m_info.has_value(); }
    const ErrorInfo &info() const { return *m_info; }
    void reset() { m_info.reset(); }

private:
    std::optional<ErrorInfo> m_info;
    ScopedErrorHandler m_handler;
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
