#include "fieldtesthost.h"

#include "gui/tchart.h"
#include "gui/tflatchart.h"
#include "platform/codeblock.h"
#include "platform/functionregistry.h"
#include "platform/modalservice.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace zpv;
using namespace zpv::gui;

namespace {

QRect platformRect(const QWidget *w)
{
    // Lower-left origin within the parent, as the chart's geometry is stated.
    return QRect(w->x(), w->parentWidget()->height() - w->y() - w->height(), w->width(), w->height());
}

QLabel *barOf(QFrame *column)
{
    const auto labels = column->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    return labels.size() == 2 ? labels[1] : nullptr;
}

// The value-axis labels as drawn, top line first: the texts left of the plot area.
QStringList valueLabels(TChart &chart)
{
    QChart *c = chart.chart();
    const QRectF plot = c->plotArea();
    QList<QGraphicsTextItem *> items;
    for (QGraphicsItem *item : c->scene()->items())
        if (auto *text = qgraphicsitem_cast<QGraphicsTextItem *>(item))
            if (text->isVisible() && text->sceneBoundingRect().right() <= plot.left() + 1)
                items << text;
    std::sort(items.begin(), items.end(), [](auto *a, auto *b) {
        return a->sceneBoundingRect().top() < b->sceneBoundingRect().top();
    });
    QStringList out;
    for (auto *text : items)
        if (!text->toPlainText().isEmpty()) // the axes' empty titles
            out << text->toPlainText();
    return out;
}

} // namespace

class tst_Charts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void flatChartGeometry()
    {
        FieldTestHost host;
        TFlatChart chart(&host, {0, 0}, QSize(200, 136));
        QCOMPARE(chart.columns().size(), 0);
        chart.cHead = QStringLiteral("Promet");
        chart.setData(Value::list(Value::list("Jan", 10), Value::list("Feb", 20)));
        QCOMPARE(chart.head()->text(), QStringLiteral("Promet"));
        QCOMPARE(chart.columns().size(), 2);
        QCOMPARE(platformRect(chart.columns()[0]), QRect(0, 16, 100, 100));
        QCOMPARE(platformRect(chart.columns()[1]), QRect(100, 16, 100, 100));
        QLabel *bar1 = barOf(chart.columns()[0]);
        QLabel *bar2 = barOf(chart.columns()[1]);
        QCOMPARE(platformRect(bar1), QRect(2, 18, 96, 40));
        QCOMPARE(platformRect(bar2), QRect(2, 18, 96, 80));
        QCOMPARE(bar1->toolTip(), QStringLiteral("10"));
        QCOMPARE(bar2->text(), QStringLiteral("20"));
    }

    void flatChartKeepsRowsAndRedraws()
    {
        FieldTestHost host;
        TFlatChart chart(&host, {0, 0}, QSize(200, 136));
        const Value rows = Value::list(Value::list("A", 0), Value::list("B", 0, "tip", 99));
        chart.setData(rows);
        rows.arrayPtr()->clear(); // the chart keeps its own copy
        chart.setData(Value::array());
        chart.setData();
        QCOMPARE(chart.columns().size(), 2);
        QCOMPARE(barOf(chart.columns()[0])->height(), 0);
        QCOMPARE(barOf(chart.columns()[1])->toolTip(), QStringLiteral("tip"));
        QCOMPARE(barOf(chart.columns()[1])->text(), QStringLiteral("0"));
        QPointer<QFrame> first = chart.columns()[0];
        host.resize(500, 300);
        host.finish();
        chart.resize(400, 136);
        QVERIFY(first.isNull());
        QCOMPARE(chart.columns()[1]->width(), 200);
    }

    void flatChartClickHandsRow()
    {
        FieldTestHost host;
        TFlatChart chart(&host, {0, 0}, QSize(200, 136));
        host.finish();
        std::vector<Value> got;
        chart.bCallBack = makeBlock([&got](std::span<const Value> a) {
            got.assign(a.begin(), a.end());
            return Value();
        });
        chart.setData(Value::list(Value::list("Jan", 10, "t", "extra")));
        QLabel *bar = barOf(chart.columns()[0]);
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(got.size(), size_t(1));
        QCOMPARE(got[0].at(3).text(), QStringLiteral("extra"));
        got.clear();
        auto *caption = chart.columns()[0]->findChildren<QLabel *>()[0];
        QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(got.empty());
    }

    void chartTakesSettingsByName()
    {
        FieldTestHost host;
        const NativeFunction fn = FunctionRegistry::find(u"MODINA", u"TCHART");
        QVERIFY(fn);
        const Value cls = callNative(fn, {});
        const Value args[] = {objectValue(&host), Value(),
                              Value::list(0, 0), Value::list(404, 192)};
        const Value chartObj = callMethod(cls, u"New", args);
        auto *chart = objectOf<TChart>(chartObj);
        QVERIFY(chart);
        QCOMPARE(chart->parentWidget(), &host);
        callMethod(chartObj, u"Reset");
        setMember(chartObj, u"RMCFile",
                  Value("00003404|00011Tahoma|10182Promet*RUC|11019-16776961|12019-65536\r\n"));
        const Value region = callMethod(chartObj, u"Region", std::array{Value(1)});
        const Value labels = member(region, u"LabelAxis");
        setMember(labels, u"TickCount", Value(3));
        setMember(labels, u"LabelString", Value("01*02*03"));
        const Value axis = callMethod(region, u"DataAxis", std::array{Value(1)});
        setMember(axis, u"MinValue", Value(5));
        setMember(axis, u"MaxValue", Value(30));
        setMember(callMethod(region, u"LineSeries", std::array{Value(1)}), u"DataString", Value("10*20*30"));
        setMember(callMethod(region, u"LineSeries", std::array{Value(2)}), u"DataString", Value("5*6*7"));
        callMethod(chartObj, u"Draw", std::array{Value(true)});
        const auto series = chart->chart()->series();
        QCOMPARE(series.size(), 2);
        auto *sales = qobject_cast<QLineSeries *>(series[0]);
        QCOMPARE(sales->name(), QStringLiteral("Promet"));
        QCOMPARE(sales->color(), QColor(0, 0, 255));
        QCOMPARE(sales->count(), 3);
        QCOMPARE(sales->at(2).y(), 30.0);
        QCOMPARE(qobject_cast<QLineSeries *>(series[1])->color(), QColor(255, 0, 0));
    }

    // The value axis names each of its lines by a label of its own: the shop chart of the sales
    // window (932 x 148, three lines) before a month is chosen spans 0 to 1 and once read
    // "1", "1", "0".
    void valueAxisLabelsAreDistinct_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("no data, three lines")
            << 148 << 0.0 << 0.0 << QStringList{"1.0", "0.5", "0.0"};
        QTest::newRow("no data, five lines")
            << 192 << 0.0 << 0.0 << QStringList{"1.00", "0.75", "0.50", "0.25", "0.00"};
        QTest::newRow("under one, three lines")
            << 148 << 0.0 << 0.9 << QStringList{"0.90", "0.45", "0.00"};
        QTest::newRow("equal values")
            << 148 << 250.0 << 250.0 << QStringList{"251.0", "250.5", "250.0"};
        QTest::newRow("whole steps")
            << 192 << 0.0 << 40000.0 << QStringList{"40000", "30000", "20000", "10000", "0"};
    }

    void valueAxisLabelsAreDistinct()
    {
        QFETCH(int, height);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(QStringList, labels);
        FieldTestHost host;
        host.resize(1000, 400);
        TChart chart(&host, {0, 0}, QSize(932, height));
        chart.settings.labels = {"001", "002"};
        chart.settings.seriesData[0] = {QString::number(low), QString::number(high)};
        chart.settings.minValue = low;
        chart.settings.maxValue = high;
        host.show();
        chart.draw();
        QCoreApplication::processEvents();
        QCOMPARE(valueLabels(chart), labels);
    }

    void chartPrintsToPdfAndCancelPrintsNothing()
    {
        FieldTestHost host;
        TChart chart(&host, {0, 0}, QSize(300, 150));
        chart.settings.labels = {"a", "b"};
        chart.settings.seriesData[0] = {"1", "2"};
        chart.settings.maxValue = 2;
        chart.draw();
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
        chart.printTo(&printer);
        QFile pdf(dir.filePath(QStringLiteral("chart.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5).startsWith("%PDF"));

        ScriptedModalService modal;
        ScopedModalService scope(&modal);
        modal.answer(0);
        chart.print();
        QCOMPARE(modal.seen().size(), 1);
        QCOMPARE(modal.seen().first().kind, ModalRequest::Kind::PrintDialog);
    }
};

QTEST_MAIN(tst_Charts)
#include "tst_charts.moc"
