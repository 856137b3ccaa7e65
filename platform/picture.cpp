#include "platform/picture.h"

namespace zpv {

QString transformValue(const Value &value, const QString &picture)
{
    if (picture.isEmpty())
        return value.toDisplayString();
    return value.toDisplayString();
}

} // namespace zpv
