#include "gui/controlsupport.h"

#include "platform/geometry.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace zpv::gui {

namespace {

struct KeyPair
{
    Qt::Key qt;
    int platform;
};

constexpr KeyPair keyTable[] = {
    {Qt::Key_Backspace, key::Backspace}, {Qt::Key_Tab, key::Tab},
    {Qt::Key_Return, key::Enter},        {Qt::Key_Enter, key::Enter},
    {Qt::Key_Escape, key::Esc},          {Qt::Key_Backtab, key::ShiftTab},
    {Qt::Key_Delete, key::Delete},       {Qt::Key_Insert, key::Insert},
    {Qt::Key_Left, key::Left},           {Qt::Key_Up, key::Up},
    {Qt::Key_Right, key::Right},         {Qt::Key_Down, key::Down},
    {Qt::Key_Home, key::Home},           {Qt::Key_End, key::End},
    {Qt::Key_PageUp, 65569},             {Qt::Key_PageDown, 65570},
};

constexpr int rgbFlag = 0x1000000;

} // namespace

int platformKeyCode(const QKeyEvent *event)
{
    for (const KeyPair &k : keyTable) {
        if (event->key() == k.qt)
            return k.platform;
    }
    if (event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F24)
        return 65536 + 0x70 + (event->key() - Qt::Key_F1);
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() > 0)
        return text.at(0).unicode();
    return 65536 + (event->key() & 0xffff);
}

QKeyEvent *makeKeyEvent(int platformKey)
{
    if (platformKey == key::ShiftTab)
        return new QKeyEvent(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    for (const KeyPair &k : keyTable) {
        if (k.platform == platformKey)
            return new QKeyEvent(QEvent::KeyPress, k.qt, Qt::NoModifier);
    }
    const QChar c(platformKey);
    return new QKeyEvent(QEvent::KeyPress, QChar(c).toUpper().unicode(), Qt::NoModifier, QString(c));
}

int rgbColorValue(int red, int green, int blue)
{
    return rgbFlag | (red & 0xff) << 16 | (green & 0xff) << 8 | (blue & 0xff);
}

QColor controlColor(int number, const QWidget *context)
{
    if (number & rgbFlag)
        return QColor((number >> 16) & 0xff, (number >> 8) & 0xff, number & 0xff);
    const QPalette pal = context ? context->palette() : QApplication::palette();
    switch (number) {
    case -2: return Qt::white;
    case -1: return Qt::black;
    case 0: return pal.color(QPalette::Window);
    case 1: return QColor(0, 0, 255);
    case 2: return QColor(255, 0, 0);
    case 3: return QColor(255, 0, 255);
    case 4: return QColor(0, 255, 0);
    case 5: return QColor(0, 255, 255);
    case 6: return QColor(255, 255, 0);
    case 7: return QColor(192, 192, 192);
    case 8: return QColor(128, 128, 128);
    case 9: return QColor(0, 0, 128);
    case 10: return QColor(128, 0, 0);
    case 11: return QColor(128, 0, 128);
    case 12: return QColor(0, 128, 0);
    case 13: return QColor(0, 128, 128);
    case 14: return QColor(128, 128, 0);
    case 15: return QColor(224, 224, 224);
    case -40: return pal.color(QPalette::Button);
    case -47: return pal.color(QPalette::Base);
    case -53: return pal.color(QPalette::Window);
    case -58: return pal.color(QPalette::ButtonText);
    default: return pal.color(QPalette::Window);
    }
}

void setControlBackground(QWidget *widget, int number)
{
    QPalette pal = widget->palette();
    const QColor c = controlColor(number, widget->parentWidget());
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Base, c);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void setControlForeground(QWidget *widget, int number)
{
    QPalette pal = widget->palette();
    const QColor c = controlColor(number, widget->parentWidget());
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::Text, c);
    pal.setColor(QPalette::ButtonText, c);
    widget->setPalette(pal);
}

QFont controlFont(const QString &compoundName)
{
    const int dot = compoundName.indexOf(u'.');
    const int points = dot > 0 ? compoundName.left(dot).toInt() : 8;
    QString face = dot > 0 ? compoundName.mid(dot + 1) : compoundName;
    QFont font;
    const auto strip = [&face](QLatin1StringView word) {
        if (face.endsWith(u' ' + QString(word), Qt::CaseInsensitive)) {
            face.chop(word.size() + 1);
            return true;
        }
        return false;
    };
    bool changed = true;
    while (changed) {
        changed = false;
        if (strip(QLatin1StringView("Bold"))) { font.setBold(true); changed = true; }
        if (strip(QLatin1StringView("Italic"))) { font.setItalic(true); changed = true; }
        if (strip(QLatin1StringView("CE"))) changed = true;
    }
    const bool mono = face.startsWith(QLatin1StringView("Courier"), Qt::CaseInsensitive);
    font.setFamily(mono ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans"));
    font.setPixelSize(qMax(1, (points * 96 + 36) / 72));
    return font;
}

void placeControl(QWidget *widget, QPoint lowerLeft, QSize size)
{
    const int parentHeight = widget->parentWidget() ? widget->parentWidget()->height() : size.height();
    widget->setGeometry(fromPlatformRect(lowerLeft, size, parentHeight));
}

QPixmap numberedIcon(int number, QSize size)
{
    // Stand-in drawing: a rounded tile with the number, until the program's icon set is there.
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor hue = QColor::fromHsv((number * 47) % 360, 160, 200);
    p.setBrush(hue);
    p.setPen(hue.darker(150));
    p.drawRoundedRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3), 4, 4);
    QFont f = controlFont(QStringLiteral("6.Arial Bold"));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect(), Qt::AlignCenter, QString::number(number));
    return pm;
}

QWidget *widgetOf(const Value &object)
{
    return object.isObject() ? dynamic_cast<QWidget *>(object.object().get()) : nullptr;
}

bool ControlClass::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (sameName(name, u"New")) {
        QWidget *parent = args.empty() ? nullptr : widgetOf(args[0]);
        result = controlValue(m_factory(parent, args), parent != nullptr);
        return true;
    }
    if (sameName(name, u"ClassName")) {
        result = m_name;
        return true;
    }
    return false;
}

Value controlValue(Dyn *control, bool hasParent)
{
    if (!control)
        return {};
    if (hasParent)
        return Value(ObjectPtr(std::shared_ptr<Dyn>(), control));
    return Value(ObjectPtr(control, [](Dyn *d) {
        if (auto *o = dynamic_cast<QObject *>(d))
            o->deleteLater();
    }));
}

} // namespace zpv::gui
