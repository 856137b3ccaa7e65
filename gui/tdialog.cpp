#include "gui/tdialog.h"

#include "gui/dynprops.h"
#include "gui/elementdyn.h"
#include "gui/membername.h"

#include "platform/gui/placement.h"
#include "platform/gui/posted.h"
#include "platform/modalservice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QThread>

#include <cmath>

namespace zpv::gui {

namespace {

// The dialogs whose modal loops are running, innermost last: only the innermost loop sees the
// close events, as on the platform where a nested run fetches the events itself.
thread_local QList<TDialog *> t_running;

} // namespace

QList<int> fadeAlphas(int steps)
{
    QList<int> alphas;
    if (steps <= 0)
        return alphas;
    for (int i = 1; i <= steps; ++i)
        alphas << int(std::lround(255.0 * i / steps));
    alphas << 255;
    return alphas;
}

TDialog::TDialog(QWidget *owner, QPoint lowerLeft, QSize outer, bool ownerIsParent)
    : QWidget(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint)
    , m_ownerIsParent(ownerIsParent)
{
    if (outer.isValid())
        gui::setOuterSize(this, outer);
    moveOnScreen(this, lowerLeft);
    setSizeable(false);
}

TDialog::~TDialog()
{
    t_running.removeAll(this);
    if (m_loop)
        m_loop->exit();
}

void TDialog::setMinMaxButtons(bool min, bool max)
{
    setWindowFlag(Qt::WindowMinimizeButtonHint, min);
    setWindowFlag(Qt::WindowMaximizeButtonHint, max);
}

void TDialog::setSizeable(bool sizeable)
{
    if (sizeable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
}

void TDialog::setOuterSize(QSize outer)
{
    const bool fixed = minimumSize() == maximumSize();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    gui::setOuterSize(this, outer);
    if (fixed)
        setFixedSize(size());
}

void TDialog::setModalResult(const Value &result)
{
    m_modalResult = result;
    if (m_loop)
        scheduleCheck();
}

int TDialog::showModal(QWidget *focus, int fadeSteps)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::Dialog;
    request.title = windowTitle();
    request.dialog = this;
    request.defaultResult = 2;
    bool ran = false;
    const int result = modalService().run(request, [&] {
        ran = true;
        return runModal(focus, fadeSteps).toInt();
    });
    if (!ran)
        m_modalResult = result; // answered ahead (tests)
    return m_modalResult.toInt();
}

Value TDialog::runModal(QWidget *focus, int fadeSteps)
{
    QPointer<QWidget> previousFocus = QApplication::focusWidget();
    m_isModal = true;
    const bool appModal = !m_ownerIsParent;
    if (!isVisible()) {
        if (appModal)
            setWindowModality(Qt::ApplicationModal);
        if (fadeSteps > 0)
            setWindowOpacity(0.0);
        show();
        if (fadeSteps > 0) {
            const QList<int> alphas = fadeAlphas(fadeSteps);
            for (qsizetype i = 0; i < alphas.size(); ++i) {
                setWindowOpacity(alphas.at(i) / 255.0);
                if (i + 1 < alphas.size())
                    QThread::msleep(50);
            }
        }
    }
    activateWindow();
    raise();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);

    m_modalResult = 0;
    m_closeSeen = false;
    QEventLoop loop;
    m_loop = &loop;
    t_running.append(this);
    qApp->installEventFilter(this);
    Q_EMIT modalRunStarted();
    // A form hidden or closed before the loop starts still ends its run.
    scheduleCheck();
    loop.exec();
    qApp->removeEventFilter(this);
    t_running.removeAll(this);
    m_loop = nullptr;

    // Hidden while still modal: Qt drops a window from its modal list only when it is hidden
    // as a modal window; a stale entry would outlive the form and crash the next window.
    hide();
    if (appModal) {
        setWindowModality(Qt::NonModal);
        if (QWidget *owner = parentWidget())
            owner->activateWindow();
    }
    m_isModal = false;
    if (previousFocus && previousFocus != this)
        previousFocus->setFocus(Qt::OtherFocusReason);
    return m_modalResult;
}

void TDialog::scheduleCheck()
{
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    postCall(this, [this] {
        m_checkQueued = false;
        checkEnd();
    });
}

void TDialog::checkEnd()
{
    if (!m_loop)
        return;
    // A value that a handler set in the same pass wins over the 2 of a close or hide.
    if (!m_modalResult.isNumber() || m_modalResult.toInt() != 0) {
        m_loop->exit();
        return;
    }
    if (m_closeSeen || !isVisible()) {
        m_modalResult = 2;
        m_loop->exit();
    }
}

void TDialog::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (m_loop)
        scheduleCheck();
}

void TDialog::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_loop)
        scheduleCheck();
}

bool TDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A close event for any window ends the innermost run, but not the close of a box or pick
    // list that runs a modal loop of its own (a QDialog's exec): that close belongs to its loop.
    // Nor a pop-up's (a date picker's calendar, a drop-down list): it closes once a value is picked.
    const auto *window = watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
    if (event->type() == QEvent::Close && m_loop && !t_running.isEmpty() && t_running.last() == this
        && window && window->isWindow() && window->windowType() != Qt::Popup
        && window->windowType() != Qt::ToolTip
        && (window == this || window->windowModality() == Qt::NonModal)) {
        m_closeSeen = true;
        scheduleCheck();
    }
    return QWidget::eventFilter(watched, event);
}

void TDialog::addMember(const QString &name, const Value &value)
{
    const QString key = name.toUpper();
    if (!m_members.contains(key))
        m_memberOrder << name;
    m_members.insert(key, value);
}

Value TDialog::memberValue(QStringView name) const
{
    return m_members.value(name.toString().toUpper());
}

namespace {

const DynTable<TDialog> &bindings()
{
    static const DynTable<TDialog> table(
        &controlTable(),
        {
            {"ModalResult", [](const TDialog &d) { return d.modalResultValue(); },
             [](TDialog &d, const Value &v) { d.setModalResult(v); }},
            {"IsModal", [](const TDialog &d) { return Value(d.isModal()); }, nullptr},
            {"Title", [](const TDialog &d) { return Value(d.windowTitle()); },
             [](TDialog &d, const Value &v) { d.setWindowTitle(v.text()); }},
            {"MinButton", [](const TDialog &d) { return Value(d.windowFlags().testFlag(Qt::WindowMinimizeButtonHint)); },
             [](TDialog &d, const Value &v) { d.setWindowFlag(Qt::WindowMinimizeButtonHint, v.logical()); }},
            {"MaxButton", [](const TDialog &d) { return Value(d.windowFlags().testFlag(Qt::WindowMaximizeButtonHint)); },
             [](TDialog &d, const Value &v) { d.setWindowFlag(Qt::WindowMaximizeButtonHint, v.logical()); }},
        },
        {
            {"ShowModal", [](TDialog &d, std::span<const Value> a) {
                 d.showModal(objectOf<QWidget>(arg(a, 0)), arg(a, 1).toInt());
                 return d.modalResultValue();
             }},
            {"Show", [](TDialog &d, std::span<const Value>) { d.show(); return Value(); }},
            {"SetTitle", [](TDialog &d, std::span<const Value> a) { d.setWindowTitle(arg(a, 0).text()); return Value(); }},
        });
    return table;
}

} // namespace

// The class's names, then those of every window, then the members scripts added, then the
// controls made under member names.
bool TDialog::getMember(QStringView name, Value &out) const
{
    if (bindings().get(*this, name, out))
        return true;
    if (!m_members.contains(name.toString().toUpper()))
        return memberChildValue(this, name, out);
    out = memberValue(name);
    return true;
}

bool TDialog::setMember(QStringView name, const Value &value)
{
    if (bindings().set(*this, name, value))
        return true;
    // A control assigned back to its own member name stays the member it was.
    Value current;
    if (!m_members.contains(name.toString().toUpper()) && memberChildValue(this, name, current)
        && dynOf(current) && dynOf(current) == dynOf(value))
        return true;
    addMember(name.toString(), value);
    return true;
}

bool TDialog::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result);
}

bool TDialog::setWindowMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value);
}

} // namespace zpv::gui
