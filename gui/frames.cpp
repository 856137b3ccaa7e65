#include "gui/frames.h"

#include "gui/dynprops.h"
#include "gui/elementdyn.h"
#include "platform/gui/colors.h"
#include "platform/gui/placement.h"

#include <QPainter>
#include <qdrawutil.h>

namespace zpv::gui {

namespace {

void setUp(QWidget *w, QPoint lowerLeft, QSize size, const Value &presParams)
{
    applyPresParams(w, presParams);
    if (size.isValid())
        placeChild(w, lowerLeft, size);
}

} // namespace

TBoxGroup::TBoxGroup(QWidget *parent, QPoint lowerLeft, QSize size, const Value &presParams)
    : QGroupBox(parent)
{
    setUp(this, lowerLeft, size, presParams);
}

void TBoxGroup::disable()
{
    const bool wasVisible = isVisible();
    hide();
    setEnabled(false);
    if (wasVisible || parentWidget() == nullptr || parentWidget()->isVisible())
        show();
}

QRect TBoxGroup::captionRect() const
{
    if (title().isEmpty())
        return {};
    const QFontMetrics fm(font());
    return QRect(8, 0, fm.horizontalAdvance(title()) + 4, fm.height());
}

void TBoxGroup::paintEvent(QPaintEvent *)
{
    // Qt's styles put the caption above the frame (Fusion, offscreen: with a margin the caption
    // could be hidden under a control placed there); the forms are laid out for a caption that
    // sits in the frame's top line.
    QPainter p(this);
    const QRect caption = captionRect();
    p.save();
    p.setClipRegion(QRegion(rect()) - caption);
    // An etched line, as the platform drew group boxes.
    qDrawShadeRect(&p, rect().adjusted(0, QFontMetrics(font()).height() / 2, 0, 0), palette(), true, 1, 0);
    p.restore();
    if (caption.isEmpty())
        return;
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, title());
}

namespace {

const DynTable<TBoxGroup> &groupTable()
{
    static const DynTable<TBoxGroup> table(
        &controlTable(),
        {{"Caption", [](const TBoxGroup &g) { return Value(g.title()); },
          [](TBoxGroup &g, const Value &v) { g.setTitle(v.text()); }}},
        {{"Disable", [](TBoxGroup &g, std::span<const Value>) { g.disable(); return Value(); }},
         {"SetCaption", [](TBoxGroup &g, std::span<const Value> a) { g.setTitle(arg(a, 0).text()); return Value(true); }}});
    return table;
}

} // namespace

bool TBoxGroup::getMember(QStringView name, Value &out) const
{
    return groupTable().get(*this, name, out);
}

bool TBoxGroup::setMember(QStringView name, const Value &value)
{
    return groupTable().set(*this, name, value);
}

bool TBoxGroup::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return groupTable().call(*this, name, args, result);
}

TBoxRaised::TBoxRaised(QWidget *parent, QPoint lowerLeft, QSize size, const Value &presParams)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setUp(this, lowerLeft, size, presParams);
}

TBoxRecessed::TBoxRecessed(QWidget *parent, QPoint lowerLeft, QSize size, Value presParams)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    if (!presParams.isArray())
        presParams = Value::array();
    presParams.arrayPtr()->push_back(Value::list(pp::Background, clr::White));
    setUp(this, lowerLeft, size, presParams);
}

bool TBoxRaised::getMember(QStringView name, Value &out) const
{
    return elementGetMember(this, name, out);
}

bool TBoxRaised::setMember(QStringView name, const Value &value)
{
    return elementSetMember(this, name, value);
}

bool TBoxRaised::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return elementCallMethod(this, this, name, args, result);
}

bool TBoxRecessed::getMember(QStringView name, Value &out) const
{
    return elementGetMember(this, name, out);
}

bool TBoxRecessed::setMember(QStringView name, const Value &value)
{
    return elementSetMember(this, name, value);
}

bool TBoxRecessed::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return elementCallMethod(this, this, name, args, result);
}

} // namespace zpv::gui
