#include "platform/errorhandler.h"

#include "platform/eventlog.h"

#include <vector>

namespace zpv {

namespace {
thread_local std::vector<ErrorHandlerFn> t_handlers;
thread_local std::optional<ErrorInfo> t_break;
} // namespace

bool breakRequested()
{
    return t_break.has_value();
}

void clearBreakRequest()
{
    t_break.reset();
}

std::optional<ErrorInfo> takeBreakRequest()
{
    std::optional<ErrorInfo> out = std::move(t_break);
    t_break.reset();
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
        if (action == ErrorAction::Break)
            t_break = info;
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
