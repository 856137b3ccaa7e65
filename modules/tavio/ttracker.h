#pragma once

#include "modules/tavio/tavio_export.h"

#include "platform/dyn.h"

#include <QFrame>
#include <QPointer>

#include <array>
#include <optional>

namespace zpv::tavio {

class TTracker;

// One of the eight handle boxes: a sibling of the frame, lying over its border.
class TAVIO_EXPORT HandleBox final : public QWidget
{
    Q_OBJECT
public:
    HandleBox(QWidget *parent, TTracker *tracker, QString code, int colour, Qt::CursorShape shape);
    const QString &code() const { return m_code; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<TTracker> m_tracker;
    QString m_code;
};

// The move-and-resize frame: the tracked control is its first child, 8 pixels in from every
// edge; the handles resize the frame and the control with it in steps of 8 pixels, never below
// 32 x 32. Whoever moves the frame carries the control along; the handles follow every move.
class TAVIO_EXPORT TTracker final : public QFrame, public Dyn
{
    Q_OBJECT
public:
    // The frame at `lowerLeft` of `size` in `parent`, its handles made but hidden.
    TTracker(QWidget *parent, QPoint lowerLeft, QSize size);
    ~TTracker() override;

    // Shows the frame (when `visible`) and its handles, laid out around it.
    void create(bool visible = true);
    // Removes the handles, then the frame with the control still inside it.
    void destroy();

    void onResize(QSize size);
    void onLbDown(HandleBox *box, QPoint pos);
    void onMotion(HandleBox *box, QPoint pos, const QString &code);
    void onLbUp(HandleBox *box, QPoint pos);

    // The control inside the frame; nullptr when there is none.
    QWidget *tracked() const;
    HandleBox *handle(int index) const { return m_boxes[size_t(index)]; }
    const std::optional<QPoint> &refPos() const { return m_refPos; }

    QString className() const override { return QStringLiteral("TTracker"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::array<QPointer<HandleBox>, 8> m_boxes{};
    std::optional<QPoint> m_refPos;
};

} // namespace zpv::tavio
