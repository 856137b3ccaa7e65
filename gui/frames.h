#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QFrame>
#include <QGroupBox>

namespace zpv::gui {

// A captioned group box: a frame line with the caption in its top edge. Disable() disables it
// with everything created inside it.
class MODINA_EXPORT TBoxGroup : public QGroupBox, public Dyn
{
    Q_OBJECT
public:
    explicit TBoxGroup(QWidget *parent, QPoint lowerLeft = {}, QSize size = {},
                       const Value &presParams = {});
    // Hidden, disabled and shown again, so box and contents repaint in their new state.
    void disable();
    // Where the caption is drawn, in the box's own coordinates (empty without a caption).
    QRect captionRect() const;

    QString className() const override { return QStringLiteral("TBoxGroup"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A raised panel.
class MODINA_EXPORT TBoxRaised : public QFrame, public Dyn
{
    Q_OBJECT
public:
    explicit TBoxRaised(QWidget *parent, QPoint lowerLeft = {}, QSize size = {},
                        const Value &presParams = {});

    QString className() const override { return QStringLiteral("TBoxRaised"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;
};

// A recessed panel on a white ground. The white-ground entry {4, -2} is appended to the
// caller's presentation parameters (the caller's array grows by it).
class MODINA_EXPORT TBoxRecessed : public QFrame, public Dyn
{
    Q_OBJECT
public:
    explicit TBoxRecessed(QWidget *parent, QPoint lowerLeft = {}, QSize size = {},
                          Value presParams = {});

    QString className() const override { return QStringLiteral("TBoxRecessed"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;
};

} // namespace zpv::gui
