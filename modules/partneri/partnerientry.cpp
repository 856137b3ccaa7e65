// The entry points of PARTNERI.
#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "gui/dynprops.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/partneri/partneridialogs.h"
#include "modules/partneri/tpartneri.h"
#include "modules/partneri/tpartnerice.h"
#include "modules/partneri/tpartneripos.h"
#include "modules/partneri/tpartneriusl.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::partneri;

namespace {

// The class object of a window: New(parent, owner, position, size, presentation, visible)
// makes it owned by `owner` at the platform's position and size (the class's defaults for NIL).
template<typename T>
Value windowClass(const char *name, QPoint pos, QSize size)
{
    return gui::classValue(QString::fromLatin1(name), [pos, size](QWidget *, std::span<const Value> a) {
        const Value p = gui::arg(a, 2), s = gui::arg(a, 3);
        return gui::newWidgetValue(new T(gui::widgetOf(gui::arg(a, 1)),
                                         p.size() == 2 ? QPoint(p.at(0).toInt(), p.at(1).toInt()) : pos,
                                         s.size() == 2 ? QSize(s.at(0).toInt(), s.at(1).toInt()) : size));
    });
}

} // namespace

// PARTNERI(): the one partner register of the desktop, made on the first call, then focused.
ZPV_FUNCTION(PARTNERI)
{
    Q_UNUSED(args)
    QWidget *desktop = sifarnik::desktop();
    QWidget *window = widgetOf(findChild(desktop, u"TPartneri"));
    if (!window) {
        auto *w = new TPartneri(sifarnik::mainWindow());
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->create();
        centerOn(w, desktop);
        w->show();
        window = w;
    }
    window->activateWindow();
    window->raise();
    window->setFocus();
    result = Value();
}

ZPV_FUNCTION(TPARTNERI) { result = windowClass<TPartneri>("TPartneri", {305, 118}, {800, 600}); }
ZPV_FUNCTION(TPARTNERIPOS) { result = windowClass<TPartneriPos>("TPartneriPos", {288, 266}, {640, 300}); }
ZPV_FUNCTION(TPARTNERIUSL) { result = windowClass<TPartneriUsl>("TPartneriUsl", {288, 266}, {800, 300}); }
ZPV_FUNCTION(TPARTNERICE) { result = windowClass<TPartneriCe>("TPartneriCe", {279, 133}, {640, 480}); }

ZPV_FUNCTION(PARTNERIEDIT) { result = partnerDialog(args.span()); }
ZPV_FUNCTION(PARTNERIEDITPRO) { result = producerDialog(args.span()); }
ZPV_FUNCTION(PARTNERIEDITKO) { result = contactDialog(args.span()); }
ZPV_FUNCTION(PARTNERIEDITTR) { result = accountDialog(args.span()); }
ZPV_FUNCTION(PARTNERIEDITRJ) { result = unitDialog(args.span()); }
ZPV_FUNCTION(PARTNERIEDITPOS) { result = conditionDialog(args.span()); }
ZPV_FUNCTION(PARTNERIEDITUSL) { result = serviceDialog(args.span()); }
