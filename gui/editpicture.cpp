#include "gui/editpicture.h"

#include "platform/gui/keys.h"
#include "platform/moneyround.h"
#include "platform/picture.h"
#include "platform/value.h"

#include <QToolTip>
#include <QWidget>

namespace zpv::gui {

QString formatNumberPicture(double value, const QString &picture)
{
    QString shown = transformValue(Value(value), picture);
    // The shared pictures show a number that does not fit as asterisks, which read back as 0.
    if (!shown.isEmpty() && shown.count(u'*') == shown.size())
        return plainNumber(value, numberPicturePlaces(picture).decimals);
    return shown;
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

QString formatTextPicture(const QString &text, const QString &picture)
{
    const Picture pic = Picture::parse(picture);
    return transformValue(Value(text), pic.functions().isEmpty() ? QString() : u'@' + pic.functions());
}

QString numbersOnlyText(QChar typed)
{
    return QStringLiteral("U polje se unosi broj: znak \"%1\" nije prihvaćen.").arg(typed);
}

void sayNumbersOnly(const QWidget *field, QChar typed)
{
    if (!field || typed.isDigit() || QStringView(u"-.,+ ").contains(typed) || !typed.isPrint())
        return;
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), numbersOnlyText(typed));
}

} // namespace zpv::gui
