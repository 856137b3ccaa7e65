#include "gui/calldeliverable.h"

#include "db/shownquery.h"
#include "platform/functionregistry.h"

namespace zpv::gui {

Result<Value> callDeliverable(PassErrorForm, const QString &library, const QString &function,
                              std::span<const Value> args)
{
    return callByName(library, function, args);
}

std::optional<Value> callDeliverable(QWidget *, const QString &library, const QString &function,
                                     std::span<const Value> args)
{
    Result<Value> r = callDeliverable(PassError, library, function, args);
    if (!r) {
        showFailure(r.error().message);
        return std::nullopt;
    }
    return std::move(r).value();
}

} // namespace zpv::gui
