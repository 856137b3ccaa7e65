#pragma once

#include "gui/modina_export.h"
#include "platform/result.h"
#include "platform/value.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <span>

class QWidget;

namespace zpv::gui {

// Calls a function of another deliverable by name and hands back its answer. A missing library
// or function, or a call that fails, is shown as the loader's message (the error box,
// showFailure) and gives nullopt. `owner` is the window the call is made for.
MODINA_EXPORT std::optional<Value> callDeliverable(QWidget *owner, const QString &library,
                                                   const QString &function,
                                                   std::span<const Value> args);
inline std::optional<Value> callDeliverable(QWidget *owner, const QString &library,
                                            const QString &function,
                                            std::initializer_list<Value> args = {})
{
    return callDeliverable(owner, library, function,
                           std::span<const Value>(args.begin(), args.size()));
}

// The same call for a caller that shows a failure in its own error flow: the answer or the
// loader's error, and no box here, so the user sees the error once.
struct PassErrorForm
{
};
inline constexpr PassErrorForm PassError{};
MODINA_EXPORT Result<Value> callDeliverable(PassErrorForm, const QString &library,
                                            const QString &function, std::span<const Value> args);

} // namespace zpv::gui
