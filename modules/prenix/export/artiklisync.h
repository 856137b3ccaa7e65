#pragma once

#include "modules/prenix/prenix_export.h"

#include "platform/result.h"

#include <QString>

// An item catalogue brought up to date by its import rule: SQL stored with the catalogue
// (administrators' data), run by the server in one transaction under a statement time-out.
namespace zpv::prenix {

// Runs a catalogue's rule ("$MASKA" the code as a literal, "@MASKA" as it is) in one
// transaction whose statements may take `timeoutSeconds` each; nothing of it stays on failure.
PRENIX_EXPORT Result<void> runCatalogueRule(const QString &rule, const QString &code, int timeoutSeconds);

// INPTARVELARTIKLI: asks, runs the rule of the catalogue `code` and says how it went.
PRENIX_EXPORT void synchroniseCatalogue(const QString &code);

} // namespace zpv::prenix
