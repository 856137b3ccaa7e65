#include "gui/thtml.h"

#include "db/pgquery.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/windowplace.h"
#include "gui/icons.h"
#include "platform/dyn.h"
#include "platform/geometry.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace zpv::gui {

namespace {

QToolButton *makeIcon(QWidget *parent, int number)
{
    auto *b = new QToolButton(parent);
    b->setIcon(icon(number));
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    return b;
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
    m_go = makeIcon(this, 661);
    m_stop = makeIcon(this, 671);
    m_print = makeIcon(this, 652);
    m_view = createWebView(this);
    m_view->widget()->setFocusPolicy(Qt::StrongFocus);
    const auto go = [this] { setUrl(m_edit->text().trimmed()); };
    m_edit->installEventFilter(new EnterFilter(m_edit, go));
    connect(m_go, &QToolButton::clicked, this, go);
    connect(m_stop, &QToolButton::clicked, this, [this] { m_view->stop(); });
    connect(m_print, &QToolButton::clicked, this, [this] { m_view->print(); });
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

bool THtml::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (sameName(name, u"SetUrl")) {
        setUrl(args.empty() ? QString() : args[0].text());
        return true;
    }
    return TDialog::callMethod(name, args, result);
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
