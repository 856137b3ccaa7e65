#include "gui/tbusybox.h"

#include "gui/icons.h"
#include "platform/geometry.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/gui/widgetmodalservice.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace zpv::gui {

namespace {
constexpr QSize kBoxSize(340, 140);
constexpr QPoint kPicturePos(12, 34);
constexpr QSize kPictureSize(70, 70);
} // namespace

TBusyBox::TBusyBox(QWidget *owner, bool ownerIsParent)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint)
    , m_owner(owner)
    , m_ownerIsParent(ownerIsParent)
{
    setFixedSize(kBoxSize);
    setBackground(this, clr::DarkGray);
    m_info = new QLabel(this);
    m_info->setFont(platformFont(u"10.MS Sans Serif Bold"));
    setBackground(m_info, clr::DarkGray);
    setForeground(m_info, clr::Neutral);
    m_info->setAlignment(Qt::AlignCenter);
    m_info->setWordWrap(true);
    placeChild(m_info, QPoint(96, 34), QSize(228, 72));
    // Decoded once; each frame only copies a picture.
    for (int k = 0; k < kFrames; ++k)
        m_pictures[k] = pixmap(120 + k, kPictureSize);
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        advance();
        update(QRect(fromPlatformRect(kPicturePos, kPictureSize, height())));
    });
}

TBusyBox::~TBusyBox()
{
    hideBusy();
}

QString TBusyBox::message() const
{
    return m_info->text();
}

void TBusyBox::showBusy(const QString *text)
{
    if (text)
        m_info->setText(*text);
    if (m_busy)
        return;
    if (m_owner && !m_ownerIsParent)
        m_owner->setEnabled(false);
    QRect over = m_owner ? m_owner->frameGeometry() : QRect();
    if (!over.isValid() && QGuiApplication::primaryScreen())
        over = QGuiApplication::primaryScreen()->availableGeometry();
    move(centredIn(over, size()));
    show();
    raise();
    activateWindow();
    m_busy = true;
    m_frame = 0;
    m_clock.start();
    m_timer.start();
    widgetModalService().addBusyTarget(this, [this] { advance(); });
}

void TBusyBox::hideBusy()
{
    if (!m_busy)
        return;
    m_busy = false;
    m_timer.stop();
    widgetModalService().removeBusyTarget(this);
    if (m_owner && !m_ownerIsParent)
        m_owner->setEnabled(true);
    hide();
}

void TBusyBox::advance()
{
    // Frames follow the clock, so the timer and the busy tick keep one pace: 10 a second.
    if (m_busy)
        m_frame = int((m_clock.elapsed() / kFrameMs) % kFrames);
}

void TBusyBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(fromPlatformRect(kPicturePos, kPictureSize, height()), m_pictures[m_frame]);
}

bool TBusyBox::getMember(QStringView name, Value &out) const
{
    if (!sameName(name, u"Busy"))
        return false;
    out = m_busy;
    return true;
}

bool TBusyBox::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (sameName(name, u"Show")) {
        if (!args.empty() && args[0].isCharacter())
            showBusy(args[0].text());
        else
            showBusy(nullptr);
    } else if (sameName(name, u"Hide")) {
        hideBusy();
    } else if (sameName(name, u"Destroy")) {
        hideBusy();
        deleteLater();
        return true;
    } else if (!sameName(name, u"Create") && !sameName(name, u"Init")) {
        return false;
    }
    result = objectValue(this);
    return true;
}

} // namespace zpv::gui
