#include "report/fileoutput_p.h"
#include "report/outputs.h"

#include <QXmlStreamWriter>

namespace zpv::report {

namespace {

const QString kOp = QStringLiteral("SaveToSvg");
// Written first and replaced at the end, when the height of all pages is known.
const QByteArray kHeightMark = "0000000000";

class SvgSink final : public PageSink
{
public:
    explicit SvgSink(const QString &path) : m_file(path) {}

    Result<void> begin(const DocumentInfo &info) override
    {
        if (auto r = openOutput(m_file, kOp); !r)
            return r;
        m_width = info.pageSize.width();
        m_xml.setDevice(&m_file);
        m_xml.writeStartDocument();
        m_xml.writeStartElement(QStringLiteral("svg"));
        m_xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
        m_xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
        m_xml.writeAttribute(QStringLiteral("width"), num(m_width) + QStringLiteral("pt"));
        m_xml.writeAttribute(QStringLiteral("height"), QString::fromLatin1(kHeightMark) + QStringLiteral("pt"));
        m_xml.writeAttribute(QStringLiteral("viewBox"),
                             QStringLiteral("0 0 ") + num(m_width) + QLatin1Char(' ') + QString::fromLatin1(kHeightMark));
        m_xml.writeTextElement(QStringLiteral("title"), info.title);
        return {};
    }

    Result<void> page(const Page &page) override
    {
        m_xml.writeStartElement(QStringLiteral("g"));
        m_xml.writeAttribute(QStringLiteral("id"), QStringLiteral("page%1").arg(page.number));
        m_xml.writeAttribute(QStringLiteral("transform"), QStringLiteral("translate(0,%1)").arg(num(m_top)));
        m_xml.writeEmptyElement(QStringLiteral("rect"));
        m_xml.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
        m_xml.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
        m_xml.writeAttribute(QStringLiteral("width"), num(page.size.width()));
        m_xml.writeAttribute(QStringLiteral("height"), num(page.size.height()));
        m_xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("white"));
        m_xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#c0c0c0"));
        for (const PageItem &item : page.items)
            writeItem(item);
        m_xml.writeEndElement();
        m_top += page.size.height() + 10;
        return {};
    }

    Result<void> end() override
    {
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
        // The height mark lies in the first lines: overwrite it in place, same width.
        const QByteArray height = QByteArray::number(qMax(0, int(std::ceil(m_top)))).rightJustified(kHeightMark.size(), '0');
        m_file.flush();
        m_file.close();
        if (!m_file.open(QIODevice::ReadWrite))
            return reportError(kOp, m_file.errorString());
        const QByteArray head = m_file.read(2048);
        for (qsizetype at = head.indexOf(kHeightMark); at >= 0; at = head.indexOf(kHeightMark, at + 1)) {
            m_file.seek(at);
            m_file.write(height);
        }
        return closeOutput(m_file, kOp);
    }

private:
    void writeItem(const PageItem &item)
    {
        switch (item.kind) {
        case PageItem::Kind::Text: {
            if (item.text.isEmpty())
                return;
            m_xml.writeStartElement(QStringLiteral("text"));
            double x = item.rect.left();
            QString anchor = QStringLiteral("start");
            if (item.align & Qt::AlignRight) {
                x = item.rect.right();
                anchor = QStringLiteral("end");
            } else if (item.align & Qt::AlignHCenter) {
                x = item.rect.center().x();
                anchor = QStringLiteral("middle");
            }
            m_xml.writeAttribute(QStringLiteral("x"), num(x));
            m_xml.writeAttribute(QStringLiteral("y"), num(item.rect.center().y() + item.font.size * 0.35));
            m_xml.writeAttribute(QStringLiteral("font-family"), item.font.family);
            m_xml.writeAttribute(QStringLiteral("font-size"), num(item.font.size));
            if (item.font.bold)
                m_xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
            if (item.font.italic)
                m_xml.writeAttribute(QStringLiteral("font-style"), QStringLiteral("italic"));
            m_xml.writeAttribute(QStringLiteral("text-anchor"), anchor);
            m_xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            m_xml.writeCharacters(item.text);
            m_xml.writeEndElement();
            break;
        }
        case PageItem::Kind::Line:
            m_xml.writeEmptyElement(QStringLiteral("line"));
            m_xml.writeAttribute(QStringLiteral("x1"), num(item.rect.left()));
            m_xml.writeAttribute(QStringLiteral("y1"), num(item.rect.top()));
            m_xml.writeAttribute(QStringLiteral("x2"), num(item.rect.right()));
            m_xml.writeAttribute(QStringLiteral("y2"), num(item.rect.bottom()));
            m_xml.writeAttribute(QStringLiteral("stroke"), cssColor(item.color));
            m_xml.writeAttribute(QStringLiteral("stroke-width"), num(item.penWidth));
            break;
        case PageItem::Kind::Rect:
            m_xml.writeEmptyElement(QStringLiteral("rect"));
            m_xml.writeAttribute(QStringLiteral("x"), num(item.rect.left()));
            m_xml.writeAttribute(QStringLiteral("y"), num(item.rect.top()));
            m_xml.writeAttribute(QStringLiteral("width"), num(item.rect.width()));
            m_xml.writeAttribute(QStringLiteral("height"), num(item.rect.height()));
            m_xml.writeAttribute(QStringLiteral("fill"), item.fill.isValid() ? cssColor(item.fill) : QStringLiteral("none"));
            m_xml.writeAttribute(QStringLiteral("stroke"), item.penWidth > 0 ? cssColor(item.color) : QStringLiteral("none"));
            m_xml.writeAttribute(QStringLiteral("stroke-width"), num(item.penWidth));
            break;
        case PageItem::Kind::Image:
            m_xml.writeEmptyElement(QStringLiteral("image"));
            m_xml.writeAttribute(QStringLiteral("x"), num(item.rect.left()));
            m_xml.writeAttribute(QStringLiteral("y"), num(item.rect.top()));
            m_xml.writeAttribute(QStringLiteral("width"), num(item.rect.width()));
            m_xml.writeAttribute(QStringLiteral("height"), num(item.rect.height()));
            m_xml.writeAttribute(QStringLiteral("href"), imageData(item.image));
            break;
        }
    }

    QFile m_file;
    QXmlStreamWriter m_xml;
    double m_width = 0;
    double m_top = 0;
};

} // namespace

std::unique_ptr<PageSink> makeSvgSink(const QString &path)
{
    return std::make_unique<SvgSink>(path);
}

} // namespace zpv::report
