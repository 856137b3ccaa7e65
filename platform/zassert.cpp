#include "platform/zassert.h"

#include "platform/eventlog.h"

#include <QString>
#include <QtGlobal>

namespace zpv::detail {

void assertFailed(const char *condition, const char *file, int line)
{
    const QString text = QStringLiteral("assertion \"%1\" failed at %2:%3")
                             .arg(QLatin1String(condition), QLatin1String(file))
                             .arg(line);
    qWarning("%s", qPrintable(text));
    eventLog().write(EventLog::Type::Error, text);
}

} // namespace zpv::detail
