#pragma once

#include "gui/controlsupport.h"
#include "gui/elementdyn.h"
#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QRect>
#include <QStringList>

#include <functional>
#include <optional>
#include <type_traits>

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

// How a class object's New makes its window.
struct WindowClassOptions
{
    // The class's own place, for a constructor that takes (owner, position[, size]): New's
    // position and size, when given, replace it. Without it the constructor takes the owner only
    // and New's six arguments are applied to the window it made.
    std::optional<QRect> place{};
    // A panel or button made inside New's parent (none without a parent), not a window over
    // its owner.
    bool inParent = false;
    // Owned: the window is deleted with the last value referring to it. Borrowed: it lives until
    // it is closed or its owner goes (a register window a script opens and lets go of).
    Ownership ownership = Ownership::Owned;
};

namespace detail {
using WindowMaker = std::function<QWidget *(QWidget *home, const QRect &place)>;
MODINA_EXPORT Value windowClassOf(const QString &name, WindowMaker make,
                                  const WindowClassOptions &options);
} // namespace detail

// The class object of a module window for stored scripts, the one way to make one:
// New(parent, owner, pos, size, pp, visible) makes the window over its owner (the parent, the
// main window when none is given) and applies the six arguments; the opener then fills its
// input and calls Create.
template <typename W> Value windowClass(const char *name, WindowClassOptions options = {})
{
    const bool placed = options.place.has_value();
    return detail::windowClassOf(
        QString::fromLatin1(name),
        [placed](QWidget *home, const QRect &place) -> QWidget * {
            (void)placed; // a class with one constructor has no choice to make
            constexpr bool bare = std::is_constructible_v<W, QWidget *>;
            if constexpr (std::is_constructible_v<W, QWidget *, QPoint, QSize>) {
                if (placed || !bare)
                    return new W(home, place.topLeft(), place.size());
            } else if constexpr (std::is_constructible_v<W, QWidget *, QPoint>) {
                if (placed || !bare)
                    return new W(home, place.topLeft());
            }
            if constexpr (bare)
                return new W(home);
            else
                return nullptr;
        },
        options);
}

// The same for a window whose constructor takes more than its owner: `make(owner)` builds it.
template <typename F>
requires std::is_invocable_r_v<QWidget *, F &, QWidget *>
    Value windowClass(const char *name, F make, WindowClassOptions options = {})
{
    options.place.reset();
    return detail::windowClassOf(
        QString::fromLatin1(name),
        [make](QWidget *home, const QRect &) -> QWidget * { return make(home); }, options);
}

} // namespace zpv::gui
