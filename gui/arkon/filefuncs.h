#pragma once

#include "gui/arkon/arkon_export.h"
#include "platform/value.h"

#include <QStringList>

namespace zpv {

// The whole file as bytes; empty when it cannot be read.
ARKON_EXPORT QByteArray fileLoad(const QString &path);
// Creates or replaces the file through a temporary file renamed into place, so a failed write
// never leaves half a file. Bytes are written as they are, text as UTF-8. `error`, when given,
// gets the system's reason of a failure.
ARKON_EXPORT bool fileSave(const QString &path, const Value &content, QString *error = nullptr);
ARKON_EXPORT bool fileDelete(const QString &path);
// The lines of a text split at CR LF; a line end at the end adds no empty line.
ARKON_EXPORT QStringList fileToArray(QStringView text);

// INI text: named sections of key=value lines, read into {{section, {{key, value}, ...}}, ...}
// in the order of the text. Lines before the first section, blank lines and lines starting
// with ";" or "#" are skipped.
ARKON_EXPORT Value iniReadData(QStringView text);
// The {key, value} pairs of one section (name without regard to case), empty when missing.
ARKON_EXPORT Value iniReadSection(const Value &data, QStringView section);

} // namespace zpv
