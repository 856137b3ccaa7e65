// The entry points of the turnover upload to the service MetaData.
#include "gui/membername.h"
#include "gui/controlsupport.h"
#include "modules/prenix/metadata/metadataconfig.h"
#include "modules/prenix/metadata/texpmetadata.h"
#include "gui/openwindow.h"
#include "platform/functionregistry.h"

#include <QPushButton>

using namespace zpv;
using namespace zpv::prenix;

// EXPMETADATA(): the settings checked first, then the one window; its send button focused.
ZPV_FUNCTION(EXPMETADATA)
{
    Q_UNUSED(args)
    result = Value();
    if (!expMetaDataCheck(nullptr, false))
        return;
    TExpMetaData *w = gui::openWindow<TExpMetaData>({.single = "TExpMetaData"});
    w->sendButton()->setFocus();
}

// EXPMETADATACHECK(oOwner, lForce)
ZPV_FUNCTION(EXPMETADATACHECK)
{
    result = Value(expMetaDataCheck(gui::widgetOf(args[0]), args[1].logical()));
}

ZPV_FUNCTION(TEXPMETADATA)
{
    result = gui::windowClass<TExpMetaData>("TExpMetaData", {.place = QRect(469, 214, 316, 400)});
}
