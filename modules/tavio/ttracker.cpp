#include "modules/tavio/ttracker.h"

#include "gui/arkon/windowplace.h"
#include "gui/controlsupport.h"
#include "gui/elementdyn.h"
#include "modules/tavio/trackergeometry.h"
#include "platform/dyncall.h"
#include "platform/gui/colors.h"
#include "platform/gui/placement.h"

#include <QMouseEvent>

namespace zpv::tavio {

namespace {

// Corners pink, edge middles red; opposite handles share a pointer.
struct HandleLook
{
    int colour;
    Qt::CursorShape shape;
};
constexpr HandleLook kLooks[8] = {
    {3, Qt::SizeFDiagCursor}, {2, Qt::SizeVerCursor}, {3, Qt::SizeBDiagCursor},
    {2, Qt::SizeHorCursor},   {2, Qt::SizeHorCursor}, {3, Qt::SizeBDiagCursor},
    {2, Qt::SizeVerCursor},   {3, Qt::SizeFDiagCursor},
};

QPoint upward(const QWidget *w, const QMouseEvent *event)
{
    return pointerUp(event->position().toPoint(), w->height());
}

QPoint pointArg(const Value &v)
{
    return v.size() >= 2 ? QPoint(v.at(0).toInt(), v.at(1).toInt()) : QPoint();
}

} // namespace

HandleBox::HandleBox(QWidget *parent, TTracker *tracker, QString code, int colour, Qt::CursorShape shape)
    : QWidget(parent), m_tracker(tracker), m_code(std::move(code))
{
    gui::setBackground(this, colour);
    setCursor(shape);
    setObjectName(u"Box"_qs + m_code);
    hide();
}

void HandleBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_tracker)
        m_tracker->onLbDown(this, upward(this, event));
}

void HandleBox::mouseMoveEvent(QMouseEvent *event)
{
    if (m_tracker)
        m_tracker->onMotion(this, upward(this, event), m_code);
}

void HandleBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_tracker)
        m_tracker->onLbUp(this, upward(this, event));
}

TTracker::TTracker(QWidget *parent, QPoint lowerLeft, QSize size) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMouseTracking(true);
    gui::placeChild(this, lowerLeft, size);
    for (int i = 0; i < 8; ++i) {
        const QString code = QString::fromUtf16(kHandleCodes[i]);
        m_boxes[size_t(i)] = new HandleBox(parent, this, code, kLooks[i].colour, kLooks[i].shape);
        gui::placeChild(m_boxes[size_t(i)], {0, 0}, {kHandle, kHandle});
    }
    hide();
}

TTracker::~TTracker()
{
    for (QPointer<HandleBox> &box : m_boxes)
        delete box.data();
}

void TTracker::create(bool visible)
{
    setVisible(visible);
    onResize(size());
    for (HandleBox *box : m_boxes)
        if (box)
            box->show();
}

void TTracker::destroy()
{
    for (QPointer<HandleBox> &box : m_boxes)
        delete box.data();
    hide();
    deleteLater();
}

QWidget *TTracker::tracked() const
{
    for (QObject *o : children())
        if (auto *w = qobject_cast<QWidget *>(o))
            return w;
    return nullptr;
}

void TTracker::onResize(QSize size)
{
    const QPoint pos = gui::platformPos(this);
    raise();
    for (int i = 0; i < 8; ++i) {
        if (HandleBox *box = m_boxes[size_t(i)]) {
            gui::movePlatform(box, handlePos(i, pos, size));
            box->raise();
        }
    }
}

void TTracker::onLbDown(HandleBox *, QPoint pos)
{
    m_refPos = pos;
}

void TTracker::onMotion(HandleBox *, QPoint pos, const QString &code)
{
    if (!m_refPos || pos == *m_refPos)
        return;
    const QRect frame = draggedFrame(code, QRect(gui::platformPos(this), size()), pos - *m_refPos);
    gui::placeChild(this, frame.topLeft(), frame.size());
    onResize(frame.size());
    if (QWidget *control = tracked())
        gui::placeChild(control, {kHandle, kHandle}, frame.size() - QSize(2 * kHandle, 2 * kHandle));
}

void TTracker::onLbUp(HandleBox *, QPoint)
{
    m_refPos.reset();
}

void TTracker::moveEvent(QMoveEvent *event)
{
    QFrame::moveEvent(event);
    onResize(size());
}

void TTracker::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    onResize(size());
}

namespace {

HandleBox *boxArg(const Value &v)
{
    return qobject_cast<HandleBox *>(widgetOf(v));
}

const DynTable<TTracker> &trackerTable()
{
    static const DynTable<TTracker> table(
        &gui::controlTable(),
        {{"RefPos",
          [](const TTracker &t) {
              return t.refPos() ? Value::list(t.refPos()->x(), t.refPos()->y()) : Value();
          },
          nullptr}},
        {{"Create", [](TTracker &t, std::span<const Value> a) {
              gui::applyWindowArgs(&t, a);
              t.create(arg(a, 5).isLogical() ? arg(a, 5).logical() : true);
              return objectValue(&t);
          }},
         {"Destroy", [](TTracker &t, std::span<const Value>) {
              t.destroy();
              return Value();
          }},
         {"OnResize", [](TTracker &t, std::span<const Value> a) {
              const QPoint s = pointArg(arg(a, 0));
              t.onResize(QSize(s.x(), s.y()));
              return Value();
          }},
         {"OnLbDown", [](TTracker &t, std::span<const Value> a) {
              t.onLbDown(boxArg(arg(a, 0)), pointArg(arg(a, 1)));
              return Value();
          }},
         {"OnMotion", [](TTracker &t, std::span<const Value> a) {
              t.onMotion(boxArg(arg(a, 0)), pointArg(arg(a, 1)), arg(a, 2).text());
              return Value();
          }},
         {"OnLbUp", [](TTracker &t, std::span<const Value> a) {
              t.onLbUp(boxArg(arg(a, 0)), pointArg(arg(a, 1)));
              return Value();
          }}});
    return table;
}

} // namespace

bool TTracker::getMember(QStringView name, Value &out) const
{
    return trackerTable().get(*this, name, out);
}

bool TTracker::setMember(QStringView name, const Value &value)
{
    return trackerTable().set(*this, name, value);
}

bool TTracker::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return trackerTable().call(*this, name, args, result);
}

} // namespace zpv::tavio
