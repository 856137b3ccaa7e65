#include "gui/ttooltip.h"

#include <QApplication>
#include <QProxyStyle>

namespace zpv::gui {

namespace {

class ToolTipStyle final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 1000;
        if (hint == SH_ToolTip_FallAsleepDelay)
            return 500;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void installToolTipTiming()
{
    if (!qApp || dynamic_cast<ToolTipStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new ToolTipStyle(QApplication::style()->name()));
}

} // namespace zpv::gui
