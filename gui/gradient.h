#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QWidget>

#include <memory>

namespace zpv::gui {

// The colours of the rows 1..h of a vertical gradient from `top` to `bottom` (row 1 is the
// lowest line, row h the top one; row 0 gets no line): bottom - trunc(step * i) per component.
MODINA_EXPORT QList<QColor> gradientRows(QColor top, QColor bottom, int height);

// A two-colour linear gradient over a window (horizontal by default). The vertex and mesh
// records keep the layout the platform's gradient call took.
class MODINA_EXPORT TGradient : public Dyn, public std::enable_shared_from_this<TGradient>
{
public:
    TGradient(int direction, QColor first, QColor second);
    QByteArray triVertex(int colorNumber, int x, int y) const;
    QByteArray buildVertices(QSize size) const;
    static QByteArray mesh();
    // Paints the gradient as the window's background over `size` (default: the whole window).
    void fill(QWidget *window, QSize size = QSize()) const;
    int direction() const { return m_direction; }
    void setDirection(int direction) { m_direction = direction; }
    // The two colours, each {red, green, blue} as 16-bit channels in 2-byte little-endian texts.
    Value gradColor() const;

    QString className() const override { return QStringLiteral("TGradient"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

private:
    int m_direction;
    QColor m_colors[2];
};

// A caption panel on a grey gradient; Align 0 left, 2 right, 6 centred, anything else no caption.
class MODINA_EXPORT TGradPanel : public QWidget, public Dyn
{
    Q_OBJECT
public:
    explicit TGradPanel(QWidget *parent = nullptr);
    QColor rgbFrom{230, 230, 230};
    QColor rgbTo{130, 130, 130};
    int align = 6;
    QColor textColor{0, 0, 255};
    QString caption() const { return m_caption; }
    void setCaptionText(const QString &text)
    {
        m_caption = text;
        update();
    }
    // Stores the text without surrounding blanks and repaints at once.
    void setCaption(const QString &text);
    // Paints the gradient from `top` to `bottom` and the caption now; the panel shows it until
    // the next fill.
    void gradFill(const QColor &top, const QColor &bottom);
    // Creation: the caption takes the panel's foreground colour and font.
    void create();

    QString className() const override { return QStringLiteral("TGradPanel"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QColor m_fillTop;
    QColor m_fillBottom;
};

// A push button drawn as a gradient with a two-pixel frame that follows the pointer; Enter
// acts as a click (position {0, 0}). Activate is called with the button and the position.
class MODINA_EXPORT TGradButton : public QWidget, public Dyn
{
    Q_OBJECT
public:
    explicit TGradButton(QWidget *parent = nullptr);
    QColor rgbFrom{130, 130, 130};
    QColor rgbTo{230, 230, 230};
    QString caption;
    QColor clrDisplay;
    QColor clrEnter;
    bool pressed() const { return m_pressed; }
    QColor frameColor() const { return m_frame; }
    // The block run on each activation with the button and the position {x, y}.
    void setActivate(const Value &block) { m_activate = block; }
    const Value &activate() const { return m_activate; }
    // The face from `top` to `bottom`, shown until the pointer or a press changes the face.
    void gradFill(const QColor &top, const QColor &bottom);
    // The two-pixel frame in `color`, shown until the pointer or a press changes it.
    void boxFill(const QColor &color);
    void gradFocusSet(bool focused);

    QString className() const override { return QStringLiteral("TGradButton"); }
    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

Q_SIGNALS:
    void activated(QPoint pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_pressed = false;
    bool m_focusMark = false;
    QColor m_frame;
    Value m_activate;
    QColor m_fillTop;
    QColor m_fillBottom;
};

} // namespace zpv::gui
