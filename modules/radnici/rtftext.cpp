#include "modules/radnici/rtftext.h"

#include "gui/arkon/codepage.h"

#include <QMap>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <vector>

namespace zpv::radnici {

namespace {

struct CharState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;
    int uc = 1;
    bool skip = false;
    bool fontTable = false;
    bool inTable = false;
    int font = -1;
    Qt::Alignment align = Qt::AlignLeft;
};

// Groups whose text is no part of the document.
bool skippedDestination(QStringView word)
{
    static const QStringList words = {
        u"fonttbl"_qs, u"colortbl"_qs, u"stylesheet"_qs, u"info"_qs, u"pict"_qs, u"header"_qs,
        u"headerl"_qs, u"headerr"_qs, u"headerf"_qs, u"footer"_qs, u"footerl"_qs, u"footerr"_qs,
        u"footerf"_qs, u"footnote"_qs, u"object"_qs, u"listtable"_qs, u"listoverridetable"_qs,
        u"rsidtbl"_qs, u"generator"_qs, u"themedata"_qs, u"colorschememapping"_qs,
        u"latentstyles"_qs, u"datastore"_qs, u"xmlnstbl"_qs, u"filetbl"_qs, u"revtbl"_qs};
    return words.contains(word.toString());
}

class Reader
{
public:
    Reader(const QString &rtf, QTextDocument *doc)
        : m_rtf(rtf), m_cursor(doc), m_codePage(rtfCodePage(rtf))
    {}

    QMap<int, QString> fonts() const { return m_fonts; }

    void run()
    {
        std::vector<CharState> stack;
        qsizetype i = 0;
        const qsizetype n = m_rtf.size();
        int fallback = 0; // characters still to pass over after a \u
        while (i < n) {
            const QChar c = m_rtf[i];
            if (c == u'{') {
                flush();
                stack.push_back(m_state);
                ++i;
                continue;
            }
            if (c == u'}') {
                flush();
                if (!stack.empty()) {
                    m_state = stack.back();
                    stack.pop_back();
                }
                fallback = 0;
                ++i;
                continue;
            }
            if (c == u'\r' || c == u'\n') {
                ++i;
                continue;
            }
            if (c != u'\\') {
                if (fallback > 0)
                    --fallback;
                else
                    text(c);
                ++i;
                continue;
            }
            // A control symbol or word.
            if (i + 1 >= n)
                break;
            const QChar s = m_rtf[i + 1];
            if (!s.isLetter()) {
                i += 2;
                if (s == u'\'') {
                    const uint byte = m_rtf.mid(i, 2).toUInt(nullptr, 16);
                    i += 2;
                    const QString decoded = fromCodePage(QByteArray(1, char(byte)), m_codePage);
                    if (fallback > 0)
                        --fallback;
                    else if (!decoded.isEmpty())
                        text(decoded.front());
                } else if (s == u'*') {
                    m_state.skip = true;
                } else if (s == u'\\' || s == u'{' || s == u'}') {
                    if (fallback > 0)
                        --fallback;
                    else
                        text(s);
                } else if (s == u'~') {
                    text(QChar(0xa0));
                } else if (s == u'_') {
                    text(QChar(0x2011));
                } else if (s == u'\r' || s == u'\n') {
                    paragraph();
                }
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && m_rtf[j].isLetter() && m_rtf[j].unicode() < 0x80)
                ++j;
            const QString word = m_rtf.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < n && m_rtf[k] == u'-')
                ++k;
            while (k < n && m_rtf[k].isDigit())
                ++k;
            const bool hasNumber = k > j && !(k == j + 1 && m_rtf[j] == u'-');
            const int number = hasNumber ? m_rtf.mid(j, k - j).toInt() : 0;
            if (!hasNumber)
                k = j;
            if (k < n && m_rtf[k] == u' ')
                ++k;
            i = k;
            if (word == u"u") {
                if (!m_state.skip)
                    text(QChar(char16_t(number < 0 ? number + 65536 : number)));
                fallback = m_state.uc;
                continue;
            }
            fallback = 0;
            control(word, hasNumber, number);
        }
        flush();
    }

private:
    void control(const QString &word, bool hasNumber, int number)
    {
        if (word == u"fonttbl") {
            flush();
            m_state.fontTable = true;
            return;
        }
        if (m_state.fontTable) {
            // Inside the font table only the numbers and the names count.
            if (word == u"f") {
                m_fontNo = number;
                m_fontName.clear();
            } else if (skippedDestination(word)) {
                m_state.skip = true;
            }
            return;
        }
        if (skippedDestination(word)) {
            flush();
            m_state.skip = true;
            return;
        }
        const bool on = !hasNumber || number != 0;
        if (word == u"par") {
            paragraph();
        } else if (word == u"row") {
            endRow();
        } else if (word == u"cell") {
            endCell();
        } else if (word == u"trowd") {
            m_cellX.clear();
        } else if (word == u"cellx") {
            m_cellX.push_back(number);
        } else if (word == u"intbl") {
            m_state.inTable = true;
        } else if (word == u"f") {
            setChar([&] { m_state.font = number; });
        } else if (word == u"deff") {
            m_defaultFont = number;
        } else if (word == u"line") {
            text(QChar::LineSeparator);
        } else if (word == u"tab") {
            text(u'\t');
        } else if (word == u"b") {
            setChar([&] { m_state.bold = on; });
        } else if (word == u"i") {
            setChar([&] { m_state.italic = on; });
        } else if (word == u"ul") {
            setChar([&] { m_state.underline = on; });
        } else if (word == u"ulnone") {
            setChar([&] { m_state.underline = false; });
        } else if (word == u"fs") {
            setChar([&] { m_state.halfPoints = hasNumber && number > 0 ? number : 24; });
        } else if (word == u"plain") {
            setChar([&] {
                m_state.bold = m_state.italic = m_state.underline = false;
                m_state.halfPoints = 24;
            });
        } else if (word == u"pard") {
            m_state.align = Qt::AlignLeft;
            m_state.inTable = false;
        } else if (word == u"ql") {
            m_state.align = Qt::AlignLeft;
        } else if (word == u"qc") {
            m_state.align = Qt::AlignHCenter;
        } else if (word == u"qr") {
            m_state.align = Qt::AlignRight;
        } else if (word == u"qj") {
            m_state.align = Qt::AlignJustify;
        } else if (word == u"uc") {
            m_state.uc = number;
        } else if (word == u"emdash") {
            text(QChar(0x2014));
        } else if (word == u"endash") {
            text(QChar(0x2013));
        } else if (word == u"bullet") {
            text(QChar(0x2022));
        } else if (word == u"lquote") {
            text(QChar(0x2018));
        } else if (word == u"rquote") {
            text(QChar(0x2019));
        } else if (word == u"ldblquote") {
            text(QChar(0x201c));
        } else if (word == u"rdblquote") {
            text(QChar(0x201d));
        }
    }

    template<typename F>
    void setChar(F change)
    {
        flush();
        change();
    }

    void text(QChar c)
    {
        if (m_state.skip)
            return;
        if (m_state.fontTable) {
            if (c == u';') {
                m_fonts.insert(m_fontNo, m_fontName.trimmed());
                m_fontName.clear();
            } else {
                m_fontName += c;
            }
            return;
        }
        m_pending += c;
    }

    // Puts the cursor where the next text goes: into the table's current cell for a paragraph
    // of a table (a new table, or a new row after the last one ended), after the table for
    // any other.
    void place()
    {
        if (m_state.inTable) {
            const int columns = std::max<int>(1, int(m_cellX.size()));
            if (!m_table) {
                m_blockStarted = false;
                QTextTableFormat tf;
                tf.setBorder(1);
                tf.setCellPadding(2);
                tf.setCellSpacing(0);
                QList<QTextLength> widths;
                int left = 0;
                for (const int x : m_cellX) {
                    widths << QTextLength(QTextLength::FixedLength, (x - left) / 20.0);
                    left = x;
                }
                tf.setColumnWidthConstraints(widths);
                m_table = m_cursor.insertTable(1, columns, tf);
                m_row = 0;
                m_column = 0;
                m_rowEnded = false;
            } else if (m_rowEnded) {
                m_table->appendRows(1);
                ++m_row;
                m_column = 0;
                m_rowEnded = false;
                m_cursor = m_table->cellAt(m_row, 0).firstCursorPosition();
                m_blockStarted = false;
            }
            if (m_column >= m_table->columns())
                m_table->appendColumns(m_column - m_table->columns() + 1);
        } else if (m_table) {
            m_cursor = m_table->lastCursorPosition();
            m_cursor.movePosition(QTextCursor::NextBlock);
            m_table = nullptr;
            m_blockStarted = false;
        }
    }

    void endCell()
    {
        if (m_state.skip)
            return;
        m_state.inTable = true;
        flush();
        place();
        ++m_column;
        if (m_column >= m_table->columns())
            return; // the row's end, or more cells than the row defined (added when they come)
        m_cursor = m_table->cellAt(m_row, m_column).firstCursorPosition();
        m_blockStarted = false;
    }

    void endRow()
    {
        if (m_state.skip)
            return;
        flush();
        if (m_table)
            m_rowEnded = true;
    }

    void startBlock()
    {
        if (m_blockStarted)
            return;
        QTextBlockFormat f = m_cursor.blockFormat();
        f.setAlignment(m_state.align);
        m_cursor.setBlockFormat(f);
        m_blockStarted = true;
    }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        place();
        if (m_table && m_column >= m_table->columns())
            m_table->appendColumns(1);
        if (m_table && m_cursor.currentTable() != m_table)
            m_cursor = m_table->cellAt(m_row, m_column).firstCursorPosition();
        startBlock();
        QTextCharFormat f;
        const int font = m_state.font >= 0 ? m_state.font : m_defaultFont;
        if (m_fonts.contains(font))
            f.setFontFamilies({m_fonts.value(font)});
        f.setFontWeight(m_state.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(m_state.italic);
        f.setFontUnderline(m_state.underline);
        f.setFontPointSize(m_state.halfPoints / 2.0);
        m_cursor.insertText(m_pending, f);
        m_pending.clear();
    }

    void paragraph()
    {
        if (m_state.skip || m_state.fontTable)
            return;
        flush();
        place();
        startBlock();
        m_cursor.insertBlock();
        m_blockStarted = false;
    }

    const QString &m_rtf;
    QTextCursor m_cursor;
    int m_codePage;
    CharState m_state;
    QString m_pending;
    bool m_blockStarted = false;
    QMap<int, QString> m_fonts;
    int m_fontNo = 0;
    QString m_fontName;
    int m_defaultFont = 0;
    std::vector<int> m_cellX;
    QTextTable *m_table = nullptr;
    int m_row = 0;
    int m_column = 0;
    bool m_rowEnded = false;
};

QString alignmentWord(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return u"\\qc"_qs;
    if (a & Qt::AlignRight)
        return u"\\qr"_qs;
    if (a & Qt::AlignJustify)
        return u"\\qj"_qs;
    return u"\\ql"_qs;
}

} // namespace

int rtfCodePage(const QString &rtf)
{
    static const QRegularExpression cp(u"\\\\ansicpg(\\d+)"_qs);
    const QRegularExpressionMatch m = cp.match(rtf);
    return m.hasMatch() ? m.captured(1).toInt() : 1252;
}

void readRtf(const QString &rtf, QTextDocument *document)
{
    document->clear();
    Reader(rtf, document).run();
}

namespace {

int fontCharset(int codePage)
{
    switch (codePage) {
    case 1250:
        return 238;
    case 1251:
        return 204;
    case 1253:
        return 161;
    case 1254:
        return 162;
    default:
        return 0;
    }
}

class Writer
{
public:
    Writer(const QTextDocument *document, int codePage) : m_document(document), m_codePage(codePage)
    {
        family(document->defaultFont().family());
    }

    QString run()
    {
        QString body;
        writeFrame(m_document->rootFrame(), body);
        QString fonts;
        for (int i = 0; i < m_families.size(); ++i)
            fonts += QStringLiteral("{\\f%1\\fnil\\fcharset%2 %3;}")
                         .arg(i)
                         .arg(fontCharset(m_codePage))
                         .arg(rtfEscape(m_families.at(i), m_codePage));
        return QStringLiteral("{\\rtf1\\ansi\\ansicpg%1\\deff0{\\fonttbl%2}\r\n\\uc1").arg(m_codePage).arg(fonts)
               + body + u'}';
    }

private:
    int family(const QString &name)
    {
        const qsizetype at = m_families.indexOf(name);
        if (at >= 0)
            return int(at);
        m_families << name;
        return int(m_families.size()) - 1;
    }

    // The blocks and tables of a frame in their order; paragraphs between them end with \par.
    void writeFrame(const QTextFrame *frame, QString &out)
    {
        bool first = true;
        bool empty = false;
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame()) {
                if (auto *table = qobject_cast<QTextTable *>(child)) {
                    // The empty block a table is inserted at stays before it; it is no line.
                    if (!first && !empty)
                        out += u"\\par\r\n"_qs;
                    writeTable(table, out);
                    first = true;
                }
                continue;
            }
            const QTextBlock b = it.currentBlock();
            if (!first)
                out += u"\\par\r\n"_qs;
            out += u"\\pard"_qs + alignmentWord(b.blockFormat().alignment()) + u' ';
            writeRuns(b, out);
            first = false;
            empty = b.length() <= 1;
        }
    }

    void writeTable(const QTextTable *table, QString &out)
    {
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        QString row = u"\\trowd\\trgaph70"_qs;
        int x = 0;
        for (int c = 0; c < table->columns(); ++c) {
            const bool fixed = c < widths.size() && widths.at(c).type() == QTextLength::FixedLength;
            x += fixed ? qRound(widths.at(c).rawValue() * 20) : 9000 / table->columns();
            row += u"\\cellx"_qs + QString::number(x);
        }
        for (int r = 0; r < table->rows(); ++r) {
            out += row + u"\r\n"_qs;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                bool firstBlock = true;
                for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                    const QTextBlock b = it.currentBlock();
                    if (!b.isValid())
                        continue;
                    if (!firstBlock)
                        out += u"\\par "_qs;
                    out += u"\\pard\\intbl"_qs + alignmentWord(b.blockFormat().alignment()) + u' ';
                    writeRuns(b, out);
                    firstBlock = false;
                }
                if (firstBlock)
                    out += u"\\pard\\intbl "_qs;
                out += u"\\cell "_qs;
            }
            out += u"\\row\r\n"_qs;
        }
        out += u"\\pard "_qs;
    }

    void writeRuns(const QTextBlock &b, QString &out)
    {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            const double points = f.fontPointSize() > 0 ? f.fontPointSize() : 12.0;
            const QStringList families = f.fontFamilies().toStringList();
            const int font = family(families.isEmpty() || families.first().isEmpty()
                                        ? m_document->defaultFont().family()
                                        : families.first());
            QString run = rtfEscape(frag.text(), m_codePage);
            run.replace(QChar::LineSeparator, u"\\line "_qs);
            run.replace(u'\t', u"\\tab "_qs);
            out += u"{\\f"_qs + QString::number(font);
            if (f.fontWeight() >= QFont::Bold)
                out += u"\\b"_qs;
            if (f.fontItalic())
                out += u"\\i"_qs;
            if (f.fontUnderline())
                out += u"\\ul"_qs;
            out += u"\\fs"_qs + QString::number(qRound(points * 2)) + u' ' + run + u'}';
        }
    }

    const QTextDocument *m_document;
    int m_codePage;
    QStringList m_families;
};

} // namespace

QString writeRtf(const QTextDocument *document, int codePage)
{
    return Writer(document, codePage).run();
}

} // namespace zpv::radnici
