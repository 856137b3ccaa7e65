#include "gui/talert.h"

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
        const QString all = text;
        text.clear();
        return all;
    }
    const QString head = text.left(at);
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
        const qreal y = pos.y() + size.height() - (i + 1) * (l.height + 2);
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
    const qreal gap = bw / std::max<qsizetype>(1, measured.size());
    const qreal rowWidth = m_captions.size() * (bw + gap);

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
        const QPixmap pm = style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(kIconSide);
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
            if (code == key::Esc) {
                postClose(this);
                return true;
            }
            if (code == key::Enter) {
                postClick(button);
                return true;
            }
        }
    }
    return TDialog::eventFilter(watched, event);
}

void TAlert::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(platformFont(kTextFont));
    p.setPen(platformColor(clr::Red));
    for (const Line &l : m_lines)
        p.drawText(QPointF(l.pos.x(), height() - l.pos.y()), l.text);
}

bool TAlert::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"nSelect")) {
        out = m_select;
        return true;
    }
    if (sameName(name, u"cText")) {
        out = m_text;
        return true;
    }
    if (sameName(name, u"aCaption")) {
        out = Value::array();
        for (const QString &c : m_captions)
            out.arrayPtr()->push_back(Value(c));
        return true;
    }
    if (sameName(name, u"nSysIcon")) {
        out = m_sysIcon < 0 ? Value() : Value(m_sysIcon);
        return true;
    }
    return TDialog::getMember(name, out);
}

bool TAlert::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"cText")) {
        m_text = value.text();
    } else if (sameName(name, u"aCaption")) {
        m_captions.clear();
        for (int i = 0; i < value.size(); ++i)
            m_captions << value.at(i).text();
        if (m_captions.isEmpty())
            m_captions << QStringLiteral("~Ok");
    } else if (sameName(name, u"nSysIcon")) {
        m_sysIcon = value.isNumber() ? value.toInt() : -1;
    } else {
        return TDialog::setMember(name, value);
    }
    return true;
}

bool TAlert::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (sameName(name, u"Create") || sameName(name, u"OnFormLoad")) {
        layout(m_text);
        m_text.clear();
        result = objectValue(this);
        return true;
    }
    return TDialog::callMethod(name, args, result);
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
    QString title;
    BoxIcon icon = BoxIcon::None;
    EventLog::Type logType = EventLog::Type::Information;
    if (kind == msg::Information) {
        title = QStringLiteral("Obaveštenje");
        icon = BoxIcon::Information;
    } else if (kind == msg::Warning) {
        title = QStringLiteral("Upozorenje");
        icon = BoxIcon::Warning;
        logType = EventLog::Type::Warning;
    } else if (kind == msg::Error) {
        title = QStringLiteral("Greška");
        icon = BoxIcon::Critical;
        logType = EventLog::Type::Error;
    } else {
        return;
    }
    if (kind != msg::Information)
        eventLog().write(logType, title + QLatin1String("\r\n\r\n") + text);
    ModalRequest request;
    request.kind = ModalRequest::Kind::MessageBox;
    request.title = title;
    request.text = text;
    request.buttons = QStringList{QStringLiteral("OK")};
    request.payload = int(icon);
    request.defaultResult = 1;
    modalService().run(request, [&] { return showMessageBox(request, owner); });
}

bool myMsgAlert(QWidget *owner, const QString &text)
{
    ModalRequest request;
    request.kind = ModalRequest::Kind::MessageBox;
    request.title = QStringLiteral("Upitnik");
    request.text = QString(text).replace(u';', QLatin1String("\r\n"));
    request.buttons = QStringList{QStringLiteral("Da"), QStringLiteral("Ne")};
    request.payload = int(BoxIcon::Question);
    request.defaultResult = 2;
    return modalService().run(request, [&] { return showMessageBox(request, owner); }) == 1;
}

} // namespace zpv::gui
