// The class functions of MODINA2: each returns its class, whose New(parent, ...) makes a control.
#include "gui2/tarrselect.h"
#include "gui2/tdialogedit.h"
#include "gui2/tentselect.h"
#include "gui2/tnumselect.h"
#include "gui2/tqryselect.h"
#include "gui2/tselselect.h"
#include "gui2/tstrselect.h"

#include "gui/controlsupport.h"
#include "platform/functionregistry.h"

namespace {

template<typename T>
zpv::Value classOf(const char *name)
{
    static const zpv::Value cls = zpv::gui::classValue(
        QString::fromLatin1(name),
        [](QWidget *parent, std::span<const zpv::Value>) { return zpv::gui::newWidgetValue(new T(parent)); });
    return cls;
}

} // namespace

ZPV_FUNCTION(TDIALOGEDIT) { result = classOf<zpv::modina2::TDialogEdit>("TDialogEdit"); }
ZPV_FUNCTION(TSTRSELECT) { result = classOf<zpv::modina2::TStrSelect>("TStrSelect"); }
ZPV_FUNCTION(TNUMSELECT) { result = classOf<zpv::modina2::TNumSelect>("TNumSelect"); }
ZPV_FUNCTION(TARRSELECT) { result = classOf<zpv::modina2::TArrSelect>("TArrSelect"); }
ZPV_FUNCTION(TQRYSELECT) { result = classOf<zpv::modina2::TQrySelect>("TQrySelect"); }
ZPV_FUNCTION(TSELSELECT) { result = classOf<zpv::modina2::TSelSelect>("TSelSelect"); }
ZPV_FUNCTION(TENTSELECT) { result = classOf<zpv::modina2::TEntSelect>("TEntSelect"); }
