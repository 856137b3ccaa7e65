#include "gui/editpicture.h"

#include "gui/controlsupport.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/gui/posted.h"
#include "platform/moneyround.h"
#include "platform/value.h"

#include <cmath>

namespace zpv::gui {

namespace {
const QString digitChars = QStringLiteral("0123456789");

int countDigits(QStringView s)
{
    int n = 0;
    for (QChar c : s)
        n += digitChars.contains(c) ? 1 : 0;
    return n;
}
} // namespace

NumberPictureDigits numberPictureDigits(const QString &picture)
{
    const int point = picture.indexOf(u'.');
    if (point < 0)
        return {int(picture.size()), 0};
    return {countDigits(QStringView(picture).left(point)), countDigits(QStringView(picture).mid(point + 1))};
}

QString formatNumberPicture(double value, const QString &picture)
{
    const NumberPictureDigits d = numberPictureDigits(picture);
    const int point = picture.indexOf(u'.');
    const QString plain = plainNumber(value, d.dec);
    const bool negative = plain.startsWith(u'-');
    const QString digits = negative ? plain.mid(1) : plain;
    const int dot = digits.indexOf(u'.');
    const QString intDigits = dot < 0 ? digits : digits.left(dot);
    const QString fracDigits = dot < 0 ? QString() : digits.mid(dot + 1);

    const int intEnd = point < 0 ? int(picture.size()) : point;
    QString out(picture.size(), u' ');
    int left = int(intDigits.size());
    bool minusPending = negative;
    for (int i = intEnd - 1; i >= 0; --i) {
        const QChar pc = picture[i];
        if (pc == u'9' && left > 0) {
            out[i] = intDigits[--left];
        } else if (pc == u',' && left > 0) {
            out[i] = u',';
        } else if (pc != u'9' && pc != u',') {
            out[i] = pc;
        } else if (minusPending) {
            out[i] = u'-';
            minusPending = false;
        }
    }
    if (left > 0 || minusPending)
        return plain;
    if (point >= 0) {
        out[point] = u'.';
        int f = 0;
        for (int i = point + 1; i < picture.size(); ++i)
            out[i] = picture[i] == u'9' && f < fracDigits.size() ? fracDigits[f++] : picture[i];
    }
    return out;
}

QString plainNumber(double value, int dec)
{
    const double r = roundMoney(value, dec);
    return QString::number(r == 0 ? 0.0 : r, 'f', dec);
}

double leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    bool point = false;
    int digits = 0;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit())
            ++digits;
        else if (t[i] == u'.' && !point)
            point = true;
        else
            break;
    }
    return digits ? t.left(i).toDouble() : 0.0;
}

int filterNumberKey(int keyCode, const QString &text, int start, int end)
{
    if (start > end)
        std::swap(start, end);
    if (keyCode <= 31 || keyCode == key::Delete)
        return keyCode;
    // Above the characters (65536 on) are the other keys: arrows, Home, End, function keys.
    if (keyCode >= 65536)
        return keyCode;
    const QChar c(keyCode);
    if (c.isDigit())
        return keyCode;
    if (c == u'-') {
        if (end - start == text.size())
            return keyCode;
        if (start != end)
            return -1;
        if (start == 1 && !text.contains(u'-'))
            return keyCode;
        if (text.contains(u'-') || text.size() > 1)
            return -1;
        return keyCode;
    }
    if (c == u'.' || c == u',')
        return text.contains(u'.') ? -1 : int(u'.');
    return -1;
}

int filterTextKey(int keyCode, const QString &picture)
{
    if (!picture.contains(u'@') || keyCode < 31 || keyCode >= 65536)
        return keyCode;
    const QChar c(keyCode);
    if (picture.contains(u'N') && !c.isDigit())
        return -1;
    if (picture.contains(u'A') && c.isDigit())
        return -1;
    if (picture.contains(u'!'))
        return QString(c).toUpper().at(0).unicode();
    return keyCode;
}

QString formatTextPicture(const QString &text, const QString &picture)
{
    return picture.contains(u'@') && picture.contains(u'!') ? text.toUpper() : text;
}

} // namespace zpv::gui
