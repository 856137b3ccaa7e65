#pragma once

// A program setting changed for part of a test case. The value it had comes back when the guard
// goes out of scope, so also when a check fails half-way and returns: one failed case cannot
// leave the next cases running with its setting.

#include "platform/settingsstore.h"

#include <QScopeGuard>
#include <QString>

namespace zpv::test {

[[nodiscard]] inline auto changeSetting(const QString &name, const QString &value)
{
    const QString before = settingsStore().read(applicationKey(), name);
    settingsStore().write(applicationKey(), name, value);
    return qScopeGuard([name, before] { settingsStore().write(applicationKey(), name, before); });
}

} // namespace zpv::test
