#pragma once

#include "gui/controlsupport.h"
#include "gui/elementdyn.h"
#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QStringList>

class QObject;
class QWidget;

// Controls made under their member names. A window makes each child control it lists as a
// member with `named(new Control(...), "EdtSifra")`: from then on the control answers as that
// member of the window (and of every window it sits in, up to the first top-level one), so the
// window keeps no second list of names beside its controls.
namespace zpv::gui {

MODINA_EXPORT void setMemberName(QObject *control, const QString &name);

template<typename C>
C *named(C *control, const QString &name)
{
    setMemberName(control, name);
    return control;
}
template<typename C>
C *named(C *control, const char *name)
{
    return named(control, QString::fromLatin1(name));
}

// The control made under `name` (case-insensitive) inside `owner`: searched level by level
// through its controls, not into the other windows it holds; nullptr when there is none.
MODINA_EXPORT QObject *memberChild(const QObject *owner, QStringView name);

// Its value: the control itself when it answers by name, else the plain Qt child as a part
// (partValue) under the platform class it stands for. false when there is no such control.
MODINA_EXPORT bool memberChildValue(const QObject *owner, QStringView name, Value &out);

// The names of the controls made under member names inside `owner`, level by level.
MODINA_EXPORT QStringList memberChildNames(const QObject *owner);

// The Create of a window made by name (a method-table entry): the six window arguments re-place
// it, its create() builds what the input its opener filled in asks for, and the window itself
// is the answer.
template<typename W>
Value createCall(W &window, std::span<const Value> args)
{
    applyWindowArgs(&window, args);
    window.create();
    return objectValue(&window);
}

// The class object of a module window for stored scripts: New(parent, owner, pos, size, pp,
// visible) makes the window over its owner (the parent when no owner is given) and applies the
// six arguments; the opener then fills its input and calls Create.
template<typename W>
Value windowClass(const char *name)
{
    return classValue(QString::fromLatin1(name), [](QWidget *parent, std::span<const Value> args) {
        QWidget *owner = args.size() > 1 ? widgetOf(args[1]) : nullptr;
        auto *window = new W(owner ? owner : parent);
        applyWindowArgs(window, args);
        return newWidgetValue(window);
    });
}

} // namespace zpv::gui
