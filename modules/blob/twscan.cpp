#include "twscan.h"

#include "blobfiles.h"
#include "blobnames.h"
#include "filedialog.h"
#include "gui/message.h"
#include "sanescanner.h"

#include "gui/browserservices.h"
#include "gui/talert.h"

#include <QBuffer>

namespace zpv::blob {

namespace {

const QString kAttention = QStringLiteral("Paznja");

} // namespace

std::optional<QString> twScan(QWidget *window, int mask, const QString &file)
{
    SaneSession sane;
    if (!sane.isOpen())
        return file;
    const QList<ScanDevice> devices = sane.devices();
    if (devices.isEmpty()) {
        gui::warning(QStringLiteral("Nema prisutnih uredjaja za skeniranje."), kAttention, window);
        return file;
    }
    QStringList labels;
    for (const ScanDevice &d : devices)
        labels << d.label;
    const int chosen = gui::alertBox(window, QStringLiteral("Skeneri"),
                                     QStringLiteral("Odaberite skener"), labels, 12);
    if (chosen < 1 || chosen > devices.size()) {
        gui::warning(QStringLiteral("Nema odabranih skenera."), kAttention, window);
        return file;
    }
    QImage picture;
    if (sane.acquire(devices.at(chosen - 1).name, mask, picture) != ScanOutcome::Picture
        || picture.isNull()) {
        gui::inform(QStringLiteral("Prekid skeniranja."), kAttention, window);
        return file;
    }
    QString name = file;
    if (name.isEmpty()) {
        name = askSaveFile(window, QStringLiteral("Snimi sliku"),
                           {QStringLiteral("BMP  - Bitmap image (*.bmp)")}, QStringLiteral("slika.bmp"));
        if (name.isEmpty())
            return std::nullopt;
    }
    name = withBmpSuffix(name);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP") || !writeFile(name, bmp)) {
        // A picture that was not written is not reported as saved.
        gui::warning(QStringLiteral("Slika nije snimljena: ") + name, kAttention, window);
        return file;
    }
    return name;
}

} // namespace zpv::blob
