#include "platform/errorhandler.h"

#include "platform/eventlog.h"

#include <vector>

namespace zpv {

namespace {
thread_local std::vector<ErrorHandlerFn> t_handlers;
thread_local std::optional<ErrorInfo> t_break;
// Whether t_break holds a request: read around every script run and native call, and a plain
// flag needs none of the set-up the optional's thread-local storage does.
#if defined(__GNUC__) && defined(Q_OS_LINUX)
thread_local bool t_breakSet __attribute__((tls_model("initial-exec"))) = false;
#else
thread_local bool t_breakSet = false;
#endif
} // namespace

bool breakRequested()
{
    return t_breakSet;
}

void clearBreakRequest()
{
    if (t_breakSet) {
        t_break.reset();
        t_breakSet = false;
    }
}

std::optional<ErrorInfo> takeBreakRequest()
{
    if (!t_breakSet)
        return std::nullopt;
    std::optional<ErrorInfo> out = std::move(t_break);
    t_break.reset();
    t_breakSet = false;
    return out;
}

ErrorAction raiseError(const ErrorInfo &info)
{
    if (!t_handlers.empty()) {
        // A handler may raise in turn; it then sees the handlers below itself only.
        ErrorHandlerFn fn = t_handlers.back();
        t_handlers.pop_back();
        ErrorAction action = ErrorAction::Default;
        try {
            action = fn(info);
        } catch (...) {
            action = ErrorAction::Break;
        }
        t_handlers.push_back(std::move(fn));
        if (action == ErrorAction::Break) {
            t_break = info;
            t_breakSet = true;
        }
        return action;
    }
    eventLog().write(EventLog::Type::Error,
                     info.subSystem + u'/' + QString::number(info.genCode) + u' '
                         + info.description + u' ' + info.operation);
    return ErrorAction::Default;
}

ErrorTrap::ErrorTrap()
    : m_handler([this](const ErrorInfo &info) {
          if (!m_info)
              m_info = info;
          return ErrorAction::Break;
      })
{
}

ErrorTrap::~ErrorTrap() = default;

ScopedErrorHandler::ScopedErrorHandler(ErrorHandlerFn fn)
{
    t_handlers.push_back(std::move(fn));
}

ScopedErrorHandler::~ScopedErrorHandler()
{
    t_handlers.pop_back();
}

} // namespace zpv
