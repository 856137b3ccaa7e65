#pragma once

#include "gui/tdialog.h"

#include <QList>
#include <QPointF>

class QPushButton;

namespace zpv::gui {

// The question box: a message of lines drawn by the window itself (";" starts a line), an
// optional system icon and one button per caption. nSelect is the number of the button taken,
// 0 when the box was closed without a choice.
class MODINA_EXPORT TAlert : public TDialog
{
    Q_OBJECT

public:
    struct Line
    {
        QPointF pos; // baseline start, platform coordinates
        QString text;
        int width = 0;
        int height = 0;
    };

    // `sysIcon` < 0: no icon.
    TAlert(QWidget *owner, const QString &title, const QString &text, const QStringList &captions,
           int sysIcon = 12);

    int nSelect() const { return m_select; }
    const QList<Line> &lines() const { return m_lines; }
    const QList<QPushButton *> &buttons() const { return m_buttons; }
    QSize buttonSize() const { return m_buttonSize; }
    QString className() const override { return QStringLiteral("TAlert"); }
    bool getMember(QStringView name, Value &out) const override;
    // Scripts set Title, cText, aCaption and nSysIcon after New; Create lays the box out again.
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    QStringList captions() const { return m_captions; }
    void setCaptions(const QStringList &captions);
    int sysIcon() const { return m_sysIcon; }
    void setSysIcon(int icon) { m_sysIcon = icon; }
    QWidget *iconControl() const { return m_icon; }
    // Lays the box out for the text and captions set (the text is consumed).
    void onFormLoad();
    // Splits the text set into lines and measures them (the text is consumed): the block's size.
    QSizeF measureText();
    void placeLines(QPointF pos, QSizeF size) { adjustPos(pos, size); }
    // Esc closes the box, Enter activates the button; true when the key was one of them.
    bool keyHandler(int platformKey, QPushButton *button);

    // The part of `text` before the first `separator`; `text` keeps what follows it.
    static QString cutStr(const QString &separator, QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QSizeF prepareText(QString text);
    void adjustPos(QPointF pos, QSizeF size);
    void layout(const QString &text);

    QStringList m_captions;
    QString m_text; // set by scripts, consumed by the layout
    int m_sysIcon;
    QWidget *m_icon = nullptr;
    int m_select = 0;
    QList<Line> m_lines;
    QList<QPushButton *> m_buttons;
    QSize m_buttonSize;
};

// ALERTBOX(owner, title, text, captions, icon): the number of the button chosen, 0 when the
// box was closed. Defaults: title " ", captions {"~Ok"}, icon 12.
MODINA_EXPORT int alertBox(QWidget *owner, const QString &title, const QString &text,
                           const QStringList &captions = {QStringLiteral("~Ok")}, int sysIcon = 12);

// MYMSGBOX kinds.
namespace msg {
constexpr int Information = 150;
constexpr int Warning = 151;
constexpr int Error = 152;
} // namespace msg

// MYMSGBOX: information, warning or error box with one OK button; warnings and errors are
// written to the event log first ("title" CR LF CR LF text). Any other kind does nothing.
MODINA_EXPORT void myMsgBox(QWidget *owner, double kind, const QString &text);

} // namespace zpv::gui
