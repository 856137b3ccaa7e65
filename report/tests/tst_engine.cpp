#include "outputcheck.h"

#include "gui/arkon/ttype.h"
#include "platform/modalservice.h"
#include "platform/moneyround.h"
#include "report/outputs.h"
#include "report/reportdefinition.h"
#include "report/reportengine.h"
#include "report/reporterror.h"
#include "report/reportpreview.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zpv;
using namespace zpv::report;

namespace {

// Data sets in memory, by name; rows made on demand.
class MemoryProvider final : public DataProvider
{
public:
    int rows = 100;
    Result<std::unique_ptr<DataSource>> open(const QString &name, const QString &, const TType &) override
    {
        if (name == QLatin1String("firma"))
            return std::unique_ptr<DataSource>(std::make_unique<GeneratedSource>(
                QStringList{QStringLiteral("naziv")}, [](int i, std::vector<Value> &row) {
                    row[0] = Value(QStringLiteral("Prva firma d.o.o."));
                    return i == 0;
                }));
        const int count = rows;
        return std::unique_ptr<DataSource>(std::make_unique<GeneratedSource>(
            QStringList{QStringLiteral("grupa"), QStringLiteral("sifra"), QStringLiteral("naziv"), QStringLiteral("iznos")},
            [count](int i, std::vector<Value> &row) {
                if (i >= count)
                    return false;
                row[0] = Value(QStringLiteral("G%1").arg(i / 25 + 1));
                row[1] = Value(QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')));
                row[2] = Value(QStringLiteral("Čačanski artikal %1").arg(i + 1));
                row[3] = Value(0.29 + i);
                return true;
            }));
    }
    Result<QImage> image(const QString &, const TType &) override
    {
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::blue);
        return img;
    }
};

QByteArray listDefinition()
{
    QFile f(QStringLiteral(ZPV_TEST_SOURCE_DIR "/list.json"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class KeepPages final : public PageSink
{
public:
    Result<void> begin(const DocumentInfo &i) override { info = i; return {}; }
    Result<void> page(const Page &p) override { pages.push_back(p); return {}; }
    Result<void> end() override { return {}; }
    DocumentInfo info;
    std::vector<Page> pages;
};

// A definition whose detail band shows one expression.
QByteArray detailWith(const char *expr)
{
    return QByteArray("{\"datasets\": [{\"name\": \"main\", \"sql\": \"x\"}], \"bands\": [{\"type\": \"detail\", "
                      "\"items\": [{\"type\": \"text\", \"expr\": \"") + expr + "\"}]}]}";
}

QStringList textsOf(const Page &page)
{
    QStringList out;
    for (const PageItem &i : page.items)
        if (i.kind == PageItem::Kind::Text)
            out << i.text;
    return out;
}

std::unique_ptr<ReportEngine> listEngine(int rows, bool stamp = false)
{
    auto engine = std::make_unique<ReportEngine>();
    auto provider = std::make_unique<MemoryProvider>();
    provider->rows = rows;
    engine->setDataProvider(std::move(provider));
    if (auto r = engine->loadDefinition(listDefinition()); !r)
        qFatal("%s", qPrintable(r.error().message));
    engine->setParamValue(QStringLiteral("PECAT"), stamp);
    return engine;
}

// A device that notes the painter's state at every drawing and which parts of it were set
// anew since the drawing before.
class StateRecorder final : public QPaintDevice
{
public:
    struct Drawn
    {
        char what; // 't'ext, 'l'ine, 'r'ectangle
        QColor pen;
        Qt::PenStyle penStyle;
        double penWidth;
        QColor brush;
        QString family;
        double points;
        bool bold;
        bool fontSet, penSet, brushSet;
    };
    std::vector<Drawn> drawn;

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 595;
        case PdmHeight: return 842;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 72;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine final : public QPaintEngine
    {
    public:
        explicit Engine(StateRecorder *owner) : m_owner(owner) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            m_font |= bool(state.state() & DirtyFont);
            m_pen |= bool(state.state() & DirtyPen);
            m_brush |= bool(state.state() & DirtyBrush);
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override { note('t', item.font()); }
        void drawLines(const QLineF *, int) override { note('l', painter()->font()); }
        void drawRects(const QRectF *, int) override { note('r', painter()->font()); }
        Type type() const override { return User; }

    private:
        void note(char what, const QFont &f)
        {
            const QPen pen = painter()->pen();
            m_owner->drawn.push_back({what, pen.color(), pen.style(), pen.widthF(), painter()->brush().color(),
                                      f.family(), f.pointSizeF(), f.bold(), m_font, m_pen, m_brush});
            m_font = m_pen = m_brush = false;
        }
        StateRecorder *m_owner;
        bool m_font = false, m_pen = false, m_brush = false;
    };
    mutable Engine m_engine{this};
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestReportEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutBreaksPagesAndKeepsTotals();
    void emptyDataStillGivesOnePage();
    void everyOutputReadsBack();
    void errorsNameOperation_data();
    void errorsNameOperation();
    void yearSchemaAndLiterals_data();
    void yearSchemaAndLiterals();
    void oneStatementPerDataSet_data();
    void oneStatementPerDataSet();
    void fontsFollowTheReplacements();
    void previewShowsPagesAndZooms();
    void printerGetsEveryPage();
    void paintSetsStateOnlyOnChange();
    void fieldsWithoutRegardToCase_data();
    void fieldsWithoutRegardToCase();

private:
    QTemporaryDir m_dir;
};

void TestReportEngine::layoutBreaksPagesAndKeepsTotals()
{
    auto engine = listEngine(100, true);
    KeepPages pages;
    auto count = engine->render(pages);
    QVERIFY2(count, qPrintable(count.error().message));
    QCOMPARE(int(pages.pages.size()), *count);
    QVERIFY(*count >= 3);
    double expected = 0, group = 0;
    for (int i = 0; i < 100; ++i)
        expected += 0.29 + i;
    for (int i = 0; i < 25; ++i)
        group += 0.29 + i;
    QStringList all;
    for (const Page &p : pages.pages) {
        const QStringList t = textsOf(p);
        all += t;
        QVERIFY(t.contains(QStringLiteral("Prva firma d.o.o.")));
        QVERIFY(t.contains(QStringLiteral("Strana %1 od %2").arg(p.number).arg(*count)));
        for (const PageItem &i : p.items)
            QVERIFY2(i.rect.bottom() <= 842 - 36 + 0.01 && i.rect.top() >= 36 - 0.01, qPrintable(i.text));
    }
    // Every row once, in order; each group closed with its own sum; the report's sum last.
    for (int i = 1; i <= 100; ++i)
        QCOMPARE(all.count(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))), 1);
    QCOMPARE(all.count(QStringLiteral("Ukupno grupa G1")), 1);
    QCOMPARE(all.count(QStringLiteral("Ukupno grupa G4")), 1);
    QVERIFY(all.contains(formatNumber(roundMoney(group))));
    QVERIFY(all.contains(formatNumber(roundMoney(expected))));
    QVERIFY(all.indexOf(QStringLiteral("Ukupno grupa G1")) < all.indexOf(QStringLiteral("Grupa G2")));
    // The stamp shows when PECAT is set.
    bool image = false;
    for (const PageItem &i : pages.pages.back().items)
        image = image || i.kind == PageItem::Kind::Image;
    QVERIFY(image);
    // Page totals start again on every page.
    const QStringList first = textsOf(pages.pages.front());
    const QString carried = first.filter(QStringLiteral("Prenos")).value(0);
    QVERIFY(!carried.isEmpty());
    QVERIFY(carried.mid(7).trimmed().toDouble() < expected);
}

void TestReportEngine::emptyDataStillGivesOnePage()
{
    auto engine = listEngine(0);
    KeepPages pages;
    QCOMPARE(*engine->render(pages), 1);
    QVERIFY(textsOf(pages.pages.front()).contains(QStringLiteral("UKUPNO")));
    QVERIFY(!textsOf(pages.pages.front()).contains(QStringLiteral("Ukupno grupa ")));
}

void TestReportEngine::everyOutputReadsBack()
{
    auto engine = listEngine(100);
    const QString dir = m_dir.path();
    auto path = [&](const QString &name) -> QString { return dir + QLatin1Char('/') + name; };
    struct Save { QString file; std::function<Result<void>(const QString &)> run; };
    const QList<Save> saves = {
        {QStringLiteral("a.pdf"), [&](const QString &p) { return engine->saveToPdf(p, false); }},
        {QStringLiteral("b.pdf"), [&](const QString &p) { return engine->saveToPdf(p, true); }},
        {QStringLiteral("a.svg"), [&](const QString &p) { return engine->saveToSvg(p); }},
        {QStringLiteral("a.csv"), [&](const QString &p) { return engine->saveToCsv(p); }},
        {QStringLiteral("a.txt"), [&](const QString &p) { return engine->saveToText(p, QStringLiteral("EPSON")); }},
        {QStringLiteral("b.txt"), [&](const QString &p) { return engine->saveToCustomText(p); }},
        {QStringLiteral("a.htm"), [&](const QString &p) { return engine->saveToHtml(p); }},
        {QStringLiteral("b.htm"), [&](const QString &p) { return engine->saveToHtmlSingle(p); }},
        {QStringLiteral("a.xls"), [&](const QString &p) { return engine->saveToExcel(p); }},
        {QStringLiteral("b.xls"), [&](const QString &p) { return engine->saveToExcel2(p); }},
        {QStringLiteral("a.wmf"), [&](const QString &p) { return engine->saveToMetaFile(p); }},
    };
    for (const Save &s : saves) {
        auto r = s.run(path(s.file));
        QVERIFY2(r, qPrintable(s.file + QStringLiteral(": ") + r.error().message));
        QVERIFY2(QFileInfo(path(s.file)).size() > 0, qPrintable(s.file));
    }
    const int pages = engine->pageCount();
    QVERIFY(pages >= 3);

    for (const QString &pdf : {QStringLiteral("a.pdf"), QStringLiteral("b.pdf")}) {
        QCOMPARE(reportcheck::pdfPages(path(pdf)), pages);
        const QString text = reportcheck::pdfText(path(pdf));
        QVERIFY2(text.contains(QStringLiteral("Čačanski artikal 100")), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("Strana %1 od %1").arg(pages)));
        QVERIFY(text.contains(QStringLiteral("Šifra")));
    }
    QString error;
    QStringList texts;
    QVERIFY2(reportcheck::xmlTexts(readAll(path(QStringLiteral("a.svg"))), &texts, &error), qPrintable(error));
    QVERIFY(texts.contains(QStringLiteral("Čačanski artikal 37")));
    const QByteArray height = "height=\"" + QByteArray::number(pages * 852).rightJustified(10, '0');
    QVERIFY(readAll(path(QStringLiteral("a.svg"))).contains(height));
    for (const QString &html : {QStringLiteral("a.htm"), QStringLiteral("b.htm")}) {
        texts.clear();
        QVERIFY2(reportcheck::xmlTexts(readAll(path(html)), &texts, &error), qPrintable(html + error));
        QVERIFY(texts.contains(QStringLiteral("Čačanski artikal 100")));
    }
    QCOMPARE(readAll(path(QStringLiteral("a.htm"))).count("class=\"page\""), pages);
    QVERIFY(readAll(path(QStringLiteral("b.htm"))).contains("<td class=\"n\">"));

    const QString csv = QString::fromUtf8(readAll(path(QStringLiteral("a.csv"))));
    QVERIFY(csv.contains(QStringLiteral("00100;Čačanski artikal 100;99,29\r\n")));
    const QString plain = QString::fromUtf8(readAll(path(QStringLiteral("a.txt"))));
    QCOMPARE(int(plain.count(QLatin1Char('\f'))), pages - 1);
    QVERIFY(plain.contains(QRegularExpression(QStringLiteral("00100 +Čačanski artikal 100 +99\\.29"))));
    const QString positioned = QString::fromUtf8(readAll(path(QStringLiteral("b.txt"))));
    QCOMPARE(int(positioned.count(QLatin1Char('\f'))), pages - 1);
    QVERIFY(positioned.contains(QStringLiteral("Strana 1 od %1").arg(pages)));
    QVERIFY(positioned.contains(QStringLiteral("-----")));

    QCOMPARE(reportcheck::xlsxSheetCount(path(QStringLiteral("a.xls"))), pages);
    QCOMPARE(reportcheck::xlsxSheetCount(path(QStringLiteral("b.xls"))), 1);
    const QStringList cells = reportcheck::xlsxCells(path(QStringLiteral("b.xls")), 1, &error);
    QVERIFY2(cells.contains(QStringLiteral("Čačanski artikal 100")), qPrintable(error));
    // Written as a number (the sheet's text of the nearest double), not as text.
    QVERIFY(std::any_of(cells.begin(), cells.end(), [](const QString &c) { return qFuzzyCompare(c.toDouble(), 99.29); }));
    QVERIFY(reportcheck::xlsxCells(path(QStringLiteral("a.xls")), pages, &error).contains(QStringLiteral("UKUPNO")));

    for (int p = 1; p <= pages; ++p) {
        const QString svg = reportcheck::wmfAsSvg(wmfPagePath(path(QStringLiteral("a.wmf")), p), &error);
        QVERIFY2(svg.contains(QStringLiteral("<svg")), qPrintable(error));
        QVERIFY2(svg.contains(QStringLiteral("Strana %1 od %2").arg(p).arg(pages)), qPrintable(svg.left(600)));
    }
    const QString first = reportcheck::wmfAsSvg(path(QStringLiteral("a.wmf")), &error);
    QVERIFY(first.contains(QStringLiteral("Čačanski artikal 1<")) || first.contains(QStringLiteral("artikal 1<")));
    QVERIFY(first.contains(QStringLiteral("<line")) || first.contains(QStringLiteral("<path")) || first.contains(QStringLiteral("<polyline")));
}

void TestReportEngine::errorsNameOperation_data()
{
    QTest::addColumn<QByteArray>("definition");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("description");
    QTest::newRow("empty") << QByteArray() << "Definicija" << "prazna";
    QTest::newRow("not json") << QByteArray("{\"bands\": [") << "Definicija" << "nije ispravna";
    QTest::newRow("band kind") << QByteArray("{\"bands\": [{\"type\": \"middle\"}]}") << "Definicija" << "middle";
    QTest::newRow("compile") << detailWith("Row:naziv +")
                             << "Izraz 'Row:naziv +'" << "";
    QTest::newRow("run time") << detailWith("Row:nepostoji")
                              << "Izraz 'Row:nepostoji'" << "";
}

void TestReportEngine::errorsNameOperation()
{
    QFETCH(QByteArray, definition);
    QFETCH(QString, operation);
    QFETCH(QString, description);
    ReportEngine engine;
    engine.setDataProvider(std::make_unique<MemoryProvider>());
    Result<void> r = engine.loadDefinition(definition);
    if (r)
        r = engine.saveToCsv(m_dir.filePath(QStringLiteral("e.csv")));
    QVERIFY(!r);
    QCOMPARE(operationOf(r.error()), operation);
    QVERIFY(!descriptionOf(r.error()).isEmpty());
    QVERIFY2(descriptionOf(r.error()).contains(description), qPrintable(descriptionOf(r.error())));

    // A file that cannot be written names the save call.
    auto list = listEngine(3);
    auto saved = list->saveToPdf(QStringLiteral("/nonexistent/folder/a.pdf"), false);
    QVERIFY(!saved);
    QVERIFY(!operationOf(saved.error()).isEmpty());
    saved = list->saveToHtml(QStringLiteral("/nonexistent/folder/a.htm"));
    QCOMPARE(operationOf(saved.error()), QStringLiteral("SaveToHtml"));
}

void TestReportEngine::yearSchemaAndLiterals_data()
{
    QTest::addColumn<QString>("schema");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("year") << "posl2024" << true;
    QTest::newRow("model") << "posl" << false;
    QTest::newRow("other schema") << "public" << false;
    QTest::newRow("injection") << "posl2024.x;drop table korisnik;--" << false;
    QTest::newRow("five digits") << "posl20245" << false;
}

void TestReportEngine::yearSchemaAndLiterals()
{
    QFETCH(QString, schema);
    QFETCH(bool, accepted);
    TType params;
    params.set(u"POSLSHEMA", Value(schema));
    params.set(u"Naziv", Value(QStringLiteral("x' or '1'='1")));
    auto sql = bindParameters(QStringLiteral("select * from @POSLSHEMA.dokument where naziv=$NAZIV;"), params);
    QCOMPARE(bool(sql), accepted);
    if (accepted) {
        QCOMPARE(sql->text, QStringLiteral("select * from posl2024.dokument where naziv=$1"));
        QCOMPARE(sql->params, QStringList{QStringLiteral("x' or '1'='1")});
    } else
        QCOMPARE(operationOf(sql.error()), QStringLiteral("Parametar POSLSHEMA"));
}

void TestReportEngine::oneStatementPerDataSet_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("raw"); // the value of @RAW, put into the text as it is
    QTest::addColumn<bool>("accepted");
    QTest::newRow("one") << "select a from t" << "" << true;
    QTest::newRow("closing semicolons") << "select a from t;; \n" << "" << true;
    QTest::newRow("comment after the end") << "select a from t; -- kraj" << "" << true;
    QTest::newRow("semicolon in a literal") << "select ';' || $X from t" << "" << true;
    QTest::newRow("semicolon in a value") << "select a from t where b=$Y" << "" << true;
    QTest::newRow("semicolon in a comment") << "select a /* b; c */ from t" << "" << true;
    QTest::newRow("semicolon in a quoted name") << "select \"a;b\" from t" << "" << true;
    QTest::newRow("semicolon in a dollar body") << "select $$a; b$$ from t" << "" << true;
    QTest::newRow("two") << "select a from t; delete from t" << "" << false;
    QTest::newRow("two on two lines") << "select a from t;\nselect b from t" << "" << false;
    QTest::newRow("after a comment") << "select a from t; /* x */ drop table t" << "" << false;
    QTest::newRow("through a raw value") << "select a from t where b=@RAW" << "1; delete from t"
                                         << false;
}

void TestReportEngine::oneStatementPerDataSet()
{
    QFETCH(QString, sql);
    QFETCH(QString, raw);
    QFETCH(bool, accepted);
    TType params;
    params.set(u"X", Value(QStringLiteral("a;b")));
    params.set(u"Y", Value(QStringLiteral("1; delete from t")));
    params.set(u"RAW", Value(raw));
    const auto bound = bindParameters(sql, params, QStringLiteral("main"));
    QCOMPARE(bool(bound), accepted);
    if (!accepted) {
        QCOMPARE(operationOf(bound.error()), QStringLiteral("SQL main"));
        QCOMPARE(descriptionOf(bound.error()),
                 QStringLiteral("Upit skupa podataka sme da sadrži samo jednu SQL naredbu."));
    }
}

void TestReportEngine::fontsFollowTheReplacements()
{
    const QString sans = reportFontFamily(QStringLiteral("'Arial'"));
    const QString mono = reportFontFamily(QStringLiteral("'Courier'"));
    QCOMPARE(sans, QStringLiteral("Liberation Sans"));
    QCOMPARE(mono, QStringLiteral("Liberation Mono"));
    QByteArray def = listDefinition();
    QVERIFY(!parseDefinition(def)->embedFonts);
    def.replace("\"font\": {\"name\": \"'Arial'\"", "\"pdfFont\": \"poEmbedded\", \"font\": {\"name\": \"'Courier'\"");
    auto parsed = parseDefinition(def);
    QVERIFY(parsed);
    QVERIFY(parsed->embedFonts);
    QCOMPARE(parsed->font.family, mono);
}

void TestReportEngine::previewShowsPagesAndZooms()
{
    auto engine = listEngine(100);
    ScriptedModalService modal;
    ScopedModalService scoped(&modal);
    int pages = 0;
    QImage shown;
    modal.act([&](ModalRequest &req) {
        auto *preview = qobject_cast<ReportPreview *>(req.dialog.data());
        QVERIFY(preview);
        QCOMPARE(preview->windowTitle(), QStringLiteral("Spisak artikala"));
        pages = preview->pageCount();
        preview->showPage(99);
        QCOMPARE(preview->pageIndex(), pages - 1);
        preview->setZoom(2);
        shown = preview->pageImage(preview->pageIndex(), preview->zoom());
        preview->accept();
    });
    auto r = engine->execute();
    QVERIFY2(r, qPrintable(r.error().message));
    QVERIFY(modal.failures().isEmpty());
    QCOMPARE(pages, engine->pageCount());
    QCOMPARE(shown.width(), qRound(595 * 2 * 96 / 72.0));
    // Text was drawn: the page is not all white.
    int dark = 0;
    for (int y = 0; y < shown.height(); y += 4)
        for (int x = 0; x < shown.width(); x += 4)
            dark += qGray(shown.pixel(x, y)) < 128;
    QVERIFY(dark > 100);
}

void TestReportEngine::printerGetsEveryPage()
{
    auto engine = listEngine(100);
    // A printer that writes a file stands in for a real one.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = m_dir.filePath(QStringLiteral("printer.pdf"));
    printer.setOutputFileName(file);
    auto sink = makePaintDeviceSink(&printer);
    auto pages = engine->render(*sink);
    QVERIFY2(pages, qPrintable(pages.error().message));
    QCOMPARE(reportcheck::pdfPages(file), *pages);
    QVERIFY(reportcheck::pdfText(file).contains(QStringLiteral("Čačanski artikal 77")));
}

void TestReportEngine::paintSetsStateOnlyOnChange()
{
    const auto text = [](const QString &t, QColor color, bool bold) {
        PageItem i;
        i.kind = PageItem::Kind::Text;
        i.rect = QRectF(10, 10, 200, 14);
        i.text = t;
        i.color = color;
        i.font.family = QStringLiteral("Liberation Sans");
        i.font.size = 9;
        i.font.bold = bold;
        return i;
    };
    const auto line = [](QColor color, double width) {
        PageItem i;
        i.kind = PageItem::Kind::Line;
        i.rect = QRectF(0, 30, 500, 0);
        i.color = color;
        i.penWidth = width;
        return i;
    };
    PageItem filled;
    filled.kind = PageItem::Kind::Rect;
    filled.rect = QRectF(0, 40, 100, 20);
    filled.penWidth = 0; // no border
    filled.fill = Qt::yellow;
    Page page;
    page.items = {text(QStringLiteral("a"), Qt::black, false), text(QStringLiteral("b"), Qt::black, false),
                  line(Qt::black, 2), line(Qt::black, 2), text(QStringLiteral("c"), Qt::black, false),
                  text(QStringLiteral("d"), Qt::red, true), filled, text(QStringLiteral("e"), Qt::red, true),
                  line(Qt::blue, 1), text(QStringLiteral("f"), Qt::black, false)};
    StateRecorder device;
    {
        QPainter p(&device);
        paintPage(p, page, 1.0);
    }
    // What each drawing got, and whether a font, pen or brush was set since the one before:
    // only where the item asks for another than the painter has.
    struct Expect
    {
        char what;
        QColor pen;
        Qt::PenStyle style;
        double width; // lines only
        bool bold;
        bool fontSet, penSet;
    };
    const Expect expected[] = {
        {'t', Qt::black, Qt::SolidLine, 0, false, true, false}, // the painter's own pen is black
        {'t', Qt::black, Qt::SolidLine, 0, false, false, false},
        {'l', Qt::black, Qt::SolidLine, 2, false, false, true}, // another width
        {'l', Qt::black, Qt::SolidLine, 2, false, false, false},
        {'t', Qt::black, Qt::SolidLine, 0, false, false, false}, // text keeps the line's width
        {'t', Qt::red, Qt::SolidLine, 0, true, true, true},
        {'r', Qt::black, Qt::NoPen, 0, true, false, true},
        {'t', Qt::red, Qt::SolidLine, 0, true, false, true}, // visible again after the borderless box
        {'l', Qt::blue, Qt::SolidLine, 1, true, false, true},
        {'t', Qt::black, Qt::SolidLine, 0, false, true, true},
    };
    QCOMPARE(device.drawn.size(), std::size(expected));
    for (size_t i = 0; i < device.drawn.size(); ++i) {
        const auto &d = device.drawn[i];
        const Expect &e = expected[i];
        const QByteArray at = "drawing " + QByteArray::number(qulonglong(i));
        QVERIFY2(d.what == e.what, at.constData());
        QVERIFY2(d.penStyle == e.style, at.constData());
        if (e.style != Qt::NoPen)
            QVERIFY2(d.pen == e.pen, at.constData());
        if (e.what == 'l')
            QVERIFY2(d.penWidth == e.width, at.constData());
        if (e.what == 't')
            QVERIFY2(d.bold == e.bold && d.points == 9 && d.family == QStringLiteral("Liberation Sans"), at.constData());
        QVERIFY2(d.fontSet == e.fontSet, at.constData());
        QVERIFY2(d.penSet == e.penSet, at.constData());
    }
    QCOMPARE(device.drawn[6].brush, QColor(Qt::yellow));
}

void TestReportEngine::fieldsWithoutRegardToCase_data()
{
    QTest::addColumn<QByteArray>("expr");
    QTest::addColumn<QString>("shown");
    QTest::newRow("as named") << QByteArray("Row:šifra") << u"Š-1"_qs;
    QTest::newRow("capitals, letter with caron") << QByteArray("Row:ŠIFRA") << u"Š-1"_qs;
    QTest::newRow("mixed") << QByteArray("Row:ŠiFrA") << u"Š-1"_qs;
    // A name given twice (a join's two columns) reads the later one, however it is written.
    QTest::newRow("twice, small") << QByteArray("Row:naziv") << u"drugi"_qs;
    QTest::newRow("twice, capitals") << QByteArray("Row:NAZIV") << u"drugi"_qs;
}

void TestReportEngine::fieldsWithoutRegardToCase()
{
    QFETCH(QByteArray, expr);
    QFETCH(QString, shown);
    class Fields final : public DataProvider
    {
    public:
        Result<std::unique_ptr<DataSource>> open(const QString &, const QString &, const TType &) override
        {
            return std::unique_ptr<DataSource>(std::make_unique<GeneratedSource>(
                QStringList{u"Šifra"_qs, u"naziv"_qs, u"Naziv"_qs}, [](int i, std::vector<Value> &row) {
                    row[0] = Value(u"Š-1"_qs);
                    row[1] = Value(u"prvi"_qs);
                    row[2] = Value(u"drugi"_qs);
                    return i == 0;
                }));
        }
        Result<QImage> image(const QString &, const TType &) override { return QImage(); }
    };
    ReportEngine engine;
    engine.setDataProvider(std::make_unique<Fields>());
    QVERIFY(engine.loadDefinition(detailWith(expr.constData())));
    KeepPages pages;
    auto made = engine.render(pages);
    QVERIFY2(made, made ? "" : qPrintable(made.error().message));
    QCOMPARE(textsOf(pages.pages.at(0)), QStringList{shown});
}

QTEST_MAIN(TestReportEngine)
#include "tst_engine.moc"
