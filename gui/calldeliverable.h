#pragma once

#include "gui/modina_export.h"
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

} // namespace zpv::gui
