#include "gui/thtml.h"

#include "db/pgquery.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/windowplace.h"
#include "gui/dynprops.h"
#include "gui/icons.h"
#include "gui/ticon.h"
#include "gui/widgetpart.h"
#include "platform/codeblock.h"
#include "platform/dyn.h"
#include "platform/geometry.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace zpv::gui {

namespace {

TIcon *makeIcon(QWidget *parent, int number, std::function<void()> action)
{
    auto *icon = new TIcon(parent, {}, QSize(24, 24), number);
    icon->activate = makeBlock([action = std::move(action)](std::span<const Value>) {
        action();
        return Value();
    });
    icon->create();
    return icon;
}

// Enter in the address field navigates.
class EnterFilter final : public QObject
{
public:
    EnterFilter(QObject *parent, std::function<void()> fn) : QObject(parent), m_fn(std::move(fn)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress
            && platformKeyCode(static_cast<QKeyEvent *>(event)) == key::Enter) {
            m_fn();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_fn;
};

} // namespace

THtml::THtml(QWidget *owner)
    : TDialog(owner, QPoint(482, 412), QSize(800, 600), true)
{
    setClassName(QStringLiteral("THtml"));
    setWindowTitle(QStringLiteral("Web pregled"));
    setFont(platformFont(u"8.Arial"));
    setMinMaxButtons(true, true);
    setSizeable(true);
    setAttribute(Qt::WA_DeleteOnClose);
    m_edit = new QLineEdit(this);
    m_edit->setMaxLength(200);
    setBackground(m_edit, clr::SysEntryField);
    const auto go = [this] { setUrl(m_edit->text().trimmed()); };
    m_go = makeIcon(this, 661, go);
    m_stop = makeIcon(this, 671, [this] { m_view->stop(); });
    m_print = makeIcon(this, 652, [this] { m_view->print(); });
    m_view = createWebView(this);
    m_view->widget()->setFocusPolicy(Qt::StrongFocus);
    m_edit->installEventFilter(new EnterFilter(m_edit, go));
}

Value THtml::anchors() const
{
    // {control, {position codes}, {size codes}} as ANCHORING takes them.
    const auto entry = [](const Value &control, const char *x, const char *y, const char *w, const char *h) {
        return Value::list(control, Value::list(QString::fromLatin1(x), QString::fromLatin1(y)),
                           Value::list(QString::fromLatin1(w), QString::fromLatin1(h)));
    };
    return Value::list(entry(partValue(m_edit, "XbpSLE"), "XF", "YR", "XR", "YF"),
                       entry(objectValue(m_go), "XR", "YR", "XF", "YF"),
                       entry(objectValue(m_stop), "XR", "YR", "XF", "YF"),
                       entry(objectValue(m_print), "XR", "YR", "XF", "YF"),
                       entry(partValue(m_view->widget(), "XbpActiveXControl"), "XF", "YF", "XR", "YR"));
}

THtml::~THtml() = default;

void THtml::resizeEvent(QResizeEvent *event)
{
    TDialog::resizeEvent(event);
    // Anchors of the 800 x 600 layout: the field grows in width, the icons follow the right
    // and top edges, the page grows both ways.
    const QSize client = size();
    const QSize design = clientSizeFromOuter(QSize(800, 600));
    const int dx = client.width() - design.width();
    const int dy = client.height() - design.height();
    placeChild(m_edit, QPoint(4, 536 + dy), QSize(600 + dx, 20));
    placeChild(m_go, QPoint(608 + dx, 536 + dy), QSize(24, 24));
    placeChild(m_stop, QPoint(636 + dx, 536 + dy), QSize(24, 24));
    placeChild(m_print, QPoint(712 + dx, 536 + dy), QSize(24, 24));
    placeChild(m_view->widget(), QPoint(4, 4), QSize(784 + dx, 524 + dy));
}

void THtml::setUrl(const QString &address)
{
    m_edit->setText(address);
    m_view->navigate(addressFromText(address));
}

namespace {

const DynTable<THtml> &bindings()
{
    static const DynTable<THtml> table(
        {
            {"Anchor", [](const THtml &h) { return h.anchors(); }, nullptr},
            {"EdtUrl", [](const THtml &h) { return partValue(h.addressField(), "XbpSLE"); }, nullptr},
            {"IcoGo", [](const THtml &h) { return objectValue(h.goIcon()); }, nullptr},
            {"IcoStop", [](const THtml &h) { return objectValue(h.stopIcon()); }, nullptr},
            {"IcoPrint", [](const THtml &h) { return objectValue(h.printIcon()); }, nullptr},
            {"Html", [](const THtml &h) { return partValue(h.view()->widget(), "XbpActiveXControl"); }, nullptr},
        },
        {
            {"SetUrl", [](THtml &h, std::span<const Value> a) {
                 h.setUrl(arg(a, 0).text());
                 return Value();
             }},
        });
    return table;
}

} // namespace

bool THtml::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || TDialog::getMember(name, out);
}

bool THtml::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || TDialog::callMethod(name, args, result);
}

Value urlGet(const QString &key)
{
    TQuery query;
    query.addLine(u"select naziv, sadrzaj");
    query.addLine(u"from postavke");
    query.addLine(u"where sifra=$URL;");
    query.setParam(u"Url", key);
    const ResultPtr rs = PGUSE(nullptr, Value(query.result()));
    Value out = Value::array();
    if (rs && rs->exist())
        out = Value::list(rs->fieldGet(Value("naziv")).text().trimmed(),
                          rs->fieldGet(Value("sadrzaj")).text().trimmed());
    if (rs)
        PGCLOSE(rs);
    return out;
}

THtml *urlView(QString title, QString address, QWidget *owner, QWidget *parent)
{
    if (!address.isEmpty() && !address.contains(QLatin1String("http"))) {
        const Value row = urlGet(address);
        if (row.size() == 2) {
            title = row.at(0).text();
            address = row.at(1).text();
        }
    }
    auto *html = new THtml(owner);
    html->setWindowTitle(title);
    // Centred on its parent, by default the desktop, not on the owner; placed before it is
    // shown, so it never appears at the default position.
    centerOn(html, parent);
    html->show();
    html->activateWindow();
    if (!address.isEmpty())
        html->setUrl(address);
    return html;
}

} // namespace zpv::gui
