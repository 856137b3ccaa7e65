#include "platform/errorhandler.h"

#include "platform/eventlog.h"

#include <vector>

namespace zpv {

namespace {
thread_local std::vector<ErrorHandlerFn> t_handlers;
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
        return action;
    }
    eventLog().write(EventLog::Type::Error,
                     info.subSystem + u'/' + QString::number(info.genCode) + u' '
                         + info.description + u' ' + info.operation);
    return ErrorAction::Default;
}

ScopedErrorHandler::ScopedErrorHandler(ErrorHandlerFn fn)
{
    t_handlers.push_back(std::move(fn));
}

ScopedErrorHandler::~ScopedErrorHandler()
{
    t_handlers.pop_back();
}

} // namespace zpv
