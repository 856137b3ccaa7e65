#include "gui/gradient.h"

#include "gui/controlsupport.h"
#include "gui/dynprops.h"
#include "gui/elementdyn.h"
#include "platform/codeblock.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/posted.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QtEndian>

namespace zpv::gui {

namespace {

constexpr QStringView kCaptionFont = u"8.MS Sans Serif Bold";

void paintRows(QPainter &p, QSize size, QColor top, QColor bottom)
{
    const QList<QColor> rows = gradientRows(top, bottom, size.height());
    for (int i = 1; i <= rows.size(); ++i) {
        p.setPen(rows.at(i - 1));
        // Platform row i (from the bottom) is Qt row h - 1 - i.
        const int y = size.height() - 1 - i;
        p.drawLine(0, y, size.width(), y);
    }
}

// Paints a gradient behind a window's children.
class GradientBackground final : public QObject
{
public:
    GradientBackground(QWidget *w, QLinearGradient g, QSize size)
        : QObject(w), m_gradient(std::move(g)), m_size(size) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *w = static_cast<QWidget *>(watched);
            QPainter p(w);
            const QSize s = m_size.isValid() ? m_size : w->size();
            p.fillRect(QRect(QPoint(0, w->height() - s.height()), s), m_gradient);
        }
        return false;
    }

private:
    QLinearGradient m_gradient;
    QSize m_size;
};

} // namespace

QList<QColor> gradientRows(QColor top, QColor bottom, int height)
{
    QList<QColor> rows;
    if (height <= 0)
        return rows; // no rows: the step would divide by zero
    const double stepR = double(top.red() - bottom.red()) / height;
    const double stepG = double(top.green() - bottom.green()) / height;
    const double stepB = double(top.blue() - bottom.blue()) / height;
    // bottom - trunc(step * i) with step = (bottom - top) / h, as the rows were drawn.
    for (int i = 1; i <= height; ++i) {
        rows << QColor(bottom.red() + int(stepR * i), bottom.green() + int(stepG * i),
                       bottom.blue() + int(stepB * i));
    }
    return rows;
}

TGradient::TGradient(int direction, QColor first, QColor second)
    : m_direction(direction)
    , m_colors{first, second}
{
}

QByteArray TGradient::triVertex(int colorNumber, int x, int y) const
{
    const QColor c = m_colors[std::clamp(colorNumber, 1, 2) - 1];
    QByteArray out(16, '\0');
    qToLittleEndian<qint32>(x, out.data());
    qToLittleEndian<qint32>(y, out.data() + 4);
    qToLittleEndian<quint16>(quint16(c.red() * 256), out.data() + 8);
    qToLittleEndian<quint16>(quint16(c.green() * 256), out.data() + 10);
    qToLittleEndian<quint16>(quint16(c.blue() * 256), out.data() + 12);
    return out;
}

QByteArray TGradient::buildVertices(QSize size) const
{
    return triVertex(1, 0, 0) + triVertex(2, size.width(), size.height());
}

QByteArray TGradient::mesh()
{
    QByteArray out(8, '\0');
    qToLittleEndian<quint32>(0, out.data());
    qToLittleEndian<quint32>(1, out.data() + 4);
    return out;
}

void TGradient::fill(QWidget *window, QSize size) const
{
    if (!window)
        return;
    const QSize s = size.isValid() ? size : window->size();
    // Direction 0 runs along x, 1 along y (from the bottom edge up, the platform's y).
    QLinearGradient g = m_direction == 1 ? QLinearGradient(0, window->height(), 0, window->height() - s.height())
                                         : QLinearGradient(0, 0, s.width(), 0);
    g.setColorAt(0, m_colors[0]);
    g.setColorAt(1, m_colors[1]);
    for (QObject *o : window->children()) {
        if (dynamic_cast<GradientBackground *>(o))
            delete o;
    }
    window->installEventFilter(new GradientBackground(window, g, size));
    window->update();
}

TGradPanel::TGradPanel(QWidget *parent)
    : QWidget(parent)
{
    setFont(platformFont(kCaptionFont));
}

void TGradPanel::setCaption(const QString &text)
{
    m_caption = text.trimmed();
    repaint();
}

void TGradPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintRows(p, size(), rgbFrom, rgbTo);
    Qt::Alignment a;
    QRect r = rect();
    switch (align) {
    case 0:
        a = Qt::AlignLeft;
        r.setLeft(2);
        break;
    case 2:
        a = Qt::AlignRight;
        r.setRight(width() - 3);
        break;
    case 6:
        a = Qt::AlignHCenter;
        break;
    default:
        return;
    }
    p.setPen(textColor);
    p.drawText(r, int(a | Qt::AlignVCenter), m_caption);
}

TGradButton::TGradButton(QWidget *parent)
    : QWidget(parent)
    , clrDisplay(130, 130, 130)
    , clrEnter(platformColor(clr::Cyan))
    , m_frame(clrDisplay)
{
    setFont(platformFont(kCaptionFont));
    setMouseTracking(true);
    connect(this, &TGradButton::activated, this, [this](QPoint pos) {
        if (m_activate.isBlock())
            evalValue(m_activate, std::array<Value, 2>{objectValue(this), Value::list(pos.x(), pos.y())});
    });
}

void TGradButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor top = m_pressed ? rgbTo : rgbFrom;
    const QColor bottom = m_pressed ? rgbFrom : rgbTo;
    paintRows(p, size(), top, bottom);
    p.setPen(platformColor(clr::Blue));
    p.drawText(rect(), Qt::AlignCenter, caption);
    p.setPen(m_frame);
    p.drawRect(0, 0, width() - 1, height() - 1);
    p.drawRect(1, 1, width() - 3, height() - 3);
    // The focus rectangle is drawn once when the focus arrives; any later repaint of the
    // face draws over it until the next focus gain.
    if (m_focusMark) {
        m_focusMark = false;
        QStyleOptionFocusRect o;
        o.initFrom(this);
        o.rect = rect().adjusted(2, 2, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
    }
}

void TGradButton::enterEvent(QEnterEvent *)
{
    m_frame = clrEnter;
    update();
}

void TGradButton::leaveEvent(QEvent *)
{
    m_frame = clrDisplay;
    m_focusMark = false;
    update();
}

void TGradButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_frame = clrEnter;
    m_focusMark = false;
    update();
}

void TGradButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    m_frame = clrEnter;
    m_focusMark = false;
    update();
    if (rect().contains(event->position().toPoint()))
        Q_EMIT activated(QPoint(int(event->position().x()), height() - int(event->position().y())));
}

void TGradButton::keyPressEvent(QKeyEvent *event)
{
    if (platformKeyCode(event) == key::Enter) {
        postCall(this, [this] { Q_EMIT activated(QPoint(0, 0)); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void TGradButton::focusInEvent(QFocusEvent *)
{
    m_focusMark = true;
    update();
}

void TGradButton::focusOutEvent(QFocusEvent *)
{
    m_focusMark = false;
    update();
}

bool TGradient::getMember(QStringView name, Value &out) const
{
    if (!sameName(name, u"Direction"))
        return false;
    out = m_direction;
    return true;
}

bool TGradient::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (sameName(name, u"Create") || sameName(name, u"Init"))
        result = objectValue(this);
    else if (sameName(name, u"Fill"))
        fill(widgetOf(arg(args, 0)), arg(args, 1).isArray()
                                         ? QSize(arg(args, 1).at(0).toInt(), arg(args, 1).at(1).toInt())
                                         : QSize());
    else if (sameName(name, u"BuildVertEx"))
        result = Value::bytes(buildVertices(QSize(arg(args, 0).at(0).toInt(), arg(args, 0).at(1).toInt())));
    else if (sameName(name, u"TriVertEx"))
        result = Value::bytes(triVertex(arg(args, 0).toInt(), arg(args, 1).toInt(), arg(args, 2).toInt()));
    else if (!sameName(name, u"Destroy"))
        return false;
    return true;
}

bool TGradPanel::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"RGB_From"))
        out = tripleFromColor(rgbFrom);
    else if (sameName(name, u"RGB_To"))
        out = tripleFromColor(rgbTo);
    else if (sameName(name, u"Caption"))
        out = m_caption;
    else if (sameName(name, u"ClrText"))
        out = colorNumber(textColor);
    else if (sameName(name, u"Align"))
        out = align;
    else
        return elementGetMember(this, name, out);
    return true;
}

bool TGradPanel::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"RGB_From"))
        rgbFrom = colorFromTriple(value);
    else if (sameName(name, u"RGB_To"))
        rgbTo = colorFromTriple(value);
    else if (sameName(name, u"Caption"))
        m_caption = value.text(); // kept as given; SetCaption trims
    else if (sameName(name, u"ClrText"))
        textColor = platformColor(value.toInt());
    else if (sameName(name, u"Align"))
        align = value.toInt();
    else
        return elementSetMember(this, name, value);
    update();
    return true;
}

bool TGradPanel::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (sameName(name, u"SetCaption"))
        setCaption(arg(args, 0).text());
    else if (sameName(name, u"GradFill"))
        repaint();
    else
        return elementCallMethod(this, this, name, args, result);
    result = objectValue(this);
    return true;
}

bool TGradButton::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"RGB_From"))
        out = tripleFromColor(rgbFrom);
    else if (sameName(name, u"RGB_To"))
        out = tripleFromColor(rgbTo);
    else if (sameName(name, u"Caption"))
        out = caption;
    else if (sameName(name, u"Activate"))
        out = m_activate;
    else if (sameName(name, u"ClrDisplay"))
        out = colorNumber(clrDisplay);
    else if (sameName(name, u"ClrEnter"))
        out = colorNumber(clrEnter);
    else
        return elementGetMember(this, name, out);
    return true;
}

bool TGradButton::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"RGB_From"))
        rgbFrom = colorFromTriple(value);
    else if (sameName(name, u"RGB_To"))
        rgbTo = colorFromTriple(value);
    else if (sameName(name, u"Caption"))
        caption = value.text();
    else if (sameName(name, u"Activate"))
        m_activate = value;
    else if (sameName(name, u"ClrDisplay"))
        clrDisplay = platformColor(value.toInt());
    else if (sameName(name, u"ClrEnter"))
        clrEnter = platformColor(value.toInt());
    else
        return elementSetMember(this, name, value);
    update();
    return true;
}

bool TGradButton::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (sameName(name, u"GradFocusSet")) {
        m_focusMark = arg(args, 1).logical();
        update();
    } else if (sameName(name, u"GradFill") || sameName(name, u"BoxFill"))
        update();
    else
        return elementCallMethod(this, this, name, args, result);
    result = objectValue(this);
    return true;
}

} // namespace zpv::gui
