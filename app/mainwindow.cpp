#include "app/mainwindow.h"

#include "app/statusinfo.h"

#include "db/pgquery.h"
#include "db/tpostgre.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/icons.h"
#include "gui/kalkulator.h"
#include "gui/talert.h"
#include "gui/tbusybox.h"
#include "gui/timagemenu.h"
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

constexpr int kMaxMenuDepth = 16;
constexpr int kStripHeight = 120;

QString menuQuery()
{
    return QStringLiteral(
        "select m.*, case when s.submeni is not null then true else false end as submeni\r\n"
        "from (select *\r\n"
        "from view_korisnik_grupa_meni\r\n"
        "where pripada=$PRIPADA) m\r\n"
        "left outer join (select pripada, count(*) as submeni from view_korisnik_grupa_meni "
        "group by pripada) s on s.pripada=m.sifra\r\n"
        "order by m.poredak;\r\n");
}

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
    if (gui::myMsgAlert(this, QStringLiteral("Izlaz iz programa")))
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

QList<MenuRow> TMain::menuRows(int pripada)
{
    QList<MenuRow> rows;
    auto pg = defaultConnection();
    if (!pg)
        return rows;
    const Value query = TQuery::newObject();
    TQuery *q = TQuery::from(query);
    q->setQuery(menuQuery());
    q->setParam(u"Pripada", pripada);
    ResultPtr r = PGUSE(pg.get(), query);
    for (int row = 0; r && row < r->rows(); ++row) {
        auto get = [&](const char *name) { return r->fieldGet(Value(name), row + 1); };
        auto text = [&](const char *name) { return get(name).text(); };
        MenuRow m;
        m.sifra = get("sifra").toInt();
        m.pripada = get("pripada").toInt();
        m.naziv = text("naziv").trimmed();
        m.tip = text("tip").trimmed();
        m.lib = text("lib");
        m.interfejs = text("interfejs");
        m.plista = text("plista");
        m.submeni = get("submeni").logical();
        rows << m;
    }
    PGCLOSE(r);
    return rows;
}

void TMain::runAction(const MenuAction &action)
{
    const Result<Value> r = runMenuAction(action);
    if (r)
        return;
    if (!r.error().detail.isEmpty())
        eventLog().write(EventLog::Type::Error, r.error().detail);
    // An expression's error has had its box from the error handler already.
    if (!action.block)
        gui::myMsgBox(this, gui::msg::Error, r.error().message);
}

void TMain::addItems(QWidget *target, int pripada, QSet<int> &visited, int depth)
{
    // The bar's items are drawn by the platform; every submenu is an image menu whose items
    // it draws itself, without pictures.
    auto *bar = qobject_cast<QMenuBar *>(target);
    auto *menu = qobject_cast<gui::TImageMenu *>(target);
    auto addRecord = [menu](const Value &caption, const Value &block, int style) {
        menu->addItem(Value::list(caption, block, style, gui::TImageMenu::kOwnerDrawn));
        return menu->actions().constLast();
    };
    for (const MenuRow &row : menuRows(pripada)) {
        if (visited.contains(row.sifra))
            continue; // a cycle in the rows' parents
        visited.insert(row.sifra);
        if (row.submeni && depth < kMaxMenuDepth) {
            auto *sub = new gui::TImageMenu(target);
            sub->barText = QString(row.naziv).remove(u'~'); // the mnemonic mark means nothing there
            sub->setTitleText(row.naziv);
            sub->create();
            addItems(sub, row.sifra, visited, depth + 1);
            if (bar)
                bar->addMenu(sub);
            else
                addRecord(objectValue(sub), Value(), 0);
            continue;
        }
        if (row.tip == u"S") {
            if (menu)
                addRecord(Value(), Value(), gui::TImageMenu::kSeparatorStyle);
            continue;
        }
        if (row.tip != u"M" && row.tip != u"B" && row.tip != u"D")
            continue;
        Result<MenuAction> prepared = row.tip == u"M" ? Result<MenuAction>(MenuAction())
                                                      : prepareMenuAction(row);
        Value block;
        if (prepared && row.tip != u"M")
            block = makeBlock([this, action = prepared.value()](std::span<const Value>) {
                runAction(action);
                return Value();
            });
        QAction *a = nullptr;
        if (bar) {
            a = bar->addAction(QString(row.naziv).replace(u'~', u'&'));
            if (!block.isNil())
                connect(a, &QAction::triggered, this, [block] { evalValue(block); });
        } else {
            a = addRecord(row.naziv, block, 0);
        }
        if (!prepared) {
            // One bad row never stops the menu: it is shown disabled and logged.
            a->setEnabled(false);
            a->setToolTip(prepared.error().message);
            eventLog().write(EventLog::Type::Warning, prepared.error().message + u' '
                                                          + prepared.error().detail);
        }
    }
}

void TMain::loadMenu()
{
    // The old submenus go with their items; later, as an item of one may be running this.
    for (auto *old : m_menuBar->findChildren<gui::TImageMenu *>(Qt::FindDirectChildrenOnly))
        old->deleteLater();
    m_menuBar->clear();
    QSet<int> visited;
    addItems(m_menuBar, 0, visited, 0);
    resizeEvent(nullptr);
}

bool TMain::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"ModalResult")) {
        out = m_modalResult;
        return true;
    }
    return false;
}

bool TMain::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"ModalResult")) {
        setModalResult(value.toInt());
        return true;
    }
    return false;
}

bool TMain::callMethod(QStringView name, std::span<const Value>, Value &result)
{
    if (sameName(name, u"SetInfo"))
        setInfo();
    else if (sameName(name, u"LoadMenu"))
        loadMenu();
    else if (sameName(name, u"Izlaz"))
        izlaz();
    else
        return false;
    result = Value();
    return true;
}

int mainDisp()
{
    TMain window;
    {
        gui::TBusyBox busy;
        busy.showBusy(QStringLiteral("Korisničke postavke ..."));
        window.loadMenu();
    }
    window.setInfo();

    TType *app = TType::from(globalVariable(u"SysApp"));
    if (app)
        app->set(u"App", objectValue(&window));
    CalculatorKey f12;
    qApp->installEventFilter(&f12);
    window.show();
    window.placeAsStrip();
    window.activateWindow();
    QEventLoop loop;
    QObject::connect(&window, &TMain::modalResultChanged, &loop, [&loop](int r) {
        if (r != 0)
            loop.quit();
    });
    if (window.modalResult() == 0)
        loop.exec();
    qApp->removeEventFilter(&f12);
    if (app)
        app->set(u"App", Value());
    return window.modalResult();
}

} // namespace zpv::shell
