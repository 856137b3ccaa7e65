// Scanning a picture from the attachment window.
#include "tblob.h"

#include "gui/message.h"
#include "twscan.h"

#include "gui/browserservices.h"
#include "gui/talert.h"

namespace zpv::blob {

void TBlob::scn()
{
    static const int masks[] = {1, 2, 4, 8};
    const int chosen = gui::alertBox(this, QStringLiteral("Pitanje"), QStringLiteral("Odaberite tip skeniranja?"),
                                     {QStringLiteral("B/W"), QStringLiteral("Gray"), QStringLiteral("RGB"),
                                      QStringLiteral("Palette")},
                                     12);
    if (chosen < 1 || chosen > 4)
        return;
    const std::optional<QString> name = twScan(this, masks[chosen - 1]);
    if (name && !name->isEmpty())
        gui::inform(QStringLiteral("Slika uspešno snimljena.\r\nFajl:") + *name,
                    QStringLiteral("Obaveštenje"), this);
}

} // namespace zpv::blob
