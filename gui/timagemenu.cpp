#include "gui/timagemenu.h"

#include "gui/controlsupport.h"
#include "gui/dynprops.h"
#include "gui/icons.h"
#include "platform/codeblock.h"
#include "platform/geometry.h"
#include "platform/gui/fonts.h"

#include <QApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace zpv::gui {

namespace {

// Hands the sizes of owner-drawn items to the menu and drops the style's frame and margins,
// so that item rectangles span the whole popup as the drawing expects.
class ImageMenuStyle final : public QProxyStyle
{
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        auto *menu = qobject_cast<const TImageMenu *>(widget);
        if (type == CT_MenuItem && menu && option && option->styleObject) {
            auto *action = qobject_cast<const QAction *>(option->styleObject);
            if (action && menu->isOwnerDrawn(action)) {
                auto *m = const_cast<TImageMenu *>(menu);
                const QSize s = m->measureItem(int(m->actions().indexOf(action)) + 1);
                // A zero width would make the menu skip the item altogether.
                return QSize(qMax(1, s.width()), s.height());
            }
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (qobject_cast<const TImageMenu *>(widget)
            && (metric == PM_MenuPanelWidth || metric == PM_MenuHMargin || metric == PM_MenuVMargin))
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Disabled items are drawn and selected like any other.
        if (hint == SH_Menu_AllowActiveAndDisabled && qobject_cast<const TImageMenu *>(widget))
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle *imageMenuStyle()
{
    static QPointer<ImageMenuStyle> style;
    if (!style) {
        style = new ImageMenuStyle;
        style->setParent(qApp);
    }
    return style;
}

// The platform marks a mnemonic with "~", Qt with "&".
QString qtMnemonicText(QString caption)
{
    caption.replace(u'&', QStringLiteral("&&"));
    caption.replace(u'~', u'&');
    return caption;
}

QRectF inner(const QRect &r)
{
    return QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
}

} // namespace

TImageMenu::TImageMenu(QWidget *parent)
    : QMenu(parent)
{
    setStyle(imageMenuStyle());
    setContentsMargins(0, 0, 0, 0);
    setSeparatorsCollapsible(false);
}

TImageMenu::~TImageMenu() = default;

void TImageMenu::setTitleText(const QString &title)
{
    m_title = title;
    setTitle(qtMnemonicText(title.section(u'\t', 0, 0)));
}

TImageMenu *TImageMenu::create()
{
    const QFontMetrics fm(font());
    m_fontWidth = fm.averageCharWidth();
    m_fontHeight = fm.height();
    if (!barText.isEmpty()) {
        m_barFont = platformFont(u"12.Tahoma Bold CE");
        m_barWidth = QFontMetrics(*m_barFont).height();
        m_itemWidth = m_barWidth + fm.horizontalAdvance(barText) + 8 * m_fontWidth + 3 * itemSpace;
    }
    return this;
}

void TImageMenu::destroy()
{
    m_barFont.reset();
    m_itemImages.clear();
    m_items.clear();
    hide();
    clear();
}

int TImageMenu::addItem(const Value &item, const Value &picture)
{
    QPixmap image;
    if (picture.isNumber() && hasPicture(picture.toInt()))
        image = pixmap(picture.toInt());
    // The picture must fit the reserved box, or the selection frame would cut through it.
    if (!image.isNull())
        imageBox = qMax(imageBox, image.width());
    m_itemImages.append(image);

    Item rec;
    rec.caption = item.at(0);
    rec.block = item.at(1);
    rec.style = item.at(2).toInt();
    rec.attribute = item.at(3).toInt();
    if (auto *sub = qobject_cast<QMenu *>(widgetOf(rec.caption))) {
        rec.action = addMenu(sub);
    } else if (rec.style & kSeparatorStyle) {
        rec.action = addSeparator();
    } else {
        rec.action = addAction(qtMnemonicText(rec.caption.text().section(u'\t', 0, 0)));
        QAction *a = rec.action;
        connect(a, &QAction::triggered, this, [this, a] { runItem(a); });
    }
    m_items.push_back(rec);
    return int(actions().size());
}

const TImageMenu::Item *TImageMenu::itemAt(int position) const
{
    const QList<QAction *> acts = actions();
    if (position < 1 || position > acts.size())
        return nullptr;
    for (const Item &it : m_items) {
        if (it.action == acts[position - 1])
            return &it;
    }
    return nullptr;
}

int TImageMenu::positionOf(const QAction *action) const
{
    return int(actions().indexOf(action)) + 1;
}

bool TImageMenu::isOwnerDrawn(const QAction *action) const
{
    const Item *it = itemAt(positionOf(action));
    return it && (it->attribute & kOwnerDrawn);
}

bool TImageMenu::isSeparatorItem(int position) const
{
    const Item *it = itemAt(position);
    return it && (it->style & kSeparatorStyle);
}

std::optional<QString> TImageMenu::captionOf(int position) const
{
    const Item *it = itemAt(position);
    if (!it)
        return std::nullopt;
    if (it->caption.isCharacter())
        return it->caption.text();
    if (auto *sub = qobject_cast<TImageMenu *>(widgetOf(it->caption)))
        return sub->titleText();
    if (auto *sub = qobject_cast<QMenu *>(widgetOf(it->caption)))
        return sub->title();
    return std::nullopt;
}

QSize TImageMenu::measureItem(int position)
{
    if (isSeparatorItem(position))
        return {m_itemWidth, itemSpace};
    const int height = m_fontHeight + 2 * itemSpace;
    const std::optional<QString> caption = captionOf(position);
    if (!caption)
        return {m_barWidth + m_itemWidth + 4 * itemSpace + 8 * m_fontWidth, height};
    QString shown = *caption;
    shown.remove(u'~');
    shown.remove(u'\t');
    const int width = m_barWidth + QFontMetrics(font()).horizontalAdvance(shown) + 8 * m_fontWidth
                      + 4 * itemSpace;
    m_itemWidth = qMax(m_itemWidth, width);
    return {width, height};
}

void TImageMenu::drawItem(QPainter &p, int n, int actionFlags, int stateFlags, const QRect &item)
{
    const int sp = itemSpace;
    const int x1 = item.left();
    const int x2 = item.left() + item.width();
    const int top = item.top();
    const int h = item.height();
    const qreal ym = top + (h - 1) / 2.0;
    const QRect textRect(QPoint(x1 + m_barWidth + 3 * sp + imageBox, top), QPoint(x2 - sp, top + h - 1));
    QRect selRect(QPoint(x1 + m_barWidth + sp, top), QPoint(x2 - sp, top + h - 1));

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if ((actionFlags & kDrawEntire) && n == 1) {
        p.fillRect(rect(), platformColor(bgColor));
        p.fillRect(QRect(0, 0, m_barWidth, height()), platformColor(barBgColor));
        if (!barText.isEmpty() && m_barFont) {
            p.save();
            p.setFont(*m_barFont);
            p.setPen(platformColor(barFgColor));
            // Reads bottom to top, beginning ItemSpace above the bottom; its top edge on the left.
            p.translate(0, height() - sp);
            p.rotate(-90);
            p.drawText(QRectF(0, 0, height(), m_barWidth), Qt::AlignLeft | Qt::AlignTop, barText);
            p.restore();
        }
        actionFlags |= kDrawSelect;
    }

    const QPixmap picture = m_itemImages.value(n - 1);
    if (!picture.isNull())
        p.drawPixmap(x1 + m_barWidth + 2 * sp, top + (h - 1 - picture.height()) / 2, picture);

    if (actionFlags & kDrawSelect) {
        const bool selected = stateFlags & kSelected;
        const QColor line = platformColor(selected ? sbblColor : bgColor);
        if (!picture.isNull()) {
            p.setPen(line);
            p.setBrush(Qt::NoBrush);
            p.drawRect(inner(QRect(QPoint(selRect.left(), top),
                                   QPoint(selRect.left() + imageBox + 2 * sp, top + h - 1))));
            selRect.setLeft(selRect.left() + imageBox + 2 * sp);
        }
        p.setPen(selected ? QPen(line) : QPen(Qt::NoPen));
        p.setBrush(platformColor(selected ? sbbfColor : bgColor));
        p.drawRoundedRect(inner(selRect), 12, 8);
    }

    const std::optional<QString> caption = captionOf(n);
    if (caption) {
        const bool lit = (actionFlags & kDrawSelect) && (stateFlags & kSelected);
        p.setPen(platformColor(lit ? sbftColor : fgColor));
        p.setFont(font());
        QString text = *caption;
        const qsizetype tab = text.indexOf(u'\t');
        if (tab >= 0) {
            const QString hint = text.mid(tab + 1);
            const int right = textRect.right() + 1 - sp;
            p.drawText(QRectF(textRect.left(), top, right - textRect.left(), h),
                       Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, hint);
            text = text.left(tab);
        }
        p.drawText(QRect(QPoint(textRect.left() + sp, top), textRect.bottomRight()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                   qtMnemonicText(text));
    } else {
        p.setPen(platformColor(fsColor));
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawLine(QPointF(selRect.left() + sp, ym), QPointF(selRect.right() + 1 - 2 * sp, ym));
    }
    p.restore();
}

void TImageMenu::initStyleOption(QStyleOptionMenuItem *option, const QAction *action) const
{
    QMenu::initStyleOption(option, action);
    // Lets the style ask this menu for the size of the item it is measuring.
    option->styleObject = const_cast<QAction *>(action);
}

void TImageMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QList<QAction *> acts = actions();
    if (acts.isEmpty() || !isOwnerDrawn(acts.first())) {
        QStyleOption panel;
        panel.initFrom(this);
        style()->drawPrimitive(QStyle::PE_PanelMenu, &panel, &p, this);
    }
    for (int i = 0; i < acts.size(); ++i) {
        QAction *a = acts[i];
        const QRect r = actionGeometry(a);
        if (r.isEmpty() || !a->isVisible())
            continue;
        const bool selected = activeAction() == a;
        if (isOwnerDrawn(a)) {
            drawItem(p, i + 1, kDrawEntire | (selected ? kDrawSelect : 0), selected ? kSelected : 0, r);
        } else {
            QStyleOptionMenuItem opt;
            initStyleOption(&opt, a);
            opt.rect = r;
            style()->drawControl(QStyle::CE_MenuItem, &opt, &p, this);
        }
    }
}

void TImageMenu::runItem(QAction *action)
{
    const Item *it = itemAt(positionOf(action));
    if (!it || !it->block.isBlock())
        return;
    evalValue(it->block, std::array{Value(positionOf(action)), Value(), objectValue(this)});
}

void TImageMenu::popUpAt(QWidget *window, QPoint platformPos)
{
    if (!window) {
        popup(platformPos);
        return;
    }
    // The flip between lower-left and upper-left origins is its own inverse.
    popup(window->mapToGlobal(toPlatformPoint(platformPos, window->height())));
}

namespace {

template<int TImageMenu::*Field>
DynProp<TImageMenu> intProp(const char *name)
{
    return {name, [](const TImageMenu &m) { return Value(m.*Field); },
            [](TImageMenu &m, const Value &v) { m.*Field = v.toInt(); }};
}

const DynProp<TImageMenu> menuProps[] = {
    {"BarText", [](const TImageMenu &m) { return Value(m.barText); },
     [](TImageMenu &m, const Value &v) { m.barText = v.text(); }},
    {"Title", [](const TImageMenu &m) { return Value(m.titleText()); },
     [](TImageMenu &m, const Value &v) { m.setTitleText(v.text()); }},
    intProp<&TImageMenu::itemSpace>("ItemSpace"),
    intProp<&TImageMenu::imageBox>("ImageBox"),
    intProp<&TImageMenu::bgColor>("BgColor"),
    intProp<&TImageMenu::fgColor>("FgColor"),
    intProp<&TImageMenu::fsColor>("FsColor"),
    intProp<&TImageMenu::sbbfColor>("SBbfColor"),
    intProp<&TImageMenu::sbblColor>("SBblColor"),
    intProp<&TImageMenu::sbftColor>("SBftColor"),
    intProp<&TImageMenu::barBgColor>("BarBgColor"),
    intProp<&TImageMenu::barFgColor>("BarFgColor"),
    {"ItemWidth", [](const TImageMenu &m) { return Value(m.itemWidth()); }, nullptr},
    {"FontWidth", [](const TImageMenu &m) { return Value(m.fontWidth()); }, nullptr},
    {"FontHeight", [](const TImageMenu &m) { return Value(m.fontHeight()); }, nullptr},
    {"BarWidth", [](const TImageMenu &m) { return Value(m.barWidth()); }, nullptr},
};

const DynMethod<TImageMenu> menuMethods[] = {
    {"Create", [](TImageMenu &m, std::span<const Value>) { return objectValue(m.create()); }},
    {"Destroy", [](TImageMenu &m, std::span<const Value>) { m.destroy(); return Value(); }},
    {"AddItem", [](TImageMenu &m, std::span<const Value> a) { return Value(m.addItem(arg(a, 0), arg(a, 1))); }},
    {"MeasureItem",
     [](TImageMenu &m, std::span<const Value> a) {
         const QSize s = m.measureItem(arg(a, 0).toInt());
         Value size = arg(a, 1);
         if (size.isArray() && size.size() >= 2) {
             size[0] = s.width();
             size[1] = s.height();
         }
         return size;
     }},
    {"PopUp",
     [](TImageMenu &m, std::span<const Value> a) {
         const Value pos = arg(a, 1);
         m.popUpAt(widgetOf(arg(a, 0)), QPoint(pos.at(0).toInt(), pos.at(1).toInt()));
         return Value();
     }},
};

} // namespace

bool TImageMenu::getMember(QStringView name, Value &out) const
{
    return readProp(menuProps, *this, name, out);
}

bool TImageMenu::setMember(QStringView name, const Value &value)
{
    return writeProp(menuProps, *this, name, value);
}

bool TImageMenu::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return callTable(menuMethods, *this, name, args, result);
}

} // namespace zpv::gui
