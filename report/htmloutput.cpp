#include "report/fileoutput_p.h"
#include "report/outputs.h"

#include <QXmlStreamWriter>

namespace zpv::report {

namespace {

const QString kOpPaged = QStringLiteral("SaveToHtml");
const QString kOpSingle = QStringLiteral("SaveToHtmlSingle");

QString pt(double v) { return num(v) + QStringLiteral("pt"); }

// Written as XHTML, so any XML reader takes it as well as a browser.
class HtmlSink final : public PageSink
{
public:
    HtmlSink(const QString &path, bool single) : m_file(path), m_single(single) {}

    Result<void> begin(const DocumentInfo &info) override
    {
        if (auto r = openOutput(m_file, op()); !r)
            return r;
        m_info = info;
        m_xml.setDevice(&m_file);
        m_xml.setAutoFormatting(false);
        m_xml.writeStartDocument();
        m_xml.writeDTD(QStringLiteral("<!DOCTYPE html>"));
        m_xml.writeStartElement(QStringLiteral("html"));
        m_xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/1999/xhtml"));
        m_xml.writeStartElement(QStringLiteral("head"));
        m_xml.writeEmptyElement(QStringLiteral("meta"));
        m_xml.writeAttribute(QStringLiteral("charset"), QStringLiteral("utf-8"));
        m_xml.writeTextElement(QStringLiteral("title"), info.title);
        m_xml.writeTextElement(QStringLiteral("style"),
                               m_single ? QStringLiteral("table{border-collapse:collapse}td{padding:1pt 4pt;"
                                                         "white-space:nowrap}td.n{text-align:right}")
                                        : QStringLiteral("div.page{position:relative;background:#fff;"
                                                         "margin:0 auto 12pt auto;border:1px solid #c0c0c0;"
                                                         "page-break-after:always}div.page>*{position:absolute}"
                                                         "span{white-space:pre;overflow:visible}"));
        m_xml.writeEndElement();
        m_xml.writeStartElement(QStringLiteral("body"));
        if (m_single)
            m_xml.writeStartElement(QStringLiteral("table"));
        return {};
    }

    Result<void> page(const Page &page) override
    {
        if (m_single)
            writeRows(page);
        else
            writePage(page);
        return {};
    }

    Result<void> end() override
    {
        if (m_single)
            m_xml.writeEndElement();
        m_xml.writeEndElement(); // body
        m_xml.writeEndElement(); // html
        m_xml.writeEndDocument();
        return closeOutput(m_file, op());
    }

private:
    const QString &op() const { return m_single ? kOpSingle : kOpPaged; }

    void writeRows(const Page &page)
    {
        for (const auto &row : textRows(page)) {
            m_xml.writeStartElement(QStringLiteral("tr"));
            for (const GridCell &cell : gridCells(row, m_info.columnStops)) {
                m_xml.writeStartElement(QStringLiteral("td"));
                if (cell.item && cell.item->isNumber)
                    m_xml.writeAttribute(QStringLiteral("class"), QStringLiteral("n"));
                m_xml.writeCharacters(cell.text);
                m_xml.writeEndElement();
            }
            m_xml.writeEndElement();
        }
    }

    void writePage(const Page &page)
    {
        m_xml.writeStartElement(QStringLiteral("div"));
        m_xml.writeAttribute(QStringLiteral("class"), QStringLiteral("page"));
        m_xml.writeAttribute(QStringLiteral("id"), QStringLiteral("page%1").arg(page.number));
        m_xml.writeAttribute(QStringLiteral("style"), QStringLiteral("width:%1;height:%2")
                                                          .arg(pt(page.size.width()), pt(page.size.height())));
        for (const PageItem &item : page.items) {
            const QRectF &r = item.rect;
            switch (item.kind) {
            case PageItem::Kind::Text: {
                m_xml.writeStartElement(QStringLiteral("span"));
                QString align = QStringLiteral("left");
                if (item.align & Qt::AlignRight)
                    align = QStringLiteral("right");
                else if (item.align & Qt::AlignHCenter)
                    align = QStringLiteral("center");
                m_xml.writeAttribute(QStringLiteral("style"),
                                     QStringLiteral("left:%1;top:%2;width:%3;height:%4;line-height:%4;"
                                                    "text-align:%5;font-family:'%6';font-size:%7%8%9")
                                         .arg(pt(r.left()), pt(r.top()), pt(r.width()), pt(r.height()), align,
                                              item.font.family, pt(item.font.size),
                                              item.font.bold ? QStringLiteral(";font-weight:bold") : QString(),
                                              item.font.italic ? QStringLiteral(";font-style:italic") : QString()));
                m_xml.writeCharacters(item.text);
                m_xml.writeEndElement();
                break;
            }
            case PageItem::Kind::Line: {
                // A line is a thin box: horizontal and vertical lines are what reports draw.
                const QRectF box = QRectF(r.topLeft(), r.bottomRight()).normalized();
                m_xml.writeEmptyElement(QStringLiteral("div"));
                m_xml.writeAttribute(QStringLiteral("style"),
                                     QStringLiteral("left:%1;top:%2;width:%3;height:%4;background:%5")
                                         .arg(pt(box.left()), pt(box.top()), pt(std::max(box.width(), item.penWidth)),
                                              pt(std::max(box.height(), item.penWidth)), cssColor(item.color)));
                break;
            }
            case PageItem::Kind::Rect:
                m_xml.writeEmptyElement(QStringLiteral("div"));
                m_xml.writeAttribute(QStringLiteral("style"),
                                     QStringLiteral("left:%1;top:%2;width:%3;height:%4;box-sizing:border-box;"
                                                    "border:%5 solid %6;background:%7")
                                         .arg(pt(r.left()), pt(r.top()), pt(r.width()), pt(r.height()),
                                              pt(item.penWidth), cssColor(item.color),
                                              item.fill.isValid() ? cssColor(item.fill) : QStringLiteral("transparent")));
                break;
            case PageItem::Kind::Image:
                m_xml.writeEmptyElement(QStringLiteral("img"));
                m_xml.writeAttribute(QStringLiteral("style"), QStringLiteral("left:%1;top:%2;width:%3;height:%4")
                                                                  .arg(pt(r.left()), pt(r.top()), pt(r.width()), pt(r.height())));
                m_xml.writeAttribute(QStringLiteral("alt"), QString());
                m_xml.writeAttribute(QStringLiteral("src"), imageData(item.image));
                break;
            }
        }
        m_xml.writeEndElement();
    }

    QFile m_file;
    bool m_single;
    DocumentInfo m_info;
    QXmlStreamWriter m_xml;
};

} // namespace

std::unique_ptr<PageSink> makeHtmlSink(const QString &path, bool single)
{
    return std::make_unique<HtmlSink>(path, single);
}

} // namespace zpv::report
