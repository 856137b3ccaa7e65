#include "gui/tflatchart.h"

#include "gui/controlsupport.h"
#include "gui/dynprops.h"
#include "platform/codeblock.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QLabel>
#include <QMouseEvent>

#include <cmath>

namespace zpv::gui {

namespace {

// A bar: a label that hands its row to the chart's callback when clicked.
class ChartBar final : public QLabel
{
public:
    ChartBar(QWidget *parent, TFlatChart *chart, Value row) : QLabel(parent), m_chart(chart), m_row(std::move(row)) {}

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            evalValue(m_chart->bCallBack, std::array{m_row});
    }

private:
    TFlatChart *m_chart;
    Value m_row;
};

QLabel *strip(QWidget *parent, const QString &font)
{
    auto *l = new QLabel(parent);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(platformFont(font));
    return l;
}

} // namespace

TFlatChart::TFlatChart(QWidget *parent, QPoint lowerLeft, QSize size) : QFrame(parent)
{
    bCallBack = makeBlock([](std::span<const Value>) { return Value(); });
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    placeChild(this, lowerLeft, size);
    m_head = strip(this, QStringLiteral("10.Ms Sans Serif Bold"));
    m_foot = strip(this, QStringLiteral("8.Ms Sans Serif"));
    setData();
}

void TFlatChart::setData(const Value &rows)
{
    if (rows.isArray() && rows.size() > 0)
        m_data = Value::array(*rows.arrayPtr());
    qDeleteAll(m_columns);
    m_columns.clear();

    const int W = width(), H = height();
    placeChild(m_head, QPoint(0, H - nHeadSize), QSize(W, nHeadSize));
    m_head->setText(cHead);
    placeChild(m_foot, QPoint(0, 0), QSize(W, nFootSize));
    m_foot->setText(cFoot);

    const int n = m_data.size();
    if (n == 0)
        return;
    const double w = double(W) / n;
    const double h = H - nHeadSize - nFootSize;
    double maxValue = 0;
    for (int i = 0; i < n; ++i)
        maxValue = std::max(maxValue, m_data.at(i).at(1).number());
    for (int i = 0; i < n; ++i) {
        const Value row = m_data.at(i);
        auto *column = new QFrame(this);
        column->setFrameStyle(QFrame::Box | QFrame::Sunken);
        const int x0 = int(std::lround(i * w)), x1 = int(std::lround((i + 1) * w));
        const int cw = x1 - x0, ch = int(std::lround(h));
        placeChild(column, QPoint(x0, nFootSize), QSize(cw, ch));
        auto *label = new QLabel(row.at(0).toDisplayString(), column);
        label->setFont(platformFont(u"8.Ms Sans Serif Bold"));
        label->setAlignment(Qt::AlignCenter);
        setBackground(label, clr::Background);
        setForeground(label, clr::Red);
        placeChild(label, QPoint(2, 2), QSize(cw - 4, 16));
        const double value = row.at(1).number();
        // No positive value: every bar is flat rather than a division by zero.
        const double barHeight = maxValue > 0 ? (h - 20) * value / maxValue : 0;
        auto *bar = new ChartBar(column, this, row);
        bar->setFont(platformFont(u"8.Ms Sans Serif Bold"));
        bar->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        setBackground(bar, clr::Red);
        setForeground(bar, clr::Background);
        bar->setText(row.at(1).toDisplayString());
        bar->setToolTip(row.size() > 2 ? row.at(2).toDisplayString() : row.at(1).toDisplayString());
        placeChild(bar, QPoint(2, 18), QSize(cw - 4, std::max(0, int(std::lround(barHeight)))));
        column->show();
        m_columns.append(column);
    }
}

void TFlatChart::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    setData();
}

namespace {

const DynProp<TFlatChart> chartProps[] = {
    {"cHead", [](const TFlatChart &c) { return Value(c.cHead); }, [](TFlatChart &c, const Value &v) { c.cHead = v.text(); }},
    {"cFoot", [](const TFlatChart &c) { return Value(c.cFoot); }, [](TFlatChart &c, const Value &v) { c.cFoot = v.text(); }},
    {"nHeadSize", [](const TFlatChart &c) { return Value(c.nHeadSize); },
     [](TFlatChart &c, const Value &v) { c.nHeadSize = v.toInt(); }},
    {"nFootSize", [](const TFlatChart &c) { return Value(c.nFootSize); },
     [](TFlatChart &c, const Value &v) { c.nFootSize = v.toInt(); }},
    {"bCallBack", [](const TFlatChart &c) { return c.bCallBack; }, [](TFlatChart &c, const Value &v) { c.bCallBack = v; }},
    {"Data", [](const TFlatChart &c) { return c.data(); }, nullptr},
};

const DynMethod<TFlatChart> chartMethods[] = {
    {"Create", [](TFlatChart &c, std::span<const Value>) { c.setData(); return objectValue(&c); }},
    {"SetData", [](TFlatChart &c, std::span<const Value> a) { c.setData(arg(a, 0)); return Value(); }},
};

} // namespace

bool TFlatChart::getMember(QStringView name, Value &out) const
{
    return readProp(chartProps, *this, name, out);
}

bool TFlatChart::setMember(QStringView name, const Value &value)
{
    return writeProp(chartProps, *this, name, value);
}

bool TFlatChart::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return callTable(chartMethods, *this, name, args, result);
}

} // namespace zpv::gui
