#include "gui/frames.h"

#include "platform/gui/colors.h"
#include "platform/gui/placement.h"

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

} // namespace zpv::gui
