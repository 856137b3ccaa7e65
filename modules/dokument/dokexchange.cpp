// The document window's import from other documents and the HTML, XML and CSV views.
#include "modules/dokument/dokexport.h"
#include "db/shownquery.h"
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/tdokinportdok.h"

#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/openwindow.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/thtml.h"

#include <QDir>

namespace zpv::dokument {

namespace {

bool hasDocuments(const TDokDokument &w)
{
    return w.dsHdr() && w.dsHdr()->rowCount() > 0;
}

Value copyOf(const Value &pairs)
{
    Value out = TType::newObject();
    TType::from(out)->setData(pairs);
    return out;
}

// InpDok(action code, confirmed parameters, parameter dialog block): the import dialog over the
// current document; after an import its lines and totals are read again. Answers the dialog's
// result (1 imported).
Value inpDok(TDokDokument &w, std::span<const Value> a)
{
    if (!hasDocuments(w))
        return {};
    TDokInportDok dlg(&w);
    TType &inp = dlg.inpParam();
    inp.set(u"Izvor", arg(a, 0));
    inp.set(u"THdr", copyOf(w.dsHdr()->getData()));
    inp.set(u"TDlg", TType::from(arg(a, 1)) ? arg(a, 1) : TType::newObject());
    inp.set(u"TMb", copyOf(w.tmb().getData()));
    inp.set(u"TVd", copyOf(w.tvd().getData()));
    dlg.paramDialog = arg(a, 2);
    if (!dlg.create())
        return Value(0);
    centerOn(&dlg, &w);
    const int result = dlg.showModal(dlg.brw());
    if (result == 1) {
        // Lines written into the document make its postings stale, as a stored line does.
        w.setChanged(true);
        if (w.dsBdy())
            w.dsBdy()->refresh();
        if (w.dsSum())
            w.dsSum()->refresh();
        w.dsHdr()->refreshCurrent();
    }
    return Value(result);
}

// The page goes to the user's own folder, never to the shared temporary one, and is shown in
// a viewer beside the window.
Value asHtml(TDokDokument &w, std::span<const Value>)
{
    if (!hasDocuments(w))
        return {};
    const QString path = htmlFolder() + QStringLiteral("/report.html");
    if (!writeExportFile(&w, path, htmlPage(w).toUtf8()))
        return {};
    auto *viewer = gui::openWindow<gui::THtml>({.owner = &w, .centreOn = &w});
    viewer->setFocus();
    viewer->setUrl(QDir::toNativeSeparators(path));
    return {};
}

// The marked documents into the file the user picks in the save dialog.
void exportFile(TDokDokument &w, const QString &filter, const QString &ending,
                Result<QByteArray> (*make)(TDokDokument &))
{
    if (!hasDocuments(w))
        return;
    const Result<QByteArray> data = make(w);
    if (!data) {
        showFailure(data.error().message);
        return;
    }
    const QString path = chooseExportFile(&w, filter, ending, proposedExportName(w));
    if (!path.isEmpty())
        writeExportFile(&w, path, data.value());
}

Value asXml(TDokDokument &w, std::span<const Value>)
{
    exportFile(w, QStringLiteral("XML Fajl (*.xml)"), QStringLiteral(".xml"), xmlBytes);
    return {};
}

Value asCsv(TDokDokument &w, std::span<const Value>)
{
    exportFile(w, QStringLiteral("CSV Fajl (*.csv)"), QStringLiteral(".csv"), csvBytes);
    return {};
}

const DynMethod<TDokDokument> kMethods[] = {
    {"InpDok", inpDok},
    {"AsHtml", asHtml},
    {"AsXml", asXml},
    {"AsCsv", asCsv},
};

} // namespace

DokMethods exchangeMethods()
{
    return kMethods;
}

} // namespace zpv::dokument
