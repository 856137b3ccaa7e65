#include "modules/radnici/rtftext.h"

#include "gui/arkon/codepage.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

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
        if (skippedDestination(word)) {
            flush();
            m_state.skip = true;
            return;
        }
        const bool on = !hasNumber || number != 0;
        if (word == u"par" || word == u"row") {
            paragraph();
        } else if (word == u"line") {
            text(QChar::LineSeparator);
        } else if (word == u"tab" || word == u"cell") {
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
        if (!m_state.skip)
            m_pending += c;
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
        startBlock();
        QTextCharFormat f;
        f.setFontWeight(m_state.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(m_state.italic);
        f.setFontUnderline(m_state.underline);
        f.setFontPointSize(m_state.halfPoints / 2.0);
        m_cursor.insertText(m_pending, f);
        m_pending.clear();
    }

    void paragraph()
    {
        if (m_state.skip)
            return;
        flush();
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

QString writeRtf(const QTextDocument *document, int codePage)
{
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg%1\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 %2;}}"
                                 "\r\n\\uc1")
                      .arg(codePage)
                      .arg(rtfEscape(document->defaultFont().family(), codePage));
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        out += u"\\pard"_qs + alignmentWord(b.blockFormat().alignment()) + u"\\f0 "_qs;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            const QTextCharFormat f = frag.charFormat();
            const double points = f.fontPointSize() > 0 ? f.fontPointSize() : 12.0;
            QString run = rtfEscape(frag.text(), codePage);
            run.replace(QChar::LineSeparator, u"\\line "_qs);
            run.replace(u'\t', u"\\tab "_qs);
            out += u'{';
            if (f.fontWeight() >= QFont::Bold)
                out += u"\\b"_qs;
            if (f.fontItalic())
                out += u"\\i"_qs;
            if (f.fontUnderline())
                out += u"\\ul"_qs;
            out += u"\\fs"_qs + QString::number(qRound(points * 2)) + u' ' + run + u'}';
        }
        if (b.next().isValid())
            out += u"\\par\r\n"_qs;
    }
    out += u"}"_qs;
    return out;
}

} // namespace zpv::radnici
