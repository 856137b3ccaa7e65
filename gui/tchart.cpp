#include "gui/tchart.h"

#include "gui/controlsupport.h"
#include "gui/dynprops.h"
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

namespace zpv::gui {

namespace {

QStringList starList(const Value &v)
{
    return v.text().split(u'*');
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
        TChart::Settings &s = m_chart->settings;
        if (m_kind == Region && sameName(name, u"LabelAxis")) {
            out = Value(ObjectPtr(std::make_shared<ChartPart>(m_chart, LabelAxis)));
        } else if (m_kind == LabelAxis && sameName(name, u"TickCount")) {
            out = s.tickCount;
        } else if (m_kind == LabelAxis && sameName(name, u"LabelString")) {
            out = s.labels.join(u'*');
        } else if (m_kind == DataAxis && sameName(name, u"MinValue")) {
            out = s.minValue;
        } else if (m_kind == DataAxis && sameName(name, u"MaxValue")) {
            out = s.maxValue;
        } else if (m_kind == LineSeries && sameName(name, u"DataString")) {
            out = s.seriesData[m_index].join(u'*');
        } else {
            return false;
        }
        return true;
    }

    bool setMember(QStringView name, const Value &v) override
    {
        if (gone(name))
            return true;
        TChart::Settings &s = m_chart->settings;
        if (m_kind == LabelAxis && sameName(name, u"TickCount"))
            s.tickCount = v.toInt();
        else if (m_kind == LabelAxis && sameName(name, u"LabelString"))
            s.labels = starList(v);
        else if (m_kind == DataAxis && sameName(name, u"MinValue"))
            s.minValue = v.number();
        else if (m_kind == DataAxis && sameName(name, u"MaxValue"))
            s.maxValue = v.number();
        else if (m_kind == LineSeries && sameName(name, u"DataString"))
            s.seriesData[m_index] = starList(v);
        else
            return false;
        return true;
    }

    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override
    {
        if (gone(name)) {
            result = Value();
            return true;
        }
        if (m_kind != Region)
            return false;
        if (sameName(name, u"DataAxis")) {
            result = Value(ObjectPtr(std::make_shared<ChartPart>(m_chart, DataAxis)));
            return true;
        }
        if (sameName(name, u"LineSeries")) {
            const int n = std::clamp(arg(args, 0).toInt(), 1, 2) - 1;
            result = Value(ObjectPtr(std::make_shared<ChartPart>(m_chart, LineSeries, n)));
            return true;
        }
        return false;
    }

private:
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
    c->legend()->setVisible(!settings.seriesNames.isEmpty());
    c->legend()->setAlignment(Qt::AlignBottom);
    if (!settings.fontFamily.isEmpty())
        c->legend()->setFont(platformFont(QString(QStringLiteral("8.") + settings.fontFamily)));
    auto *xAxis = new QCategoryAxis;
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const int ticks = settings.tickCount > 0 ? settings.tickCount : int(settings.labels.size());
    for (int i = 0; i < ticks && i < settings.labels.size(); ++i)
        xAxis->append(settings.labels[i], i);
    xAxis->setRange(0, qMax(1, ticks - 1));
    auto *yAxis = new QValueAxis;
    yAxis->setRange(settings.minValue, settings.maxValue > settings.minValue ? settings.maxValue : settings.minValue + 1);
    yAxis->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(xAxis, Qt::AlignBottom);
    c->addAxis(yAxis, Qt::AlignLeft);
    for (int s = 0; s < 2; ++s) {
        if (settings.seriesData[s].isEmpty())
            continue;
        auto *line = new QLineSeries;
        line->setName(s < settings.seriesNames.size() ? settings.seriesNames[s] : QString());
        line->setColor(settings.seriesColors[s]);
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

const DynProp<TChart> chartProps[] = {
    {"RMCFile", [](const TChart &c) { return Value(c.settings.description); },
     [](TChart &c, const Value &v) { c.setDescription(v.text()); }},
};

} // namespace

bool TChart::getMember(QStringView name, Value &out) const
{
    return readProp(chartProps, *this, name, out);
}

bool TChart::setMember(QStringView name, const Value &value)
{
    return writeProp(chartProps, *this, name, value);
}

bool TChart::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    result = {};
    if (sameName(name, u"Create"))
        result = objectValue(this);
    else if (sameName(name, u"Reset"))
        reset();
    else if (sameName(name, u"Region"))
        result = Value(m_region);
    else if (sameName(name, u"Draw") || sameName(name, u"ReSize"))
        draw();
    else if (sameName(name, u"Print"))
        print();
    else
        return false;
    Q_UNUSED(args)
    return true;
}

} // namespace zpv::gui
