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

bool TToolTip::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Running"))
        out = m_running;
    else if (sameName(name, u"nTipSensitivity"))
        out = 1;
    else
        return false;
    return true;
}

bool TToolTip::setMember(QStringView name, const Value &value)
{
    if (!sameName(name, u"Running"))
        return false;
    m_running = value.logical();
    return true;
}

bool TToolTip::callMethod(QStringView name, std::span<const Value>, Value &result)
{
    if (sameName(name, u"Start")) {
        installToolTipTiming();
        m_running = true;
        result = true;
    } else if (!sameName(name, u"Init") && !sameName(name, u"atEnd")) {
        return false;
    }
    return true;
}

} // namespace zpv::gui
