#pragma once

#include "gui/modina_export.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

// Opening a window on the desktop (SysApp:DeskTop), the one way for menu entries, class
// functions and C++ callers alike.
namespace zpv::gui {

using WindowFactory = std::function<QWidget *(QWidget *owner)>;

// How openWindow shows a window.
struct OpenOptions
{
    // The class name of a window the desktop holds one of: the open one is brought forward
    // instead of making another. Empty: every call makes another.
    QString single{};
    // The window it is made over: the main window when none.
    QWidget *owner = nullptr;
    // The widget it is centred on: the desktop when none.
    QWidget *centreOn = nullptr;
    // The window it opens beside instead of centred: at that window's right edge, their lower
    // edges level, as a list opens the window of its chosen row.
    QWidget *beside = nullptr;
    // The window it opens over instead of centred: at that window's own place (their lower-left
    // corners level), as a list's breakdown opens stepped from its list or a tree takes the
    // place of the window it stands for.
    QWidget *over = nullptr;
    // The window it opens under instead of centred: its top edge on that window's lower edge, at
    // the desktop's left edge, as the ledger's inquiries open under the main window.
    QWidget *under = nullptr;
    // Added to the place beside or over the opener (platform coordinates: y grows upwards), as
    // (40, -40) steps a window down and right from its opener.
    QPoint step{};
    // Beside or over a window: widened to the desktop's right edge (never narrowed); beside, as
    // tall as that window too.
    bool toRightEdge = false;
    // false: a window made now is shown without taking the focus (one brought forward takes it).
    bool focus = true;
};

// `make(owner)` builds the window; it is deleted when closed, centred (or placed beside, over or
// under its opener), shown and given the focus. nullptr when `make` made none.
MODINA_EXPORT QWidget *openWindow(const WindowFactory &make, const OpenOptions &options = {});

// The same for a window class: made over its owner, `prepare` fills its input, then Create
// builds it. With `single`, a window brought forward that is of another class gives nullptr.
template <typename T>
T *openWindow(const OpenOptions &options = {}, const std::function<void(T &)> &prepare = {})
{
    return dynamic_cast<T *>(openWindow(
        [&prepare](QWidget *owner) -> QWidget * {
            auto *window = new T(owner);
            window->setAttribute(Qt::WA_DeleteOnClose);
            if (prepare)
                prepare(*window);
            if constexpr (requires { window->create(); })
                window->create();
            return window;
        },
        options));
}

} // namespace zpv::gui
