#include "report/fileoutput_p.h"
#include "report/outputs.h"

#include "gui/arkon/codepage.h"

#include <QFileInfo>

namespace zpv::report {

namespace {

const QString kOp = QStringLiteral("SaveToMetaFile");
constexpr int kTwips = 20; // logical units per point; 1440 per inch

// The records of one placeable metafile page, collected in memory (the header needs the
// total size and the largest record) and written at the end of the page.
class WmfPage
{
public:
    explicit WmfPage(QSizeF size) : m_size(size) {}

    QByteArray bytes() const;
    void setup();
    void text(const PageItem &item);
    void line(const PageItem &item);
    void rect(const PageItem &item);
    void eof() { record(0x0000, {}); }

private:
    static qint16 tw(double points) { return qint16(std::clamp(std::lround(points * kTwips), -32767L, 32767L)); }
    void record(quint16 function, const QList<quint16> &params, const QByteArray &tail = {});
    int createObject(quint16 function, const QList<quint16> &params, const QByteArray &tail = {});
    void deleteObject(int index);
    void select(int index) { record(0x012D, {quint16(index)}); }
    static QList<quint16> color(const QColor &c)
    {
        const quint32 ref = quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
        return {quint16(ref & 0xFFFF), quint16(ref >> 16)};
    }
    void usePen(const QColor &c, double width);
    void useBrush(const QColor &fill);

    QSizeF m_size;
    QByteArray m_records;
    quint32 m_maxRecord = 0;
    std::vector<bool> m_objects;
    int m_maxObjects = 0;
    int m_font = -1, m_pen = -1, m_brush = -1;
    FontSpec m_fontSpec;
    QColor m_textColor;
    int m_textAlign = -1;
};

void put16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void put32(QByteArray &b, quint32 v)
{
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}

void WmfPage::record(quint16 function, const QList<quint16> &params, const QByteArray &tail)
{
    QByteArray padded = tail;
    if (padded.size() % 2)
        padded.append('\0');
    const quint32 words = 3 + quint32(params.size()) + quint32(padded.size() / 2);
    m_maxRecord = std::max(m_maxRecord, words);
    put32(m_records, words);
    put16(m_records, function);
    for (quint16 p : params)
        put16(m_records, p);
    m_records.append(padded);
}

int WmfPage::createObject(quint16 function, const QList<quint16> &params, const QByteArray &tail)
{
    // Playback puts a new object into the lowest free slot of its table.
    int index = 0;
    while (index < int(m_objects.size()) && m_objects[size_t(index)])
        ++index;
    if (index == int(m_objects.size()))
        m_objects.push_back(true);
    else
        m_objects[size_t(index)] = true;
    m_maxObjects = std::max(m_maxObjects, int(m_objects.size()));
    record(function, params, tail);
    return index;
}

void WmfPage::deleteObject(int index)
{
    if (index < 0)
        return;
    record(0x01F0, {quint16(index)});
    m_objects[size_t(index)] = false;
}

void WmfPage::setup()
{
    record(0x0103, {8});                                          // SETMAPMODE anisotropic
    record(0x020B, {0, 0});                                       // SETWINDOWORG y, x
    record(0x020C, {quint16(tw(m_size.height())), quint16(tw(m_size.width()))}); // SETWINDOWEXT
    record(0x0102, {1});                                          // SETBKMODE transparent
}

void WmfPage::usePen(const QColor &c, double width)
{
    const int old = m_pen;
    QList<quint16> p{0, quint16(std::max<qint16>(1, tw(width))), 0};
    p += color(c);
    m_pen = createObject(0x02FA, p);                              // CREATEPENINDIRECT
    select(m_pen);
    deleteObject(old);
}

void WmfPage::useBrush(const QColor &fill)
{
    const int old = m_brush;
    QList<quint16> p{quint16(fill.isValid() ? 0 : 1)};            // BS_SOLID or BS_NULL
    p += color(fill.isValid() ? fill : QColor(Qt::white));
    p << 0;
    m_brush = createObject(0x02FC, p);                            // CREATEBRUSHINDIRECT
    select(m_brush);
    deleteObject(old);
}

void WmfPage::text(const PageItem &item)
{
    if (item.text.isEmpty())
        return;
    if (m_font < 0 || !(item.font == m_fontSpec)) {
        const int old = m_font;
        QByteArray face = toCodePage(item.font.family, 1250).left(31);
        face.append(QByteArray(32 - face.size(), '\0'));
        QList<quint16> p{quint16(qint16(-tw(item.font.size))), 0, 0, 0, quint16(item.font.bold ? 700 : 400)};
        p << quint16(item.font.italic ? 1 : 0);                   // italic, underline
        p << quint16(238 << 8);                                   // strike-out 0, charset east European
        p << 0;                                                   // precisions
        p << 0;                                                   // quality, pitch and family
        m_font = createObject(0x02FB, p, face);                   // CREATEFONTINDIRECT
        select(m_font);
        deleteObject(old);
        m_fontSpec = item.font;
    }
    if (m_textColor != item.color) {
        record(0x0209, color(item.color));                        // SETTEXTCOLOR
        m_textColor = item.color;
    }
    int align = 0;                                                // TA_TOP | TA_LEFT
    double x = item.rect.left();
    if (item.align & Qt::AlignRight) {
        align = 2;
        x = item.rect.right();
    } else if (item.align & Qt::AlignHCenter) {
        align = 6;
        x = item.rect.center().x();
    }
    if (align != m_textAlign) {
        record(0x012E, {quint16(align), 0});                      // SETTEXTALIGN
        m_textAlign = align;
    }
    const QByteArray bytes = toCodePage(item.text, 1250);
    QByteArray tail = bytes;
    if (tail.size() % 2)
        tail.append('\0');
    const double top = item.rect.center().y() - item.font.size * 0.6;
    QByteArray params;
    put16(params, quint16(bytes.size()));
    params.append(tail);
    put16(params, quint16(tw(top)));
    put16(params, quint16(tw(x)));
    record(0x0521, {}, params);                                   // TEXTOUT
}

void WmfPage::line(const PageItem &item)
{
    usePen(item.color, item.penWidth);
    record(0x0214, {quint16(tw(item.rect.top())), quint16(tw(item.rect.left()))});     // MOVETO y, x
    record(0x0213, {quint16(tw(item.rect.bottom())), quint16(tw(item.rect.right()))}); // LINETO y, x
}

void WmfPage::rect(const PageItem &item)
{
    if (item.penWidth > 0)
        usePen(item.color, item.penWidth);
    else {
        const int old = m_pen;
        m_pen = createObject(0x02FA, QList<quint16>{5, 0, 0, 0, 0}); // PS_NULL
        select(m_pen);
        deleteObject(old);
    }
    useBrush(item.fill);
    const QRectF r = item.rect.normalized();
    record(0x041B, {quint16(tw(r.bottom())), quint16(tw(r.right())), quint16(tw(r.top())), quint16(tw(r.left()))});
}

QByteArray WmfPage::bytes() const
{
    QByteArray out;
    // Placeable header: key, handle, bounding box, units per inch, reserved, checksum.
    QByteArray head;
    put32(head, 0x9AC6CDD7);
    put16(head, 0);
    put16(head, 0);
    put16(head, 0);
    put16(head, quint16(tw(m_size.width())));
    put16(head, quint16(tw(m_size.height())));
    put16(head, 72 * kTwips);
    put32(head, 0);
    quint16 sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= quint16(quint8(head[i]) | quint8(head[i + 1]) << 8);
    put16(head, sum);
    out += head;
    // The metafile header: memory metafile, 9 words, version 3.
    put16(out, 1);
    put16(out, 9);
    put16(out, 0x0300);
    put32(out, quint32(9 + m_records.size() / 2));
    put16(out, quint16(m_maxObjects));
    put32(out, m_maxRecord);
    put16(out, 0);
    out += m_records;
    return out;
}

class WmfSink final : public PageSink
{
public:
    explicit WmfSink(const QString &path) : m_path(path) {}
    Result<void> begin(const DocumentInfo &) override { return {}; }
    Result<void> page(const Page &page) override
    {
        WmfPage wmf(page.size);
        wmf.setup();
        for (const PageItem &item : page.items) {
            switch (item.kind) {
            case PageItem::Kind::Text: wmf.text(item); break;
            case PageItem::Kind::Line: wmf.line(item); break;
            case PageItem::Kind::Rect: wmf.rect(item); break;
            case PageItem::Kind::Image: break; // pictures stay in the other outputs
            }
        }
        wmf.eof();
        QFile file(wmfPagePath(m_path, page.number));
        if (auto r = openOutput(file, kOp); !r)
            return r;
        file.write(wmf.bytes());
        ++m_pages;
        return closeOutput(file, kOp);
    }
    Result<void> end() override
    {
        if (m_pages == 0)
            return page(Page{});
        return {};
    }

private:
    QString m_path;
    int m_pages = 0;
};

} // namespace

QString wmfPagePath(const QString &path, int page)
{
    if (page <= 1)
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    QString base = path;
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    return base + QStringLiteral("_%1").arg(page) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

std::unique_ptr<PageSink> makeWmfSink(const QString &path)
{
    return std::make_unique<WmfSink>(path);
}

} // namespace zpv::report
