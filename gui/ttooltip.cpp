#include "gui/ttooltip.h"

#include "gui/arkon/windowplace.h"
#include "gui/dynprops.h"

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

namespace {

const DynTable<TToolTip> &bindings()
{
    static const DynTable<TToolTip> table(
        {
            {"Running", [](const TToolTip &t) { return Value(t.running); }, [](TToolTip &t, const Value &v) { t.running = v.logical(); }},
            {"nTipSensitivity", [](const TToolTip &) { return Value(1); }, nullptr},
        },
        {
            {"Start", [](TToolTip &t, std::span<const Value>) {
                 installToolTipTiming();
                 t.running = true;
                 return Value(true);
             }},
            {"Init", [](TToolTip &, std::span<const Value>) { return Value(); }},
            {"atStart", [](TToolTip &t, std::span<const Value>) { t.running = true; return Value(); }},
            {"atEnd", [](TToolTip &, std::span<const Value>) { return Value(); }},
        });
    return table;
}

} // namespace

QPoint calcAbsolutePosition(QPoint pos, QWidget *element)
{
    return element ? pos + absolutePos(element) : pos;
}

bool TToolTip::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out);
}

bool TToolTip::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value);
}

bool TToolTip::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result);
}

} // namespace zpv::gui
