#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QChartView>

#include <array>

class QPrinter;

namespace zpv::gui {

// The line chart of the sales analysis windows, on Qt Charts. It takes the settings those
// windows pass: Reset, RMCFile (the description text: series names at 10182 joined by "*",
// series colours at 11019/12019 as ARGB, the font at 00011), Region(1):LabelAxis
// (TickCount, LabelString), Region(1):DataAxis(n) (MinValue, MaxValue),
// Region(1):LineSeries(n) (DataString); lists are joined by "*". Draw(.T.) shows them.
class MODINA_EXPORT TChart final : public QChartView, public Dyn
{
    Q_OBJECT
public:
    explicit TChart(QWidget *parent, QPoint lowerLeft = {}, QSize size = QSize(400, 200));
    ~TChart() override;
    QString className() const override { return QStringLiteral("TChart"); }

    struct Settings
    {
        QString description;
        QStringList seriesNames;
        QList<QColor> seriesColors;
        QString fontFamily;
        QStringList labels;
        int tickCount = 0;
        double minValue = 0;
        double maxValue = 0;
        std::array<QStringList, 2> seriesData;
    };
    Settings settings;

    void reset();
    void setDescription(const QString &text);
    // Rebuilds the chart from the settings.
    void draw();
    // The print dialog; when a printer is chosen the chart is drawn on it.
    void print();
    void printTo(QPrinter *printer);
    Value regionValue() const { return Value(m_region); }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ObjectPtr m_region;
};

} // namespace zpv::gui
