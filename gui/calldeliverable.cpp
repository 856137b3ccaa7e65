#include "gui/calldeliverable.h"

#include "gui/talert.h"
#include "platform/functionregistry.h"

namespace zpv::gui {

std::optional<Value> callDeliverable(QWidget *owner, const QString &library,
                                     const QString &function, std::span<const Value> args)
{
    Result<Value> r = callByName(library, function, args);
    if (!r) {
        myMsgBox(owner, msg::Error, r.error().message);
        return std::nullopt;
    }
    return std::move(r).value();
}

} // namespace zpv::gui
