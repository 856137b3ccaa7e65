// The class functions of MODINA2: each returns its class, whose New(parent, ...) makes a control.
#include "gui2/tarrselect.h"
#include "gui2/tdialogedit.h"
#include "gui2/tentselect.h"
#include "gui2/tnumselect.h"
#include "gui2/tqryselect.h"
#include "gui2/tselselect.h"
#include "gui2/tstrselect.h"

#include "gui/controlsupport.h"
#include "gui/elementdyn.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/functionregistry.h"

namespace {

using zpv::Value;

// New(parent, owner, position, size, presentation parameters, visibility): the field at its
// place; the selectors of a code, a search icon and a label keep their own size until Create
// or SetSize gives them another.
template<typename T>
Value classOf(const char *name)
{
    static const Value cls = zpv::gui::classValue(QString::fromLatin1(name), [](QWidget *parent, std::span<const Value> a) {
        auto *field = new T(parent);
        const std::span<const Value> head = a.first(std::min<size_t>(a.size(), 6));
        std::vector<Value> args(head.begin(), head.end());
        if constexpr (std::is_base_of_v<zpv::modina2::TSelSelect, T>) {
            if (args.size() > 3)
                args[3] = Value();
        }
        zpv::gui::applyWindowArgs(field, args);
        return zpv::gui::newWidgetValue(field);
    });
    return cls;
}

// The edit dialog belongs to its owner (the parent when no owner is given); it stays hidden
// until its modal run unless asked to show.
Value dialogEditClass()
{
    static const Value cls = zpv::gui::classValue(QStringLiteral("TDialogEdit"), [](QWidget *parent, std::span<const Value> a) {
        QWidget *owner = zpv::gui::widgetOf(zpv::arg(a, 1));
        auto *dialog = new zpv::modina2::TDialogEdit(owner ? owner : parent);
        zpv::gui::applyWindowArgs(dialog, a.subspan(0, std::min<size_t>(a.size(), 6)));
        // The dialog's own font follows the caller's parameters.
        dialog->setFont(zpv::gui::platformFont(u"8.MS Sans Serif"));
        return zpv::gui::newWidgetValue(dialog);
    });
    return cls;
}

} // namespace

ZPV_FUNCTION(TDIALOGEDIT) { result = dialogEditClass(); }
ZPV_FUNCTION(TSTRSELECT) { result = classOf<zpv::modina2::TStrSelect>("TStrSelect"); }
ZPV_FUNCTION(TNUMSELECT) { result = classOf<zpv::modina2::TNumSelect>("TNumSelect"); }
ZPV_FUNCTION(TARRSELECT) { result = classOf<zpv::modina2::TArrSelect>("TArrSelect"); }
ZPV_FUNCTION(TQRYSELECT) { result = classOf<zpv::modina2::TQrySelect>("TQrySelect"); }
ZPV_FUNCTION(TSELSELECT) { result = classOf<zpv::modina2::TSelSelect>("TSelSelect"); }
ZPV_FUNCTION(TENTSELECT) { result = classOf<zpv::modina2::TEntSelect>("TEntSelect"); }
