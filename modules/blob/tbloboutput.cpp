// Mailing, saving and printing the marked attachments.
#include "tblob.h"

#include "blobfiles.h"
#include "blobnames.h"
#include "db/shownquery.h"
#include "filedialog.h"

#include "db/pgblob.h"
#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/ttype.h"
#include "gui/browserservices.h"
#include "gui/controlsupport.h"
#include "gui/message.h"
#include "gui/talert.h"
#include "gui/tprogbar.h"
#include "gui/webview.h"
#include "platform/functionregistry.h"

#include <QDir>
#include <QFileInfo>

namespace zpv::blob {

namespace {

const QString kNotice = QStringLiteral("Obaveštenje");

} // namespace

void TBlob::progress(int value, int max)
{
    if (max >= 0)
        m_bar->setRange(0, std::max(max, 1));
    m_bar->setValue(value);
}

void TBlob::eml()
{
    const QList<Marked> marked = collectMarked(false);
    if (marked.isEmpty())
        return;
    if (!gui::ask(QStringLiteral("Poslati mejlom odabrana dokumenta ?"), QStringLiteral("Pitanje"),
                  this))
        return;
    // Beside the viewer's files, in this window's own folder.
    if (!hasFolder())
        return;
    const QString mail = QDir(folder()).filePath(QStringLiteral("posta"));
    QDir().mkpath(mail);
    clearFiles(mail);
    QStringList paths;
    QStringList lines = {QStringLiteral("U prilogu Vam dostavljamo sledeća dokumenta:")};
    progress(0, int(marked.size()));
    for (int i = 0; i < marked.size(); ++i) {
        const Marked &m = marked.at(i);
        const QString path = fileIn(mail, outputFileName(m.naziv, m.ext));
        writeFile(path, readAttachment(m_db.get(), m.loOid));
        paths << path;
        lines << m.naziv.trimmed() + u'.' + m.ext.toLower();
        progress(i + 1);
    }
    progress(0);
    gui::callDeliverable(this, QStringLiteral("MAIL"), QStringLiteral("SENDMAIL"),
                         {objectValue(this), QString(), QStringLiteral("Dokumenta"),
                          lines.join(QStringLiteral("\r\n")), paths.join(u';')});
    clearFiles(mail);
}

void TBlob::sav()
{
    const QList<Marked> marked = collectMarked(false);
    if (m_ds->rowCount() == 0)
        return;
    if (marked.isEmpty()) {
        gui::inform(QStringLiteral("Nema odabranih dokumenata"), kNotice, this);
        return;
    }
    const QString chosen = askSaveFile(this, QStringLiteral("Snimi odabrana dokumenta"), {},
                                       outputFileName(marked.first().naziv, marked.first().ext));
    if (chosen.isEmpty())
        return;
    const QString target = QFileInfo(chosen).absolutePath();
    int written = 0;
    progress(0, int(marked.size()));
    for (int i = 0; i < marked.size(); ++i) {
        const Marked &m = marked.at(i);
        bool read = false;
        const QByteArray bytes = readAttachment(m_db.get(), m.loOid, &read);
        // A file is counted only when its content was read and written whole.
        if (read && writeFile(fileIn(target, outputFileName(m.naziv, m.ext)), bytes))
            ++written;
        progress(i + 1);
    }
    progress(0);
    gui::inform(QStringLiteral("Ukupno snimljeno ") + QString::number(written) +
                    QStringLiteral(" dokumenata"),
                kNotice, this);
}

void TBlob::prn1()
{
    if (m_ds->rowCount() > 0 && m_ds->get(Value(QStringLiteral("lo_oid"))).number() > 0)
        m_pan->print();
}

void TBlob::prn2()
{
    const QList<Marked> marked = collectMarked(true);
    if (m_ds->rowCount() == 0)
        return;
    if (marked.isEmpty()) {
        gui::inform(QStringLiteral("Nema odabranih fajlova"), kNotice, this);
        return;
    }
    QStringList oids;
    progress(0, int(marked.size()));
    for (int i = 0; i < marked.size(); ++i) {
        oids << QString::number(marked.at(i).loOid);
        progress(i + 1);
    }
    progress(0);
    const Value params = TType::newObject();
    TType::from(params)->set(u"Lista", oids.join(u','));
    gui::callDeliverable(
        this, QStringLiteral("REPORT"), QStringLiteral("VIEWREPORT"),
        {QStringLiteral("FOTO_ARHIVA"), QStringLiteral("0"), params, objectValue(this)});
}

} // namespace zpv::blob
