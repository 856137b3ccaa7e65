#include "blobfiles.h"

#include "blobnames.h"

#include "gui/arkon/filefuncs.h"

#include <QDir>

namespace zpv::blob {

QString fileIn(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(safeFileName(name));
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    return fileSave(path, Value::bytes(bytes));
}

void clearFiles(const QString &folder)
{
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
}

} // namespace zpv::blob
