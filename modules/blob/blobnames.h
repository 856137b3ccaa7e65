#pragma once

#include "blob_export.h"

#include <QString>

// The texts of the attachment window that depend on nothing but their inputs: the cleaned
// name, the stored kind, the file names written for viewing and output.
namespace zpv::blob {

inline constexpr qint64 kMaxBytes = 1048576;
inline constexpr int kNameWidth = 20;
inline constexpr int kInfoWidth = 60;

// The stored name: blanks made single, every character outside the allowed set dropped
// (digits, blank, A-Z, a-z, the Serbian letters, "_", "-"), then trimmed.
BLOB_EXPORT QString cleanName(const QString &typed);
// The stored kind: the last three characters of the chosen file's path, in upper case.
BLOB_EXPORT QString extOf(const QString &path);
// The kinds the viewer shows.
BLOB_EXPORT bool isViewable(const QString &ext);
// The kinds of those that the desktop's own viewer opens (documents and sheets the page cannot
// show).
BLOB_EXPORT bool opensInDesktopViewer(const QString &ext);
// A single file-name component: separators, control characters and leading dots replaced,
// so that no name from a row can reach outside the folder it is written to.
BLOB_EXPORT QString safeFileName(const QString &name);
// "FajlId_<sifra>.<ext in lower case>", the file the viewer writes.
BLOB_EXPORT QString viewedFileName(int sifra, const QString &ext);
// "<trimmed name>.<ext in lower case>", the file the mail and save actions write.
BLOB_EXPORT QString outputFileName(const QString &naziv, const QString &ext);
// The frame page: the template with "@OBJEKAT" replaced by the extracted file's name.
BLOB_EXPORT QString framePage(const QString &frameTemplate, const QString &fileName);
// The frame template stored when none exists.
BLOB_EXPORT QString defaultFrameTemplate();
// A file name ends in ".bmp" (any case), else ".bmp" is appended.
BLOB_EXPORT QString withBmpSuffix(const QString &name);

} // namespace zpv::blob
