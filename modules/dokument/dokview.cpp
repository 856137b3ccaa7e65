#include "modules/dokument/dokview.h"

#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/tdoknavigator.h"
#include "modules/dokument/tdokpretraga.h"

#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"

#include "db/shownquery.h"
#include "db/pgquery.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/tdsbrowse.h"
#include "platform/gui/placement.h"
#include "gui/message.h"

#include <QApplication>
#include <QPointer>

namespace zpv::dokument {

namespace {

const QStringList kDocumentKind = {
    QStringLiteral("select v.mbroj as tip, d.objekat as sifra, d.vd, d.vid"),
    QStringLiteral("from (select objekat, vd, vid from dokument where kid=$1 and "
                   "dokid=$2) d"),
    QStringLiteral("left outer join vd v on v.sifra=d.vd;"),
};

bool firmChosen()
{
    if (!sifarnik::currentFirm().trimmed().isEmpty())
        return true;
    gui::warning(QStringLiteral("Klijent mora biti odabran."), QStringLiteral("Pažnja"),
                 sifarnik::desktop());
    return false;
}

} // namespace

void dokView(QWidget *parent, QWidget *owner, const QString &firmArg, const QString &dokid)
{
    Q_UNUSED(parent);
    const QString firm = firmArg.isEmpty() ? sifarnik::currentFirm() : firmArg;
    QPointer<QWidget> focused = QApplication::focusWidget();
    const auto restore = qScopeGuard([&focused] {
        if (focused)
            focused->setFocus();
    });
    if (firm.trimmed().isEmpty() || dokid.trimmed().isEmpty())
        return;
    TType kind;
    if (auto r = shownRows(kDocumentKind, {boundText(firm), dokid})) {
        kind.setData(r->getData());
        PGCLOSE(r);
    }
    QString vd = kind.get(u"Vd").text().trimmed();
    // The server does not show a document of a kind the user may not see: its kind is then the
    // middle of its id (place, kind, number), so he is told why.
    if (const QString idKind = dokid.trimmed().mid(3, 3); vd.isEmpty() && idKind.size() == 3
                                                           && !kindAllowed(idKind))
        vd = idKind;
    if (!vd.isEmpty() && !kindAllowed(vd)) {
        gui::warning(QStringLiteral("Nemate pravo pregleda dokumenata vrste %1.").arg(vd),
                     QStringLiteral("Pažnja"), owner);
        return;
    }
    auto *made = new TDokDokument(owner ? owner : sifarnik::mainWindow());
    made->setCloseQuietly(true);
    // The modal run ends with the close; the window is deleted here, after the run.
    made->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!TDokDokument::createOrSay(made, {kind.get(u"Tip").text(), kind.get(u"Sifra").text(), vd,
                                          kind.get(u"Vid").text()},
                                   owner, QStringLiteral("Paznja"),
                                   QStringLiteral("Greska pri otvaranju dokumeta\r\nKod greske: [%1] %2")))
        return;
    QPointer<TDokDokument> w = made;
    if (QWidget *desk = sifarnik::desktop())
        centerOn(w, desk);
    w->openList(dokid);
    w->showDok();
    w->showModal(w->brwDokBdy());
    delete w; // a window closed by its run has gone already
}

void openNavigator()
{
    if (!firmChosen())
        return;
    gui::openWindow(
        [](QWidget *owner) {
            auto *n = new TDokNavigator(owner);
            n->onFormLoad();
            QWidget *main = sifarnik::mainWindow();
            const int top = main ? main->frameGeometry().bottom() + 1 : 0;
            n->move(0, top);
            return n;
        },
        {.single = "TDokNavigator"});
}

void openSearch()
{
    if (!firmChosen())
        return;
    gui::openWindow([](QWidget *owner) { return new TDokPretraga(owner); },
                    {.single = "TDokPretraga"});
}

} // namespace zpv::dokument
