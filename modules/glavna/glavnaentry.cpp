// The entry points of GLAVNA: the five inquiry windows of the menu and the window classes other
// modules and stored scripts open.
#include "gui/arkon/windowplace.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "modules/glavna/tgk.h"
#include "modules/glavna/tgkent.h"
#include "modules/glavna/tgkkartica.h"
#include "modules/glavna/tgklikvidnost.h"
#include "modules/glavna/tgkskraceni.h"
#include "modules/glavna/tgkizvestaj.h"
#include "modules/glavna/tgkpromet.h"
#include "modules/sifarnik/codebookcontext.h"
#include "gui/openwindow.h"
#include "platform/functionregistry.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"

using namespace zpv;
using namespace zpv::glavna;

namespace {

enum class Placing { UnderMainWindow, Centred };

// One window of the class on the desktop, only while a firm is chosen; the first one is placed
// under the main window where its entry says so.
template<typename T>
void openInquiry(const char *className, Placing placing)
{
    if (sifarnik::currentFirm().trimmed().isEmpty()) {
        gui::warning(QStringLiteral("Klijent mora biti odabran."), QStringLiteral("Paznja"));
        return;
    }
    T *window = gui::openWindow<T>(
        {.single = QString::fromLatin1(className),
         .under = placing == Placing::UnderMainWindow ? sifarnik::mainWindow() : nullptr});
    if (!window)
        return;
    window->setFocus();
}

} // namespace

// A menu entry: its window class, placed under the main window or centred on the desktop.
#define GLAVNA_ENTRY(NAME, CLASS, PLACING)                                                        \
    ZPV_FUNCTION(NAME)                                                                            \
    {                                                                                             \
        Q_UNUSED(args)                                                                            \
        openInquiry<CLASS>(#CLASS, Placing::PLACING);                                             \
        result = Value();                                                                         \
    }

GLAVNA_ENTRY(GLAVNAKNJIGA, TGk, UnderMainWindow)
GLAVNA_ENTRY(GLAVNAIZVESTAJI, TGkIzvestaj, Centred)
GLAVNA_ENTRY(GLAVNAPROMET, TGkPromet, Centred)
GLAVNA_ENTRY(GLAVNASKRACENI, TGkSkraceni, Centred)
GLAVNA_ENTRY(GLAVNALIKVIDNOST, TGkLikvidnost, Centred)

ZPV_FUNCTION(TGK) { result = gui::windowClass<TGk>("TGk"); }
ZPV_FUNCTION(TGKENT) { result = gui::windowClass<TGkEnt>("TGkEnt"); }
ZPV_FUNCTION(TGKKARTICA) { result = gui::windowClass<TGkKartica>("TGkKartica"); }
ZPV_FUNCTION(TGKSKRACENI) { result = gui::windowClass<TGkSkraceni>("TGkSkraceni"); }
ZPV_FUNCTION(TGKIZVESTAJ) { result = gui::windowClass<TGkIzvestaj>("TGkIzvestaj"); }
ZPV_FUNCTION(TGKPROMET) { result = gui::windowClass<TGkPromet>("TGkPromet"); }
ZPV_FUNCTION(TGKLIKVIDNOST) { result = gui::windowClass<TGkLikvidnost>("TGkLikvidnost"); }
