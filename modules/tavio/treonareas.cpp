// The floor areas: adding, renaming and deleting them, and their pictures.
#include "modules/tavio/treonedit.h"

#include "db/shownquery.h"
#include "db/transaction.h"
#include "gui/browserservices.h"
#include "gui/message.h"
#include "modules/sifarnik/formkit.h"
#include "modules/tavio/floorpicture.h"
#include "modules/tavio/taviosql.h"

#include <QFileDialog>

namespace zpv::tavio {

namespace {

const QString kWarning = u"Upozorenje"_qs;

} // namespace

void TReonEdit::reonAdd()
{
    const auto name = askName(u"Reon:[UNOS]"_qs, sifarnik::blanks(30), u"Naziv"_qs);
    if (!name)
        return;
    // The code is the server's: the largest of the firm's plan plus 1, under a lock.
    const auto r = shownQuery(nullptr, sql::areaInsert, plan({name->trimmed()}));
    if (r)
        reonDisp();
    else
        gui::warning(u"Neuspešan unos novog reona."_qs, kWarning, this);
}

void TReonEdit::reonUpd()
{
    AreaTab *tab = frontTab();
    if (!tab)
        return;
    const auto name = askName(u"Reon:[ISPR]"_qs, sifarnik::fitted(tab->caption(), 30), u"Naziv"_qs);
    if (!name)
        return;
    const QString naziv = name->trimmed();
    const auto r =
        shownWrite(nullptr, sql::areaRename, plan({QString::number(tab->code()), naziv}));
    if (r)
        tab->setCaption(naziv);
    else
        gui::warning(u"Neuspešana ispravka reona."_qs, kWarning, this);
}

void TReonEdit::reonDel()
{
    AreaTab *tab = frontTab();
    if (!tab || !gui::ask(u"Obrisati reon ?"_qs, QStringLiteral("Paznja"), this))
        return;
    // A selected table of the area is stored before the area goes, not after.
    deSelect();
    // The tables, the row and (by the server's trigger) its picture go in one request.
    const QStringList keys = plan({QString::number(tab->code())});
    const Result<void> r = writeTogether([&keys](Transaction &tx) -> Result<void> {
        if (auto tables = tx.exec(sql::areaTablesDelete, keys); !tables)
            return tables.error();
        if (auto area = expectRows(tx.exec(sql::areaDelete, keys)); !area)
            return area.error();
        return {};
    });
    if (!r) {
        showFailure(r.error());
        gui::warning(u"Neuspešno brisanje reona."_qs, kWarning, this);
        return;
    }
    m_nTab = 0;
    reonDisp();
}

void TReonEdit::imgAkc(const QString &action)
{
    AreaTab *tab = shownTab();
    if (!tab)
        return;
    QByteArray bytes;
    if (action == u"LOAD") {
        QFileDialog dlg(this, u"Ucitaj sliku"_qs);
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        // Linux names are case-sensitive: the JPG pattern takes every spelling.
        dlg.setNameFilter(u"JPG Format (*.jpg *.JPG *.jpeg *.JPEG)"_qs);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.selectFile(u"Slika.jpg"_qs);
        const QString file = gui::runFileDialog(dlg);
        if (file.isEmpty())
            return;
        const auto checked = pictureFile(file);
        if (!checked) {
            gui::warning(checked.error().message, kWarning, this);
            return;
        }
        bytes = checked.value();
    } else if (action != u"DELETE") {
        return;
    }
    const auto stored = writePicture(firm(), m_objekat, tab->code(), bytes);
    if (!stored) {
        showFailure(stored.error());
        return;
    }
    if (!stored.value())
        return; // there was no picture to remove
    m_bmp[tab->index() - 1] = decodedPicture(bytes);
    tab->picture()->update();
}

} // namespace zpv::tavio
