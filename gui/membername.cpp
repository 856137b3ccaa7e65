#include "gui/membername.h"

#include "gui/widgetpart.h"
#include "platform/dyn.h"
#include "platform/dyntable.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>

#include <array>
#include <functional>

namespace zpv::gui {

namespace {

constexpr char kMemberName[] = "zpvMemberName";

// Visits the controls inside `owner` level by level, not entering other windows; stops when
// `visit` answers true.
QObject *walk(const QObject *owner, const std::function<bool(QObject *)> &visit)
{
    QList<QObject *> level = owner->children();
    while (!level.isEmpty()) {
        QList<QObject *> next;
        for (QObject *o : level) {
            if (visit(o))
                return o;
            const auto *w = o->isWidgetType() ? static_cast<QWidget *>(o) : nullptr;
            if (!w || !w->isWindow())
                next += o->children();
        }
        level = std::move(next);
    }
    return nullptr;
}

// The platform class a plain Qt control stands for.
const char *platformClass(const QWidget *w)
{
    if (qobject_cast<const QMenu *>(w))
        return "XbpMenu";
    if (qobject_cast<const QCheckBox *>(w))
        return "XbpCheckBox";
    if (qobject_cast<const QRadioButton *>(w))
        return "XbpRadioButton";
    if (qobject_cast<const QPushButton *>(w))
        return "XbpPushButton";
    if (qobject_cast<const QLineEdit *>(w))
        return "XbpSLE";
    if (qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
        return "XbpMLE";
    if (qobject_cast<const QTreeView *>(w))
        return "XbpTreeView";
    if (qobject_cast<const QListWidget *>(w))
        return "XbpListBox";
    if (qobject_cast<const QComboBox *>(w))
        return "XbpCombobox";
    if (qobject_cast<const QAbstractSpinBox *>(w))
        return "XbpSpinButton";
    if (qobject_cast<const QTabWidget *>(w))
        return "XbpTabPage";
    return "XbpStatic";
}

} // namespace

void setMemberName(QObject *control, const QString &name)
{
    if (!control)
        return;
    control->setProperty(kMemberName, name);
    // Tests and tools find it by the same name.
    if (control->objectName().isEmpty())
        control->setObjectName(name);
}

QObject *memberChild(const QObject *owner, QStringView name)
{
    if (!owner)
        return nullptr;
    return walk(owner, [name](QObject *o) {
        const QVariant n = o->property(kMemberName);
        return n.isValid() && sameName(n.toString(), name);
    });
}

bool memberChildValue(const QObject *owner, QStringView name, Value &out)
{
    QObject *o = memberChild(owner, name);
    if (!o)
        return false;
    if (auto *dyn = dynamic_cast<Dyn *>(o))
        out = objectValue(o, dyn);
    else if (o->isWidgetType())
        out = partValue(static_cast<QWidget *>(o), platformClass(static_cast<QWidget *>(o)));
    else
        out = Value();
    return true;
}

QStringList memberChildNames(const QObject *owner)
{
    QStringList names;
    if (owner)
        walk(owner, [&names](QObject *o) {
            const QVariant n = o->property(kMemberName);
            if (n.isValid())
                names << n.toString();
            return false;
        });
    return names;
}

namespace detail {

Value windowClassOf(const QString &name, WindowMaker make, const WindowClassOptions &options)
{
    return classValue(name, [make = std::move(make), options](QWidget *parent,
                                                              std::span<const Value> args) {
        QWidget *home = parent;
        if (!options.inParent) {
            QWidget *owner = args.size() > 1 ? widgetOf(args[1]) : nullptr;
            home = owner ? owner : parent ? parent : mainWindow();
        } else if (!parent) {
            return Value();
        }
        QRect place = options.place.value_or(QRect());
        const Value &pos = arg(args, 2), &size = arg(args, 3);
        if (pos.size() == 2)
            place.moveTopLeft(QPoint(pos.at(0).toInt(), pos.at(1).toInt()));
        if (size.size() == 2)
            place.setSize(QSize(size.at(0).toInt(), size.at(1).toInt()));
        QWidget *window = make(home, place);
        if (!window)
            return Value();
        if (options.place) {
            // The constructor took the place; the presentation and visibility are still New's.
            std::array<Value, 6> rest;
            for (size_t i = 4; i < std::min<size_t>(args.size(), 6); ++i)
                rest[i] = args[i];
            applyWindowArgs(window, rest);
        } else {
            applyWindowArgs(window, args);
        }
        return options.ownership == Ownership::Owned ? newWidgetValue(window) : objectValue(window);
    });
}

} // namespace detail

} // namespace zpv::gui
