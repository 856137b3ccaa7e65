// Text functions of the run-time library.
#include "platform/colat852.h"
#include "platform/script/rtsupport.h"

#include <cmath>

using namespace zpv;
using namespace zpv::script::detail;

namespace {

QString trimLeft(const QString &s)
{
    int i = 0;
    while (i < s.size() && s[i] == u' ')
        ++i;
    return s.mid(i);
}

QString trimRight(const QString &s)
{
    int n = int(s.size());
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

qsizetype checkedLength(const char *function, const Args &args, double n)
{
    if (n > double(kMaxTextLength))
        failArgs(function, args, QStringLiteral("Tekst bi bio predugačak"));
    return n < 0 ? 0 : qsizetype(n);
}

// Pads a value's text to `width` with `fill`: side < 0 left, 0 both, > 0 right.
QString pad(const char *function, const Args &args, int side)
{
    const Value &v = args[0];
    const QString text = v.isNumber() || v.isDate() || v.isLogical() || v.isCharacter()
                             ? v.toDisplayString()
                             : (v.isNil() ? QString() : (failArgs(function, args), QString()));
    const qsizetype width = checkedLength(function, args, numberArg(function, args, 1));
    const QChar fill = args[2].isCharacter() && !args[2].text().isEmpty() ? args[2].text()[0]
                                                                           : QChar(u' ');
    if (text.size() >= width)
        return text.left(width);
    const qsizetype missing = width - text.size();
    if (side < 0)
        return QString(missing, fill) + text;
    if (side > 0)
        return text + QString(missing, fill);
    const qsizetype before = missing / 2;
    return QString(before, fill) + text + QString(missing - before, fill);
}

} // namespace

ZPV_FUNCTION(ALLTRIM)
{
    result = Value(trimLeft(trimRight(textArg("ALLTRIM", args, 0).text())));
}

ZPV_FUNCTION(LTRIM)
{
    result = Value(trimLeft(textArg("LTRIM", args, 0).text()));
}

ZPV_FUNCTION(RTRIM)
{
    result = Value(trimRight(textArg("RTRIM", args, 0).text()));
}

ZPV_FUNCTION(TRIM)
{
    result = Value(trimRight(textArg("TRIM", args, 0).text()));
}

ZPV_FUNCTION(SUBSTR)
{
    const QString s = textArg("SUBSTR", args, 0).text();
    double start = numberArg("SUBSTR", args, 1);
    // A negative start counts from the end; 0 is the first character.
    if (start < 0)
        start = std::max(1.0, double(s.size()) + start + 1);
    else if (start == 0)
        start = 1;
    const double count = numberArg("SUBSTR", args, 2, double(s.size()));
    if (start > double(s.size()) || count <= 0) {
        result = Value(QString());
        return;
    }
    result = Value(s.mid(qsizetype(start) - 1, qsizetype(std::min(count, double(s.size())))));
}

ZPV_FUNCTION(LEFT)
{
    const QString s = textArg("LEFT", args, 0).text();
    const double n = numberArg("LEFT", args, 1);
    result = Value(n <= 0 ? QString() : s.left(qsizetype(std::min(n, double(s.size())))));
}

ZPV_FUNCTION(RIGHT)
{
    const QString s = textArg("RIGHT", args, 0).text();
    const double n = numberArg("RIGHT", args, 1);
    result = Value(n <= 0 ? QString() : s.right(qsizetype(std::min(n, double(s.size())))));
}

ZPV_FUNCTION(UPPER)
{
    result = Value(textArg("UPPER", args, 0).text().toUpper());
}

ZPV_FUNCTION(LOWER)
{
    result = Value(textArg("LOWER", args, 0).text().toLower());
}

ZPV_FUNCTION(LEN)
{
    const Value &v = args[0];
    if (v.isBytes())
        result = Value(double(v.byteData().size()));
    else if (v.isText())
        result = Value(double(v.text().size()));
    else if (v.isArray())
        result = Value(v.size());
    else
        failArgs("LEN", args);
}

ZPV_FUNCTION(EMPTY)
{
    result = Value(args[0].isEmpty());
}

ZPV_FUNCTION(REPLICATE)
{
    const QString s = textArg("REPLICATE", args, 0).text();
    const double n = std::trunc(numberArg("REPLICATE", args, 1));
    if (n <= 0 || s.isEmpty()) {
        result = Value(QString());
        return;
    }
    checkedLength("REPLICATE", args, n * double(s.size()));
    result = Value(s.repeated(qsizetype(n)));
}

ZPV_FUNCTION(SPACE)
{
    result = Value(QString(checkedLength("SPACE", args, numberArg("SPACE", args, 0)), u' '));
}

ZPV_FUNCTION(PADL)
{
    result = Value(pad("PADL", args, -1));
}

ZPV_FUNCTION(PADR)
{
    result = Value(pad("PADR", args, 1));
}

ZPV_FUNCTION(PADC)
{
    result = Value(pad("PADC", args, 0));
}

// Position (from 1) of the first text in the second; 0 when absent or when the first is empty.
ZPV_FUNCTION(AT)
{
    const QString needle = textArg("AT", args, 0).text();
    const QString hay = textArg("AT", args, 1).text();
    result = Value(needle.isEmpty() ? 0.0 : double(hay.indexOf(needle) + 1));
}

// StrTran(text, search, replace, first occurrence to replace, how many).
ZPV_FUNCTION(STRTRAN)
{
    const QString s = textArg("STRTRAN", args, 0).text();
    const QString search = textArg("STRTRAN", args, 1).text();
    const QString replace = args[2].isNil() ? QString() : textArg("STRTRAN", args, 2).text();
    const double first = numberArg("STRTRAN", args, 3, 1);
    const double count = numberArg("STRTRAN", args, 4, -1);
    if (search.isEmpty()) {
        result = Value(s);
        return;
    }
    QString out;
    qsizetype from = 0;
    int seen = 0;
    int replaced = 0;
    for (;;) {
        const qsizetype at = s.indexOf(search, from);
        if (at < 0 || (count >= 0 && replaced >= count))
            break;
        ++seen;
        out += s.mid(from, at - from);
        if (seen >= first) {
            out += replace;
            ++replaced;
        } else {
            out += search;
        }
        from = at + search.size();
        if (out.size() > kMaxTextLength)
            failArgs("STRTRAN", args, QStringLiteral("Tekst bi bio predugačak"));
    }
    out += s.mid(from);
    result = Value(out);
}

// Characters by their code page 852 code, as the stored texts count them.
ZPV_FUNCTION(CHR)
{
    const double n = numberArg("CHR", args, 0);
    const int code = int(std::fmod(std::trunc(n), 256.0) + 256) % 256;
    result = Value(QString(QChar(code < 128 ? char16_t(code) : cp852ToUnicode(uchar(code)))));
}

ZPV_FUNCTION(ASC)
{
    const QString s = textArg("ASC", args, 0).text();
    if (s.isEmpty()) {
        result = Value(0);
        return;
    }
    const int code = cp852Code(s[0].unicode());
    result = Value(code >= 0 ? code : int(s[0].unicode()));
}
