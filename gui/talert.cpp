#include "gui/talert.h"

#include "gui/controlsupport.h"
#include "gui/dynprops.h"
#include "gui/message.h"
#include "gui/widgetpart.h"
#include "platform/eventlog.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/gui/posted.h"
#include "platform/gui/widgetmodalservice.h"
#include "platform/modalservice.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace zpv::gui {

namespace {

constexpr QStringView kButtonFont = u"8.MS Sans Serif Bold";
constexpr QStringView kTextFont = u"10.MS Sans Serif Bold";
constexpr int kIconSide = 32;

// The platform's emptiness: nothing but blanks, tabs, CR and LF.
bool isBlank(const QString &s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    });
}

// "~" marks the accelerator letter; Qt marks it with "&".
QString buttonText(const QString &caption)
{
    QString t = caption;
    t.replace(u'&', QLatin1String("&&"));
    t.replace(u'~', u'&');
    return t;
}

// The system icons by number; 12, the question mark, is the one every caller uses.
QStyle::StandardPixmap systemIcon(int number)
{
    switch (number) {
    case 11: return QStyle::SP_MessageBoxCritical;
    case 13: return QStyle::SP_MessageBoxWarning;
    case 14: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_MessageBoxQuestion;
    }
}

QPointF centrePos(QSizeF size, QSizeF area)
{
    return QPointF((area.width() - size.width()) / 2, (area.height() - size.height()) / 2);
}

} // namespace

TAlert::TAlert(QWidget *owner, const QString &title, const QString &text, const QStringList &captions,
               int sysIcon)
    : TDialog(owner)
    , m_captions(captions.isEmpty() ? QStringList{QStringLiteral("~Ok")} : captions)
    , m_sysIcon(sysIcon)
{
    setWindowTitle(title);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFont(platformFont(kButtonFont));
    layout(text);
}

QString TAlert::cutStr(const QString &separator, QString &text)
{
    const qsizetype at = text.indexOf(separator);
    if (at < 0) {
        QString all = text;
        text.clear();
        return all;
    }
    QString head = text.left(at);
    text = text.mid(at + separator.size());
    return head;
}

QSizeF TAlert::prepareText(QString text)
{
    const QFontMetrics fm(platformFont(kTextFont));
    m_lines.clear();
    qreal width = 0;
    qreal height = 0;
    while (!isBlank(text)) {
        QString line = cutStr(QStringLiteral(";"), text);
        if (isBlank(line))
            line = QStringLiteral(" ");
        Line l;
        l.text = line;
        l.width = fm.horizontalAdvance(line);
        l.height = fm.height();
        width = std::max<qreal>(width, l.width);
        height += l.height + 2;
        m_lines << l;
    }
    return {width, height};
}

void TAlert::adjustPos(QPointF pos, QSizeF size)
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        Line &l = m_lines[i];
        const qreal x = m_sysIcon < 0 ? pos.x() + (size.width() - l.width) / 2 : pos.x();
        const qreal y = pos.y() + size.height() - qreal(i + 1) * (l.height + 2);
        l.pos = QPointF(x, y);
    }
}

void TAlert::layout(const QString &text)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    delete m_icon;
    m_icon = nullptr;
    const QSizeF iconSize = m_sysIcon >= 0 ? QSizeF(kIconSide, kIconSide) : QSizeF(0, 0);

    // The caption with the most characters sets every button's size ("~" counts).
    const QFontMetrics bfm(platformFont(kButtonFont));
    qsizetype longest = 0;
    for (qsizetype i = 1; i < m_captions.size(); ++i) {
        if (m_captions.at(i).size() > m_captions.at(longest).size())
            longest = i;
    }
    const QString measured = m_captions.at(longest);
    const qreal bw = 1.5 * bfm.horizontalAdvance(measured);
    const qreal bh = 2.0 * bfm.height();
    const qreal gap = bw / qreal(std::max<qsizetype>(1, measured.size()));
    const qreal rowWidth = qreal(m_captions.size()) * (bw + gap);

    const QSizeF block = prepareText(text);
    const qreal width = std::max(rowWidth + 20, block.width() + 20) + 1.5 * iconSize.width();
    const qreal height = block.height() + 2 * bh + 10;
    setFixedSize(int(std::ceil(width)), int(std::ceil(height)));
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(centredIn(screen->availableGeometry(), frameGeometry().size()));

    const QSizeF area = size();
    QPointF textPos(iconSize.isEmpty() ? centrePos(block, area).x() : 1.75 * iconSize.width(),
                    2.25 * bh);
    adjustPos(textPos, block);

    if (m_sysIcon >= 0) {
        auto *icon = m_icon = new QWidget(this);
        icon->setObjectName(QStringLiteral("Icon"));
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QPixmap pm = style()->standardIcon(systemIcon(m_sysIcon)).pixmap(kIconSide);
        icon->setAutoFillBackground(true);
        QPalette p = icon->palette();
        p.setBrush(QPalette::Window, pm);
        icon->setPalette(p);
        placeChild(icon, QPoint(qRound(iconSize.width() / 3), qRound(area.height() - 1.5 * iconSize.height())),
                   iconSize.toSize());
    }

    QPointF buttonPos;
    if (iconSize.isEmpty())
        buttonPos = centrePos(QSizeF(rowWidth, 2 * bh), area) + QPointF(gap / 2, 0);
    else if (rowWidth < block.width())
        buttonPos = centrePos(QSizeF(rowWidth, 2 * bh), block)
                    + QPointF(1.5 * iconSize.width() + gap / 2, 0);
    else
        buttonPos = QPointF(1.75 * iconSize.width(), 0);
    buttonPos.setY(bh / 2);

    m_buttonSize = QSize(qRound(bw), qRound(bh));
    for (qsizetype i = 0; i < m_captions.size(); ++i) {
        auto *button = new QPushButton(buttonText(m_captions.at(i)), this);
        button->setFocusPolicy(Qt::StrongFocus);
        placeChild(button, buttonPos.toPoint(), m_buttonSize);
        button->installEventFilter(this);
        const int number = int(i + 1);
        connect(button, &QPushButton::clicked, this, [this, number] {
            m_select = number;
            setModalResult(1);
        });
        m_buttons << button;
        buttonPos.rx() += bw + gap;
    }
}

void TAlert::showEvent(QShowEvent *event)
{
    TDialog::showEvent(event);
    if (!m_buttons.isEmpty())
        m_buttons.first()->setFocus(Qt::OtherFocusReason);
}

bool TAlert::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *button = qobject_cast<QPushButton *>(watched);
        if (button && m_buttons.contains(button)) {
            const int code = platformKeyCode(static_cast<QKeyEvent *>(event));
            if (keyHandler(code, button))
                return true;
            // The arrows move between the buttons, round the row.
            const int step = code == key::Left || code == key::Up ? -1 : code == key::Right || code == key::Down ? 1 : 0;
            if (step != 0) {
                const qsizetype n = m_buttons.size();
                m_buttons.at((m_buttons.indexOf(button) + step + n) % n)->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return TDialog::eventFilter(watched, event);
}

bool TAlert::keyHandler(int code, QPushButton *button)
{
    if (code == key::Esc) {
        postClose(this);
        return true;
    }
    if (code == key::Enter && button) {
        postClick(button);
        return true;
    }
    return false;
}

void TAlert::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(platformFont(kTextFont));
    p.setPen(platformColor(clr::Red));
    for (const Line &l : m_lines)
        p.drawText(QPointF(l.pos.x(), height() - l.pos.y()), l.text);
}

namespace {

Value linesValue(const TAlert &a)
{
    // {segment, lines {{x, y}, text, width, height}, text attributes}
    Value lines = Value::array();
    for (const TAlert::Line &l : a.lines())
        lines.arrayPtr()->push_back(
            Value::list(Value::list(l.pos.x(), l.pos.y()), l.text, l.width, l.height));
    return Value::list(0, lines, Value::array());
}

Value sizeValue(QSizeF s)
{
    return Value::list(s.width(), s.height());
}

const DynTable<TAlert> &bindings()
{
    static const DynTable<TAlert> table(
        {
            {"nSelect", [](const TAlert &a) { return Value(a.nSelect()); }, nullptr},
            {"cText", [](const TAlert &a) { return Value(a.text()); }, [](TAlert &a, const Value &v) { a.setText(v.text()); }},
            {"aCaption", [](const TAlert &a) {
                 Value out = Value::array();
                 for (const QString &c : a.captions())
                     out.arrayPtr()->push_back(Value(c));
                 return out;
             },
             [](TAlert &a, const Value &v) {
                 QStringList captions;
                 for (int i = 0; i < v.size(); ++i)
                     captions << v.at(i).text();
                 a.setCaptions(captions);
             }},
            {"nSysIcon", [](const TAlert &a) { return a.sysIcon() < 0 ? Value() : Value(a.sysIcon()); },
             [](TAlert &a, const Value &v) { a.setSysIcon(v.isNumber() ? v.toInt() : -1); }},
            {"Ico", [](const TAlert &a) { return a.sysIcon() < 0 ? Value() : Value(a.sysIcon()); }, nullptr},
            {"Icon", [](const TAlert &a) { return partValue(a.iconControl(), "XbpStatic"); }, nullptr},
            {"aPushBtn", [](const TAlert &a) {
                 Value out = Value::array();
                 for (QPushButton *b : a.buttons())
                     out.arrayPtr()->push_back(partValue(b, "XbpPushButton"));
                 return out;
             }, nullptr},
            {"aText", [](const TAlert &a) { return linesValue(a); }, nullptr},
        },
        {
            {"Create", [](TAlert &a, std::span<const Value>) { a.onFormLoad(); return objectValue(&a); }},
            {"OnFormLoad", [](TAlert &a, std::span<const Value>) { a.onFormLoad(); return Value(); }},
            {"PrepareText", [](TAlert &a, std::span<const Value>) { return sizeValue(a.measureText()); }},
            {"AdjustPos", [](TAlert &a, std::span<const Value> args) {
                 a.placeLines(QPointF(arg(args, 0).at(0).number(), arg(args, 0).at(1).number()),
                              QSizeF(arg(args, 1).at(0).number(), arg(args, 1).at(1).number()));
                 return Value();
             }},
            {"Repaint", [](TAlert &a, std::span<const Value>) { a.update(); return Value(); }},
            {"KeyHandler", [](TAlert &a, std::span<const Value> args) {
                 a.keyHandler(arg(args, 0).toInt(), qobject_cast<QPushButton *>(widgetOf(arg(args, 1))));
                 return Value();
             }},
            {"CutStr", [](TAlert &, std::span<const Value> args) {
                 QString text = arg(args, 1).text();
                 return Value(TAlert::cutStr(arg(args, 0).text(), text));
             }},
        });
    return table;
}

} // namespace

bool TAlert::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || TDialog::getMember(name, out);
}

bool TAlert::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || TDialog::setMember(name, value);
}

bool TAlert::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || TDialog::callMethod(name, args, result);
}

void TAlert::onFormLoad()
{
    layout(m_text);
    m_text.clear();
}

void TAlert::setCaptions(const QStringList &captions)
{
    m_captions = captions.isEmpty() ? QStringList{QStringLiteral("~Ok")} : captions;
}

QSizeF TAlert::measureText()
{
    const QSizeF size = prepareText(m_text);
    m_text.clear();
    return size;
}

int alertBox(QWidget *owner, const QString &title, const QString &text, const QStringList &captions,
             int sysIcon)
{
    QPointer<QWidget> previousFocus = QApplication::focusWidget();
    TAlert alert(owner, title, text, captions, sysIcon);
    ModalRequest request;
    request.kind = ModalRequest::Kind::Alert;
    request.title = title;
    request.text = text;
    for (const QString &c : captions.isEmpty() ? QStringList{QStringLiteral("~Ok")} : captions)
        request.buttons << QString(c).remove(u'~');
    request.dialog = &alert;
    const int result = modalService().run(request, [&] {
        alert.runModal();
        return alert.nSelect();
    });
    if (previousFocus)
        previousFocus->setFocus(Qt::OtherFocusReason);
    return result;
}

void myMsgBox(QWidget *owner, double kind, const QString &text)
{
    if (kind == msg::Information) {
        inform(text, QStringLiteral("Obaveštenje"), owner);
        return;
    }
    if (kind == msg::Warning) {
        warning(text, QStringLiteral("Upozorenje"), owner);
        return;
    }
    if (kind != msg::Error)
        return;
    // A script's error stands over its window, which the database layer's box cannot.
    const QString title = QStringLiteral("Greška");
    eventLog().write(EventLog::Type::Error, title + QLatin1String("\r\n\r\n") + text);
    ModalRequest request;
    request.kind = ModalRequest::Kind::MessageBox;
    request.title = title;
    request.text = text;
    request.buttons = QStringList{QStringLiteral("OK")};
    request.payload = int(BoxIcon::Critical);
    request.defaultResult = 1;
    modalService().run(request, [&] { return showMessageBox(request, owner); });
}

} // namespace zpv::gui
