// Storing, correcting and deleting attachments.
#include "tblob.h"

#include "blobnames.h"
#include "filedialog.h"

#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/filefuncs.h"
#include "gui/arkon/windowplace.h"
#include "gui/browserservices.h"
#include "gui/message.h"
#include "gui/talert.h"
#include "gui/tbusybox.h"
#include "gui2/tdialogedit.h"
#include "platform/gui/colors.h"

#include <QFileInfo>
#include <QFrame>

namespace zpv::blob {

namespace {

const QString kWarning = QStringLiteral("Upozorenje");
const QString kWriteFailed = QStringLiteral("Greška pri upisu dokumenta");

const QStringList kFilters = {
    QStringLiteral("JPG  - Joined Photographic Experts Group (*.jpg)"),
    QStringLiteral("BMP  - Bitmap image (*.bmp)"),
    QStringLiteral("GIF  - Graphics Interchange Format (*.gif)"),
    QStringLiteral("PNG  - Portable Network Graphics (*.png)"),
    QStringLiteral("PDF  - Adobe Acrobat Dokument (*.pdf)"),
    QStringLiteral("DOC  - Word (*.doc)"),
    QStringLiteral("XLS  - Excel  (*.xls)"),
    QStringLiteral("TXT  - Text (*.txt)"),
    QStringLiteral("RTF  - Rich Text Format (*.rtf)"),
    QStringLiteral("HTM  - Dokument (*.htm)"),
    QStringLiteral("Svi fajlovi (*)"),
};

QString current(const TPgTable &ds, const char *column)
{
    return ds.get(Value(QString::fromLatin1(column))).text();
}

} // namespace

bool TBlob::askName(bool correcting, QString &naziv, QString &info)
{
    modina2::TDialogEdit dlg(this);
    dlg.setTitle(correcting ? QStringLiteral("Ispravka") : QStringLiteral("Unos"));
    QPalette pal = dlg.panel()->palette();
    pal.setColor(QPalette::Window, correcting ? QColor(190, 190, 255) : QColor(190, 255, 190));
    dlg.setPalette(pal);
    dlg.setAutoFillBackground(true);
    // The fields take the full widths of the columns, also when a stored value is shorter.
    const QString name = correcting ? current(*m_ds, "naziv") : QString();
    const QString text = correcting ? current(*m_ds, "info") : QString();
    dlg.addCtrl(ValueList{Value(QStringLiteral("strNaziv")), Value(name.leftJustified(kNameWidth)),
                          Value(), Value(QStringLiteral("Naziv"))});
    dlg.addCtrl(ValueList{Value(QStringLiteral("strInfo")), Value(text.leftJustified(kInfoWidth)),
                          Value(), Value(QStringLiteral("Info"))});
    dlg.create();
    centerOn(&dlg, this);
    const bool ok = dlg.showModal();
    Value typedName;
    Value typedInfo;
    dlg.getMember(u"strNaziv", typedName);
    dlg.getMember(u"strInfo", typedInfo);
    if (!ok)
        return false;
    naziv = cleanName(typedName.text());
    info = typedInfo.text();
    if (naziv.isEmpty()) {
        gui::warning(QStringLiteral("U nazivu se nalaze nedozvoljeni znakovi"), kWarning, this);
        return false;
    }
    return true;
}

bool TBlob::chooseContent(QString &path, QByteArray &bytes)
{
    path = askOpenFile(this, QStringLiteral("Učitaj fajl <= (max 1MB)"), kFilters);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).size() > kMaxBytes) {
        gui::warning(QStringLiteral("Veličina fajla mora biti <= 1MB !"), kWarning, this);
        return false;
    }
    bytes = fileLoad(path);
    if (bytes.isEmpty() || bytes.size() > kMaxBytes) {
        gui::warning(bytes.isEmpty() ? kWriteFailed
                                     : QStringLiteral("Veličina fajla mora biti <= 1MB !"),
                     kWarning, this);
        return false;
    }
    return true;
}

void TBlob::add()
{
    QString naziv, info, path;
    QByteArray bytes;
    if (!askName(false, naziv, info) || !chooseContent(path, bytes))
        return;
    gui::TBusyBox busy(this);
    busy.showBusy(QStringLiteral("Učitavanje..."));
    const bool stored = addAttachment(*m_db, *m_ds, key(), naziv, info, extOf(path), bytes);
    busy.hideBusy();
    if (!stored)
        gui::warning(kWriteFailed, kWarning, this);
}

void TBlob::upd()
{
    if (m_ds->rowCount() == 0)
        return;
    QString naziv, info, path;
    QByteArray bytes;
    if (!askName(true, naziv, info))
        return;
    if (!m_ds->update(Value::list(QStringLiteral("naziv"), QStringLiteral("info")),
                      Value::list(naziv, info)))
        return;
    if (!chooseContent(path, bytes))
        return;
    if (!replaceContent(*m_db, *m_ds, extOf(path), bytes))
        gui::warning(kWriteFailed, kWarning, this);
}

void TBlob::del()
{
    if (m_ds->rowCount() == 0)
        return;
    const QString shown = (current(*m_ds, "naziv").trimmed() + u'.' + current(*m_ds, "ext")).toLower();
    if (!gui::ask(QStringLiteral("Obrisati dokument ") + shown + QStringLiteral(" ?"),
                  QStringLiteral("Paznja"), this))
        return;
    deleteAttachment(*m_db, *m_ds);
}

} // namespace zpv::blob
