#pragma once

#include "gui/modina_export.h"
#include "platform/value.h"

#include <QFrame>
#include <QGroupBox>

namespace zpv::gui {

// A captioned group box: a frame line with the caption in its top edge. Disable() disables it
// with everything created inside it.
class MODINA_EXPORT TBoxGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TBoxGroup(QWidget *parent, QPoint lowerLeft = {}, QSize size = {},
                       const Value &presParams = {});
    // Hidden, disabled and shown again, so box and contents repaint in their new state.
    void disable();
    // Where the caption is drawn, in the box's own coordinates (empty without a caption).
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A raised panel.
class MODINA_EXPORT TBoxRaised : public QFrame
{
    Q_OBJECT
public:
    explicit TBoxRaised(QWidget *parent, QPoint lowerLeft = {}, QSize size = {},
                        const Value &presParams = {});
};

// A recessed panel on a white ground. The white-ground entry {4, -2} is appended to the
// caller's presentation parameters (the caller's array grows by it).
class MODINA_EXPORT TBoxRecessed : public QFrame
{
    Q_OBJECT
public:
    explicit TBoxRecessed(QWidget *parent, QPoint lowerLeft = {}, QSize size = {},
                          Value presParams = {});
};

} // namespace zpv::gui
