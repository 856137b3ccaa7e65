#include "report/fileoutput_p.h"
#include "report/outputs.h"

#include "platform/value.h"

#include <QTextStream>

#include <map>

namespace zpv::report {

namespace {

// Fixed-pitch text: 10 characters per inch, 6 lines per inch.
constexpr double kCharWidth = 7.2;
constexpr double kLineHeight = 12;

QString csvField(const PageItem &item)
{
    if (item.isNumber)
        return formatNumber(item.number).replace(QLatin1Char('.'), QLatin1Char(','));
    QString t = item.text;
    if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')))
        t = QLatin1Char('"') + t.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
    return t;
}

// A text file written line by line (UTF-8 with a byte-order mark, CR LF).
class TextFileSink : public PageSink
{
public:
    TextFileSink(const QString &path, QString op) : m_file(path), m_op(std::move(op)) {}
    Result<void> begin(const DocumentInfo &info) override
    {
        if (auto r = openOutput(m_file, m_op); !r)
            return r;
        m_info = info;
        m_out.setDevice(&m_file);
        m_out.setGenerateByteOrderMark(true);
        return {};
    }
    Result<void> end() override
    {
        m_out.flush();
        return closeOutput(m_file, m_op);
    }

protected:
    void line(const QString &text) { m_out << text << "\r\n"; }
    QFile m_file;
    QString m_op;
    DocumentInfo m_info;
    QTextStream m_out;
};

class CsvSink final : public TextFileSink
{
public:
    explicit CsvSink(const QString &path) : TextFileSink(path, QStringLiteral("SaveToCsv")) {}
    Result<void> page(const Page &page) override
    {
        for (const auto &row : textRows(page)) {
            QStringList fields;
            for (const PageItem *item : row)
                fields << csvField(*item);
            line(fields.join(QLatin1Char(';')));
        }
        return {};
    }
};

// Puts a text into a line at a column, padding with blanks and overwriting what lies there.
void putAt(QString &line, int column, const QString &text)
{
    column = std::max(0, column);
    if (line.size() < column)
        line += QString(column - line.size(), QLatin1Char(' '));
    line.replace(column, text.size(), text);
}

int textColumn(const PageItem &item)
{
    const int width = int(item.rect.width() / kCharWidth);
    int column = int(item.rect.left() / kCharWidth);
    if (item.align & Qt::AlignRight)
        column += width - int(item.text.size());
    else if (item.align & Qt::AlignHCenter)
        column += (width - int(item.text.size())) / 2;
    return column;
}

class PlainTextSink final : public TextFileSink
{
public:
    explicit PlainTextSink(const QString &path) : TextFileSink(path, QStringLiteral("SaveToText")) {}
    Result<void> page(const Page &page) override
    {
        if (page.number > 1)
            m_out << '\f';
        for (const auto &row : textRows(page)) {
            QString text;
            for (const PageItem *item : row)
                putAt(text, textColumn(*item), item->text);
            line(text.trimmed().isEmpty() ? QString() : text);
        }
        return {};
    }
};

class PositionedTextSink final : public TextFileSink
{
public:
    explicit PositionedTextSink(const QString &path) : TextFileSink(path, QStringLiteral("SaveToCustomText")) {}
    Result<void> page(const Page &page) override
    {
        if (page.number > 1)
            m_out << '\f';
        const int lines = int(page.size.height() / kLineHeight);
        std::vector<QString> grid(size_t(std::max(1, lines)));
        auto lineOf = [&](double y) { return std::clamp(int(y / kLineHeight), 0, int(grid.size()) - 1); };
        for (const PageItem &item : page.items) {
            if (item.kind == PageItem::Kind::Line && std::abs(item.rect.height()) < 0.5) {
                const QRectF r = item.rect.normalized();
                QString &l = grid[size_t(lineOf(r.top()))];
                const int from = int(r.left() / kCharWidth), to = int(r.right() / kCharWidth);
                if (l.mid(from, to - from).trimmed().isEmpty())
                    putAt(l, from, QString(std::max(0, to - from), QLatin1Char('-')));
            }
        }
        for (const PageItem &item : page.items)
            if (item.kind == PageItem::Kind::Text && !item.text.isEmpty())
                putAt(grid[size_t(lineOf(item.rect.center().y()))], textColumn(item), item.text);
        int last = int(grid.size());
        while (last > 0 && grid[size_t(last - 1)].trimmed().isEmpty())
            --last;
        for (int i = 0; i < last; ++i) {
            QString &l = grid[size_t(i)];
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
            line(l);
        }
        return {};
    }
};

} // namespace

std::unique_ptr<PageSink> makeCsvSink(const QString &path)
{
    return std::make_unique<CsvSink>(path);
}

std::unique_ptr<PageSink> makeTextSink(const QString &path, bool positioned)
{
    if (positioned)
        return std::make_unique<PositionedTextSink>(path);
    return std::make_unique<PlainTextSink>(path);
}

} // namespace zpv::report
