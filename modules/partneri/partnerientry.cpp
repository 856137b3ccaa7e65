// The entry points of PARTNERI.
#include "gui/membername.h"
#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "gui/dynprops.h"
#include "modules/partneri/partneridialogs.h"
#include "modules/partneri/tpartneri.h"
#include "modules/partneri/tpartnerice.h"
#include "modules/partneri/tpartneripos.h"
#include "modules/partneri/tpartneriusl.h"
#include "gui/openwindow.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::partneri;

// PARTNERI(): the one partner register of the desktop, made on the first call, then focused.
ZPV_FUNCTION(PARTNERI)
{
    Q_UNUSED(args)
    gui::openWindow<TPartneri>({.single = "TPartneri"})->setFocus();
    result = Value();
}

ZPV_FUNCTION(TPARTNERI)
{
    result = gui::windowClass<TPartneri>("TPartneri", {.place = QRect(305, 118, 800, 600)});
}
ZPV_FUNCTION(TPARTNERIPOS)
{
    result = gui::windowClass<TPartneriPos>("TPartneriPos", {.place = QRect(288, 266, 640, 300)});
}
ZPV_FUNCTION(TPARTNERIUSL)
{
    result = gui::windowClass<TPartneriUsl>("TPartneriUsl", {.place = QRect(288, 266, 800, 300)});
}
ZPV_FUNCTION(TPARTNERICE)
{
    result = gui::windowClass<TPartneriCe>("TPartneriCe", {.place = QRect(279, 133, 640, 480)});
}

ZPV_FUNCTION(PARTNERIEDIT) { result = partnerDialog(args.span()); }
ZPV_FUNCTION(PARTNERIEDITPRO) { result = producerDialog(args.span()); }
ZPV_FUNCTION(PARTNERIEDITKO) { result = contactDialog(args.span()); }
ZPV_FUNCTION(PARTNERIEDITTR) { result = accountDialog(args.span()); }
ZPV_FUNCTION(PARTNERIEDITRJ) { result = unitDialog(args.span()); }
ZPV_FUNCTION(PARTNERIEDITPOS) { result = conditionDialog(args.span()); }
ZPV_FUNCTION(PARTNERIEDITUSL) { result = serviceDialog(args.span()); }
