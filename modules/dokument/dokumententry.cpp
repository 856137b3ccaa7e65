// The documents library: its menu entries, the services of the stored scripts and of other
// modules, and its window classes.
#include "gui/membername.h"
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
#include "gui/message.h"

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
        gui::warning(QStringLiteral("Greška u definiciji kolona:\r\n") +
                         errors.join(QStringLiteral("\r\n")),
                     QStringLiteral("Pažnja"), nullptr);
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
    result = gui::windowClass<TDokDokument>("TDokDokument", {.ownership = Ownership::Borrowed});
}

ZPV_FUNCTION(TDOKNAVIGATOR)
{
    result = gui::windowClass<TDokNavigator>("TDokNavigator", {.ownership = Ownership::Borrowed});
}

ZPV_FUNCTION(TDOKPRETRAGA)
{
    result = gui::windowClass<TDokPretraga>("TDokPretraga", {.ownership = Ownership::Borrowed});
}

// New(parent, owner, {x, y}, ...): the button's size and font are its own.
ZPV_FUNCTION(TMENUBUTTON)
{
    result = gui::windowClass<TMenuButton>("TMenuButton", {.place = QRect(), .inParent = true});
}

// The side-record windows of a document: note, linked documents, triggers, batches.
ZPV_FUNCTION(TDOKINFO)
{
    result = gui::windowClass<TDokInfo>("TDokInfo", {.ownership = Ownership::Borrowed});
}

ZPV_FUNCTION(TDOKPOREDAK)
{
    result = gui::windowClass<TDokPoredak>("TDokPoredak", {.ownership = Ownership::Borrowed});
}

ZPV_FUNCTION(TDOKTRIGGER)
{
    result = gui::windowClass<TDokTrigger>("TDokTrigger", {.ownership = Ownership::Borrowed});
}

ZPV_FUNCTION(TDOKSERIJE)
{
    result = gui::windowClass<TDokSerije>("TDokSerije", {.ownership = Ownership::Borrowed});
}
