#pragma once

#include "platform/result.h"

namespace zpv::report {

// Engine failures carry what was being done and why: Error::detail holds the operation
// ("SQL main", "Izraz 'Row:iznos'", "SaveToPdf"), Error::message the description. The report
// dialog shows both in its "Greška pri izvršavanju reporta" box.
inline Error reportError(const QString &operation, const QString &description)
{
    return Error{description, operation, {}};
}
inline const QString &operationOf(const Error &e) { return e.detail; }
inline const QString &descriptionOf(const Error &e) { return e.message; }

} // namespace zpv::report
