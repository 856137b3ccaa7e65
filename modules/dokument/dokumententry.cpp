// The documents library: its menu entries, the services of the stored scripts and of other
// modules, and its window classes.
#include "modules/dokument/dokforms.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/dokview.h"
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/tdokinfo.h"
#include "modules/dokument/tdokporedak.h"
#include "modules/dokument/tdokserije.h"
#include "modules/dokument/tdoktrigger.h"
#include "modules/dokument/tdoknavigator.h"
#include "modules/dokument/tdokpretraga.h"
#include "modules/dokument/tmenubutton.h"

#include "modules/sifarnik/codebookcontext.h"

#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::dokument;

namespace {

QString firmOr(const Value &v)
{
    return v.isNil() || v.text().trimmed().isEmpty() ? sifarnik::currentFirm() : v.text();
}

} // namespace

ZPV_FUNCTION(QUERYINTERFACE)
{
    result = Value::list(
        Value::list(Value(QStringLiteral("DokNavigator")), Value(QString()), Value(QString())));
}

ZPV_FUNCTION(DOKVIEW)
{
    dokView(sifarnik::parentOrDesktop(args[0]), widgetOf(args[1]), args[2].text(),
            args[3].text());
    result = Value();
}

ZPV_FUNCTION(DOKCTRLNEW)
{
    result = nextDocumentNumber(firmOr(args[0]), args[1].text(), args[2].text());
}

ZPV_FUNCTION(DOKCTRLNEWSTAV)
{
    result = nextLineNumber(firmOr(args[0]), args[1].text(), args[2].text());
}

ZPV_FUNCTION(DOKCTRLCHECK)
{
    result = documentIdFree(firmOr(args[0]), args[1].text());
}

ZPV_FUNCTION(DOKFORMLOAD)
{
    result = formLoad(args[0].text(), args[1].isNil() ? QStringLiteral("F") : args[1].text());
}

ZPV_FUNCTION(DOKBRWTRANSLATE)
{
    QStringList errors;
    result = brwTranslate(args[0].text(), &errors);
    if (!errors.isEmpty())
        message(nullptr, QStringLiteral("Pažnja"),
                QStringLiteral("Greška u definiciji kolona:\r\n") +
                    errors.join(QStringLiteral("\r\n")));
}

ZPV_FUNCTION(DOKQBRTRANSLATE)
{
    result = qbrTranslate(args[0], args[1]);
}

ZPV_FUNCTION(DOKNAVIGATOR)
{
    openNavigator();
    result = Value();
}

ZPV_FUNCTION(DOKPRETRAGA)
{
    openSearch();
    result = Value();
}

ZPV_FUNCTION(TDOKDOKUMENT)
{
    result = sifarnik::windowClass(QStringLiteral("TDokDokument"),
                                   [](QWidget *owner) { return new TDokDokument(owner); });
}

ZPV_FUNCTION(TDOKNAVIGATOR)
{
    result = sifarnik::windowClass(QStringLiteral("TDokNavigator"),
                                   [](QWidget *owner) { return new TDokNavigator(owner); });
}

ZPV_FUNCTION(TDOKPRETRAGA)
{
    result = sifarnik::windowClass(QStringLiteral("TDokPretraga"),
                                   [](QWidget *owner) { return new TDokPretraga(owner); });
}

// New(parent, owner, {x, y}, ...): the button's size and font are its own.
ZPV_FUNCTION(TMENUBUTTON)
{
    result = gui::classValue(QStringLiteral("TMenuButton"), [](QWidget *parent, std::span<const Value> a) {
        if (!parent)
            return Value();
        const Value pos = a.size() > 2 ? a[2] : Value();
        return gui::newWidgetValue(new TMenuButton(parent, QPoint(pos.at(0).toInt(), pos.at(1).toInt())));
    });
}

// The side-record windows of a document: note, linked documents, triggers, batches.
ZPV_FUNCTION(TDOKINFO)
{
    result = sifarnik::windowClass(QStringLiteral("TDokInfo"),
                                   [](QWidget *owner) { return new TDokInfo(owner); });
}

ZPV_FUNCTION(TDOKPOREDAK)
{
    result = sifarnik::windowClass(QStringLiteral("TDokPoredak"),
                                   [](QWidget *owner) { return new TDokPoredak(owner); });
}

ZPV_FUNCTION(TDOKTRIGGER)
{
    result = sifarnik::windowClass(QStringLiteral("TDokTrigger"),
                                   [](QWidget *owner) { return new TDokTrigger(owner); });
}

ZPV_FUNCTION(TDOKSERIJE)
{
    result = sifarnik::windowClass(QStringLiteral("TDokSerije"),
                                   [](QWidget *owner) { return new TDokSerije(owner); });
}
