#pragma once

#include "gui/modina_export.h"
#include "platform/dyn.h"
#include "platform/gui/colors.h"

#include <QFont>
#include <QMenu>
#include <QPixmap>

#include <optional>

namespace zpv::gui {

// A popup menu that measures and draws its own items: a coloured side bar with the title read
// bottom to top, item pictures, a rounded selection box, right-aligned accelerator hints after a
// tab. Items are the platform's records {caption or submenu, action, style, attribute}; only
// those with the owner-drawn attribute are measured and drawn here, the rest by the style.
class MODINA_EXPORT TImageMenu : public QMenu, public Dyn
{
    Q_OBJECT
public:
    static constexpr int kSeparatorStyle = 4;
    static constexpr int kOwnerDrawn = 131072;
    // DrawItem's action flags (1 draw whole, 2 selection changed) and state flag (1 selected).
    static constexpr int kDrawEntire = 1;
    static constexpr int kDrawSelect = 2;
    static constexpr int kSelected = 1;

    explicit TImageMenu(QWidget *parent = nullptr);
    ~TImageMenu() override;
    QString className() const override { return QStringLiteral("TImageMenu"); }

    // Public settings; BarText must be set before create(), the colours before drawing.
    QString barText;
    int itemSpace = 5;
    int imageBox = 1;
    int bgColor = makeRgbColor(94, 94, 94);
    int fgColor = makeRgbColor(255, 255, 255);
    int fsColor = makeRgbColor(255, 255, 255);
    int sbbfColor = makeRgbColor(200, 0, 0);
    int sbblColor = makeRgbColor(255, 255, 255);
    int sbftColor = makeRgbColor(255, 255, 255);
    int barBgColor = makeRgbColor(200, 0, 0);
    int barFgColor = makeRgbColor(255, 255, 255);

    // The caption this menu shows as an item of another menu ("~" marks the mnemonic).
    QString titleText() const { return m_title; }
    void setTitleText(const QString &title);

    // Measures the desktop font and the side bar; returns this menu.
    TImageMenu *create();
    // Frees the bar font and the pictures and removes every item.
    void destroy();
    // Adds an item record; a numeric picture names one of the program's numbered pictures
    // (none when the program has no such picture). Returns the item's position, from 1.
    int addItem(const Value &item, const Value &picture = Value());
    // Fills width and height of the item at `position` (from 1) as the menu lays it out.
    QSize measureItem(int position);
    // Draws the item at `position` into `rect` (Qt coordinates of the whole popup's surface).
    void drawItem(QPainter &painter, int position, int actionFlags, int stateFlags, const QRect &rect);
    // Shows the menu at a platform position (lower-left origin) within `window`.
    void popUpAt(QWidget *window, QPoint platformPos);

    int itemWidth() const { return m_itemWidth; }
    int fontWidth() const { return m_fontWidth; }
    int fontHeight() const { return m_fontHeight; }
    int barWidth() const { return m_barWidth; }
    bool hasBarFont() const { return m_barFont.has_value(); }
    // One entry per item added through addItem, in item order; a null pixmap is no picture.
    const QList<QPixmap> &itemImages() const { return m_itemImages; }

    bool getMember(QStringView name, Value &out) const override;
    bool setMember(QStringView name, const Value &value) override;
    bool callMethod(QStringView name, std::span<const Value> args, Value &result) override;

    // The item's caption as its record gives it: the text, a submenu's title, or nothing.
    std::optional<QString> captionOf(int position) const;
    bool isOwnerDrawn(const QAction *action) const;
    bool isSeparatorItem(int position) const;

protected:
    void initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Item
    {
        QAction *action = nullptr;
        Value caption;
        Value block;
        int style = 0;
        int attribute = 0;
    };
    const Item *itemAt(int position) const;
    int positionOf(const QAction *action) const;
    void runItem(QAction *action);

    QString m_title;
    std::vector<Item> m_items;
    QList<QPixmap> m_itemImages;
    int m_itemWidth = 0;
    int m_fontWidth = 0;
    int m_fontHeight = 0;
    std::optional<QFont> m_barFont;
    int m_barWidth = 0;
};

} // namespace zpv::gui
