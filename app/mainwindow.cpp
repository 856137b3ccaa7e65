#include "app/mainwindow.h"

#include "app/statusinfo.h"

#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpostgre.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/dynprops.h"
#include "gui/elementdyn.h"
#include "gui/icons.h"
#include "gui/kalkulator.h"
#include "gui/menubuilder.h"
#include "gui/message.h"
#include "gui/tbusybox.h"
#include "gui/timagemenu.h"
#include "gui/widgetpart.h"
#include "platform/codeblock.h"
#include "platform/eventlog.h"
#include "platform/geometry.h"
#include "platform/globals.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace zpv::shell {

namespace {

constexpr int kStripHeight = 120;

QFont statusFont()
{
    return gui::platformFont(u"10.MS Sans Serif Bold");
}

// F12 opens the calculator while this loop is the one waiting (no modal dialog runs). The key
// still reaches its target; only its first receiver counts, not the parents it climbs to.
class CalculatorKey final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F12
            || !watched->isWidgetType() || QApplication::activeModalWidget())
            return false;
        auto *target = static_cast<QWidget *>(watched);
        const QWidget *focus = QApplication::focusWidget();
        if (focus ? target != focus : !target->isWindow())
            return false;
        QPointer<QWidget> owner = target->window();
        QTimer::singleShot(0, [owner] { gui::openCalculator(owner); });
        return false;
    }
};

} // namespace

TMain::TMain(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowIcon(gui::icon(100));
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int desktopWidth = screen ? screen->availableGeometry().width() : 1280;
    const int clientHeight = clientSizeFromOuter({800, kStripHeight}).height();
    setMinimumSize(clientSizeFromOuter({800, kStripHeight}).width(), clientHeight);
    setMaximumSize(qMax(desktopWidth, minimumWidth()), clientHeight);
    resize(clientSizeFromOuter({800, kStripHeight}));
    setAutoFillBackground(true);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false);
    auto makeLine = [this](Qt::Alignment align, int foreground) {
        auto *l = new QLabel(this);
        l->setFont(statusFont());
        l->setAlignment(align);
        gui::setForeground(l, foreground);
        return l;
    };
    m_statInfo1 = makeLine(Qt::AlignCenter, gui::clr::DarkBlue);
    m_statInfo2 = makeLine(Qt::AlignCenter, gui::clr::DarkBlue);
    m_statusBar = makeLine(Qt::AlignLeft | Qt::AlignVCenter, gui::clr::Blue);
    gui::setBackground(m_statusBar, gui::clr::White);
    resizeEvent(nullptr);
}

TMain::~TMain() = default;

void TMain::resizeEvent(QResizeEvent *)
{
    const int h = height();
    const int w = width() - 12;
    m_menuBar->setGeometry(0, 0, width(), m_menuBar->sizeHint().height());
    m_statInfo1->setGeometry(fromPlatformRect({0, 40}, {w, 20}, h));
    m_statInfo2->setGeometry(fromPlatformRect({0, 20}, {w, 20}, h));
    m_statusBar->setGeometry(fromPlatformRect({0, 0}, {w, 20}, h));
}

void TMain::placeAsStrip()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Placed by hand: a window manager may ignore the maximum size when maximising, and
    // without one nothing is maximised at all.
    const QRect area = screen->availableGeometry();
    const int frameWidth = frameGeometry().width() - width();
    resize(qBound(minimumWidth(), area.width() - frameWidth, maximumWidth()), height());
    move(area.topLeft());
}

void TMain::setModalResult(int result)
{
    m_modalResult = result;
    Q_EMIT modalResultChanged(result);
}

void TMain::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (m_modalResult == 0)
        izlaz();
}

void TMain::izlaz()
{
    if (gui::ask(QStringLiteral("Izlaz iz programa"), gui::YesFirst, this))
        setModalResult(2);
}

void TMain::odjava()
{
    if (gui::ask(QStringLiteral("Odjava?"), gui::YesFirst, this))
        setModalResult(2);
}

void TMain::setInfo()
{
    const StatusTexts s = statusTexts(globalVariable(u"SysApp"), globalVariable(u"SysUsr"),
                                      globalVariable(u"SysKli"));
    setWindowTitle(s.title);
    m_statusBar->setText(s.statusBar);
    m_statInfo1->setText(s.info1);
    m_statInfo2->setText(s.info2);
}

gui::TImageMenu *TMain::newSubMenu(QWidget *parent, const QString &caption)
{
    return gui::newSubMenu(parent, caption);
}

gui::TImageMenu *TMain::loadSubMenu(int pripada, const QString &caption)
{
    auto *sub = newSubMenu(m_menuBar, caption);
    gui::addMenuItems(sub, pripada,
                      [this](const gui::MenuAction &action) { gui::runMenuItem(this, action); });
    return sub;
}

void TMain::onFormLoad()
{
    {
        gui::TBusyBox busy;
        busy.showBusy(QStringLiteral("Korisničke postavke ..."));
        loadMenu();
    }
    setInfo();
}

Value TMain::anchors() const
{
    // Each status line keeps its place and height and follows the window's width.
    Value out = Value::array();
    for (QLabel *line : {m_statInfo1, m_statInfo2, m_statusBar})
        out.arrayPtr()->push_back(Value::list(gui::partValue(line, "XbpStatic"), Value::list(QStringLiteral("XF"), QStringLiteral("YF")),
                                              Value::list(QStringLiteral("XR"), QStringLiteral("YF"))));
    return out;
}

void TMain::loadMenu()
{
    // The old submenus go with their items; later, as an item of one may be running this.
    for (auto *old : m_menuBar->findChildren<gui::TImageMenu *>(Qt::FindDirectChildrenOnly))
        old->deleteLater();
    m_menuBar->clear();
    gui::addMenuItems(m_menuBar, 0,
                      [this](const gui::MenuAction &action) { gui::runMenuItem(this, action); });
    resizeEvent(nullptr);
}

namespace {

Value self(TMain &w)
{
    return objectValue(&w);
}

const DynTable<TMain> &bindings()
{
    static const DynTable<TMain> table(
        &gui::controlTable(),
        {
            {"ModalResult", [](const TMain &w) { return Value(w.modalResult()); },
             [](TMain &w, const Value &v) { w.setModalResult(v.toInt()); }},
            {"Anchor", [](const TMain &w) { return w.anchors(); }, nullptr},
            {"StatusBar", [](const TMain &w) { return gui::partValue(w.statusBar(), "XbpStatic"); },
             nullptr},
            {"StatInfo1", [](const TMain &w) { return gui::partValue(w.statInfo1(), "XbpStatic"); },
             nullptr},
            {"StatInfo2", [](const TMain &w) { return gui::partValue(w.statInfo2(), "XbpStatic"); },
             nullptr},
        },
        {
            {"SetInfo",
             [](TMain &w, std::span<const Value>) {
                 w.setInfo();
                 return Value();
             }},
            {"LoadMenu",
             [](TMain &w, std::span<const Value>) {
                 w.loadMenu();
                 return self(w);
             }},
            {"LoadSubMenu",
             [](TMain &w, std::span<const Value> a) {
                 return objectValue(w.loadSubMenu(arg(a, 1).toInt(), arg(a, 2).text()));
             }},
            {"OnFormLoad",
             [](TMain &w, std::span<const Value>) {
                 w.onFormLoad();
                 return Value();
             }},
            {"Izlaz",
             [](TMain &w, std::span<const Value>) {
                 w.izlaz();
                 return Value();
             }},
            {"Odjava",
             [](TMain &w, std::span<const Value>) {
                 w.odjava();
                 return Value();
             }},
        });
    return table;
}

} // namespace

bool TMain::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out);
}

bool TMain::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value);
}

bool TMain::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result);
}

int mainDisp()
{
    TMain window;
    window.onFormLoad();

    TType *app = TType::from(globalVariable(u"SysApp"));
    if (app)
        app->set(u"App", objectValue(&window));
    CalculatorKey f12;
    qApp->installEventFilter(&f12);
    window.show();
    window.placeAsStrip();
    window.activateWindow();
    // A reconnect that cannot continue the login says so and goes back to the login; the news
    // may come from the keep-alive's thread.
    const auto pg = defaultConnection();
    if (pg) {
        pg->setIdentityLostHandler([target = QPointer<TMain>(&window)](const QString &text) {
            QMetaObject::invokeMethod(
                qApp,
                [target, text] {
                    if (!target || target->modalResult() != 0)
                        return;
                    showFailure(text);
                    if (target)
                        target->setModalResult(1);
                },
                Qt::QueuedConnection);
        });
    }
    QEventLoop loop;
    QObject::connect(&window, &TMain::modalResultChanged, &loop, [&loop](int r) {
        if (r != 0)
            loop.quit();
    });
    if (window.modalResult() == 0)
        loop.exec();
    if (pg)
        pg->setIdentityLostHandler({});
    qApp->removeEventFilter(&f12);
    if (app)
        app->set(u"App", Value());
    return window.modalResult();
}

} // namespace zpv::shell
