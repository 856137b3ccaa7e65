#include "gui/tchart.h"

#include "gui/controlsupport.h"
#include "gui/dynprops.h"
#include "gui/elementdyn.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"

#include <QCategoryAxis>
#include <QLineSeries>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QValueAxis>

#include <cmath>

namespace zpv::gui {

namespace {

QStringList starList(const Value &v)
{
    return v.text().split(u'*');
}

// Whole numbers while the value lines lie a unit or more apart; below that as many decimals as
// the step needs, so that no two lines carry the same label (a range of 0 to 1 on three lines
// would read "0", "1", "1").
QString valueLabelFormat(double low, double high, int ticks)
{
    const double step = (high - low) / qMax(1, ticks - 1);
    if (!(step > 0) || step >= 1)
        return QStringLiteral("%.0f");
    for (int decimals = 1; decimals <= 6; ++decimals) {
        const double scaled = step * std::pow(10.0, decimals);
        if (scaled >= 1 && std::abs(scaled - std::round(scaled)) < 1e-6 * scaled)
            return QStringLiteral("%.%1f").arg(decimals);
    }
    return QStringLiteral("%.%1f").arg(qBound(1, int(std::ceil(-std::log10(step))) + 1, 6));
}

// One settings object of the chart reached by name: the region, its label axis, a data axis
// or a line series. They all write into the chart's settings.
class ChartPart final : public Dyn
{
public:
    enum Kind { Region, LabelAxis, DataAxis, LineSeries };
    ChartPart(TChart *chart, Kind kind, int index = 0) : m_chart(chart), m_kind(kind), m_index(index) {}
    QString className() const override { return QStringLiteral("TChartPart"); }

    bool getMember(QStringView name, Value &out) const override
    {
        if (gone(name)) {
            out = Value();
            return true;
        }
        return table().get(*this, name, out);
    }

    bool setMember(QStringView name, const Value &v) override
    {
        return gone(name) || table().set(*this, name, v);
    }

    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override
    {
        if (gone(name)) {
            result = Value();
            return true;
        }
        return table().call(*this, name, args, result);
    }

    TChart::Settings &settings() const { return m_chart->settings; }
    Value part(Kind kind, int index = 0) const
    {
        return Value(ObjectPtr(std::make_shared<ChartPart>(m_chart, kind, index)));
    }
    int index() const { return m_index; }

private:
    // The names of each kind of part.
    const DynTable<ChartPart> &table() const;

    // A part kept by a script may outlive its chart.
    bool gone(QStringView name) const
    {
        if (m_chart)
            return false;
        raiseObjectGone(className(), name);
        return true;
    }

    QPointer<TChart> m_chart;
    Kind m_kind;
    int m_index;
};

const DynTable<ChartPart> &ChartPart::table() const
{
    static const DynTable<ChartPart> region(
        {{"LabelAxis", [](const ChartPart &p) { return p.part(LabelAxis); }, nullptr}},
        {
            {"DataAxis", [](ChartPart &p, std::span<const Value>) { return p.part(DataAxis); }},
            {"LineSeries", [](ChartPart &p, std::span<const Value> a) {
                 return p.part(LineSeries, std::clamp(arg(a, 0).toInt(), 1, 2) - 1);
             }},
        });
    static const DynTable<ChartPart> labelAxis({
        {"TickCount", [](const ChartPart &p) { return Value(p.settings().tickCount); },
         [](ChartPart &p, const Value &v) { p.settings().tickCount = v.toInt(); }},
        {"LabelString", [](const ChartPart &p) { return Value(p.settings().labels.join(u'*')); },
         [](ChartPart &p, const Value &v) { p.settings().labels = starList(v); }},
    });
    static const DynTable<ChartPart> dataAxis({
        {"MinValue", [](const ChartPart &p) { return Value(p.settings().minValue); },
         [](ChartPart &p, const Value &v) { p.settings().minValue = v.number(); }},
        {"MaxValue", [](const ChartPart &p) { return Value(p.settings().maxValue); },
         [](ChartPart &p, const Value &v) { p.settings().maxValue = v.number(); }},
    });
    static const DynTable<ChartPart> lineSeries({
        {"DataString", [](const ChartPart &p) { return Value(p.settings().seriesData[p.index()].join(u'*')); },
         [](ChartPart &p, const Value &v) { p.settings().seriesData[p.index()] = starList(v); }},
    });
    switch (m_kind) {
    case Region: return region;
    case LabelAxis: return labelAxis;
    case DataAxis: return dataAxis;
    default: return lineSeries;
    }
}

} // namespace

TChart::TChart(QWidget *parent, QPoint lowerLeft, QSize size) : QChartView(parent)
{
    placeChild(this, lowerLeft, size);
    setRenderHint(QPainter::Antialiasing);
    m_region = std::make_shared<ChartPart>(this, ChartPart::Region);
    reset();
}

TChart::~TChart() = default;

void TChart::reset()
{
    settings = Settings();
    settings.seriesColors = {QColor(Qt::blue), QColor(Qt::red)};
    draw();
}

void TChart::setDescription(const QString &text)
{
    settings.description = text;
    for (const QString &entry : text.trimmed().split(u'|')) {
        const QString key = entry.left(5), value = entry.mid(5);
        if (key == u"10182")
            settings.seriesNames = value.split(u'*');
        else if (key == u"11019" || key == u"12019")
            settings.seriesColors[key == u"11019" ? 0 : 1] = QColor::fromRgba(quint32(value.toLongLong()));
        else if (key == u"00011")
            settings.fontFamily = value;
    }
}

void TChart::draw()
{
    auto *c = new QChart;
    // A low chart keeps its height for the plot and its value labels.
    c->setMargins(QMargins(4, 4, 4, 0));
    c->legend()->setVisible(!settings.seriesNames.isEmpty());
    c->legend()->setAlignment(Qt::AlignBottom);
    if (!settings.fontFamily.isEmpty())
        c->legend()->setFont(platformFont(QString(QStringLiteral("8.") + settings.fontFamily)));
    auto *xAxis = new QCategoryAxis;
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const int ticks = settings.tickCount > 0 ? settings.tickCount : int(settings.labels.size());
    for (int i = 0; i < ticks && i < settings.labels.size(); ++i)
        xAxis->append(settings.labels[i], i);
    // Half a step of room on either side: the first and last values (or a single one) stand
    // clear of the axes.
    xAxis->setRange(-0.5, qMax(0, ticks - 1) + 0.5);
    auto *yAxis = new QValueAxis;
    const double high =
        settings.maxValue > settings.minValue ? settings.maxValue : settings.minValue + 1;
    yAxis->setRange(settings.minValue, high);
    // A low chart draws fewer value lines, so that their labels fit beside them.
    const int valueLines = height() < 170 ? 3 : 5;
    yAxis->setTickCount(valueLines);
    yAxis->setLabelFormat(valueLabelFormat(settings.minValue, high, valueLines));
    c->addAxis(xAxis, Qt::AlignBottom);
    c->addAxis(yAxis, Qt::AlignLeft);
    for (int s = 0; s < 2; ++s) {
        if (settings.seriesData[s].isEmpty())
            continue;
        auto *line = new QLineSeries;
        line->setName(s < settings.seriesNames.size() ? settings.seriesNames[s] : QString());
        line->setColor(settings.seriesColors[s]);
        // Each value is marked, so that a series of one value shows too.
        line->setPointsVisible(true);
        line->setMarkerSize(7);
        for (int i = 0; i < settings.seriesData[s].size(); ++i)
            line->append(i, settings.seriesData[s][i].trimmed().toDouble());
        c->addSeries(line);
        line->attachAxis(xAxis);
        line->attachAxis(yAxis);
    }
    QChart *old = chart();
    setChart(c);
    delete old;
}

void TChart::printTo(QPrinter *printer)
{
    QPainter p(printer);
    const QRect page = p.viewport();
    QSize target = size();
    target.scale(page.size(), Qt::KeepAspectRatio);
    render(&p, QRect(page.topLeft(), target));
}

void TChart::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer, this);
    ModalRequest req;
    req.kind = ModalRequest::Kind::PrintDialog;
    req.dialog = &dlg;
    if (modalService().run(req, [&dlg] { return dlg.exec(); }) == QDialog::Accepted)
        printTo(&printer);
}

void TChart::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
}

namespace {

const DynTable<TChart> &bindings()
{
    static const DynTable<TChart> table(
        &controlTable(),
        {{"RMCFile", [](const TChart &c) { return Value(c.settings.description); },
          [](TChart &c, const Value &v) { c.setDescription(v.text()); }}},
        {
            {"Reset", [](TChart &c, std::span<const Value>) { c.reset(); return Value(); }},
            {"Region", [](TChart &c, std::span<const Value>) { return c.regionValue(); }},
            {"Draw", [](TChart &c, std::span<const Value>) { c.draw(); return Value(); }},
            {"ReSize", [](TChart &c, std::span<const Value>) { c.draw(); return objectValue(&c); }},
            {"Print", [](TChart &c, std::span<const Value>) { c.print(); return Value(); }},
        });
    return table;
}

} // namespace

bool TChart::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out);
}

bool TChart::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value);
}

bool TChart::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result);
}

} // namespace zpv::gui
