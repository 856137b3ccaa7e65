#include "app/logindialog.h"

#include "app/connectsettings.h"
#include "app/konekcijedialog.h"
#include "app/statusinfo.h"

#include "db/login.h"
#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpostgre.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/icons.h"
#include "gui/message.h"
#include "gui/tarlistbox.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/gui/colors.h"
#include "platform/globals.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/settingsstore.h"

#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace zpv::shell {

namespace {

TType *sysApp()
{
    return TType::from(globalVariable(u"SysApp"));
}

QFont labelFont()
{
    return gui::platformFont(u"8.MS Sans Serif Bold");
}

QFont fieldFont()
{
    return gui::platformFont(u"8.MS Sans Serif");
}

Value clickAction(std::function<void()> fn)
{
    return makeBlock([fn = std::move(fn)](std::span<const Value>) {
        fn();
        return Value();
    });
}

// A drop-down list is placed by its closed field, level with its label.
gui::TArListBox *dropDown(QWidget *parent, QPoint lowerLeft, int width)
{
    auto *list = new gui::TArListBox(parent);
    gui::placeChild(list, lowerLeft, {width, 20});
    return list;
}

} // namespace

TLogIn::TLogIn(QWidget *owner) : gui::TDialog(owner, {482, 237}, {300, 290})
{
    setTitle(QStringLiteral("Prijava"));
    setWindowIcon(gui::icon(101));
    setFont(gui::platformFont(u"8.Arial"));

    m_bmpLogo = new QLabel(this);
    m_bmpLogo->setPixmap(gui::pixmap(50, {295, 60}));
    gui::placeChild(m_bmpLogo, {0, 196}, {295, 60});

    auto label = [&](const QString &text, int y) {
        auto *l = new QLabel(text, this);
        l->setFont(labelFont());
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gui::placeChild(l, {4, y}, {96, 20});
        return l;
    };
    m_lblKonekcije = label(QStringLiteral("Konekcija"), 140);
    m_lstKonekcije = dropDown(this, {104, 140}, 148);
    m_icoConn = new gui::TIcon(this, {260, 140}, {24, 24}, 510);
    m_icoConn->setFocusPolicy(Qt::NoFocus);
    m_icoConn->setToolTip(QStringLiteral("Postavka konekcija"));
    m_icoConn->activate = clickAction([this] { postavka(); });

    label(QStringLiteral("Radna godina"), 112);
    m_lstGodina = dropDown(this, {104, 112}, 148);
    m_lstGodina->setFont(fieldFont());
    m_icoGodina = new gui::TIcon(this, {260, 112}, {24, 24}, 701);
    m_icoGodina->setFocusPolicy(Qt::NoFocus);
    m_icoGodina->setToolTip(QStringLiteral("Nova poslovna godina"));
    m_icoGodina->activate = clickAction([this] { godina(); });

    label(QStringLiteral("Korisnik"), 84);
    m_edtUserName = new gui::TEditString(this, {104, 84}, {148, 20});
    m_edtUserName->setFont(fieldFont());
    m_edtUserName->setLength(10);
    m_edtUserName->setPicture(QStringLiteral("@!"));

    label(QStringLiteral("Lozinka"), 56);
    m_edtPassWord = new gui::TEditString(this, {104, 56}, {148, 20});
    m_edtPassWord->setFont(fieldFont());
    m_edtPassWord->setLength(10);
    m_edtPassWord->setEchoMode(QLineEdit::Password);

    new gui::TBoxRaised(this, {0, 40}, {296, 4});

    m_btnOk = new QPushButton(QStringLiteral("Prijavi se"), this);
    m_btnOk->setFont(labelFont());
    m_btnOk->setAutoDefault(true);
    gui::placeChild(m_btnOk, {104, 8}, {88, 24});
    m_btnCancel = new QPushButton(QStringLiteral("Odustani"), this);
    m_btnCancel->setFont(fieldFont());
    m_btnCancel->setAutoDefault(true);
    gui::placeChild(m_btnCancel, {200, 8}, {52, 24});
    m_infLang = new QLabel(this);
    m_infLang->setFont(labelFont());
    m_infLang->setAlignment(Qt::AlignCenter);
    gui::placeChild(m_infLang, {256, 8}, {32, 24});

    setTabOrder(m_lstKonekcije, m_lstGodina);
    setTabOrder(m_lstGodina, m_edtUserName);
    setTabOrder(m_edtUserName, m_edtPassWord);
    setTabOrder(m_edtPassWord, m_btnOk);
    setTabOrder(m_btnOk, m_btnCancel);

    // The list box takes the chosen row first (its own handler runs before this one).
    connect(m_lstKonekcije, &QComboBox::activated, this, [this] { makeConn(); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { provera(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { setModalResult(2); });
    // Enter in the password is the login itself (a field's Enter only moves on).
    m_edtPassWord->installEventFilter(this);

    onFormLoad();
}

bool TLogIn::run()
{
    TLogIn dlg;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dlg.move(gui::centredIn(screen->availableGeometry(), dlg.frameGeometry().size()));
    return dlg.showModal(dlg.m_edtUserName) == 1;
}

void TLogIn::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        setModalResult(2);
        return;
    }
    gui::TDialog::keyPressEvent(event);
}

bool TLogIn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edtPassWord && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter)
            && (static_cast<QKeyEvent *>(event)->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            provera();
            return true;
        }
    }
    return gui::TDialog::eventFilter(watched, event);
}

bool TLogIn::event(QEvent *event)
{
    // Coming back to the dialog (after a box or the connection editor) the user types a name.
    if (event->type() == QEvent::WindowActivate)
        m_edtUserName->setFocus();
    return gui::TDialog::event(event);
}

void TLogIn::onFormLoad()
{
    // The logo sits at the top edge whatever the frame took from the drawing area.
    gui::movePlatform(m_bmpLogo, {0, height() - m_bmpLogo->height()});
    if (TType *app = sysApp()) {
        for (const char16_t *name : {u"Host", u"Port", u"Db", u"DefKlijent", u"Godina"})
            app->set(QStringView(name), QString());
        m_infLang->setText(app->get(u"UserLang").text().toUpper());
    }
    loadConn();
    makeConn();
}

void TLogIn::loadConn()
{
    const QString def = settingsStore().read(applicationKey(), QStringLiteral("DefConnection"));
    ValueList rows;
    QString first;
    for (const QString &entry : splitConnectionList(
             settingsStore().read(applicationKey(), QStringLiteral("Connections")))) {
        rows.push_back(Value::list(entry.section(u'=', 0, 0), entry));
        if (first.isEmpty())
            first = entry;
    }
    m_lstKonekcije->setDataArray(Value::array(std::move(rows)));
    // No default chooses the first entry that is not empty; a default that matches none
    // chooses nothing.
    if (!def.isEmpty())
        m_lstKonekcije->setData(Value(def));
    else
        m_lstKonekcije->setData(first.isEmpty() ? Value() : Value(first));
}

QString TLogIn::selectedEntry() const
{
    return m_lstKonekcije->getData().text();
}

void TLogIn::setLabelState(LabelState state)
{
    m_state = state;
    m_lblKonekcije->setText(state == LabelState::Connecting ? QStringLiteral("Konektovanje ...")
                                                            : QStringLiteral("Konekcija"));
    gui::setForeground(m_lblKonekcije, state == LabelState::Connecting ? gui::clr::Red
                                       : state == LabelState::Failed   ? gui::clr::Pink
                                                                       : gui::clr::Blue);
}

void TLogIn::clearYears()
{
    m_lstGodina->setDataArray(Value::array());
    m_lstGodina->setData(Value());
}

void TLogIn::makeConn()
{
    auto pg = defaultConnection();
    if (pg && pg->isConnected())
        pg->disconnect();
    const QString text = selectedEntry();
    const auto entry = text.isEmpty() ? std::nullopt : parseConnectionEntry(text);
    if (!entry || !pg) {
        m_conn = {};
        clearYears();
        setLabelState(LabelState::Failed);
        return;
    }
    m_conn = *entry;
    setLabelState(LabelState::Connecting);
    m_lblKonekcije->repaint();
    if (pg->connect(connectParams(m_conn))) {
        // Remembered by the connection: a reconnect replays it.
        if (const Result<void> setUp = pg->addSessionStep(QStringLiteral("set-up"), sessionSetUp());
            !setUp)
            TPostGre::showError(setUp.error().message);
        PGTYPES(pg.get());
        loadRGod();
        setLabelState(LabelState::Idle);
        m_edtUserName->setFocus();
    } else {
        clearYears();
        setLabelState(LabelState::Failed);
        m_lstKonekcije->setFocus();
    }
}

void TLogIn::loadRGod()
{
    const QString calendar = QStringLiteral("%1").arg(QDate::currentDate().year(), 4, 10,
                                                      QLatin1Char('0'));
    QStringList years;
    auto pg = defaultConnection();
    if (pg && pg->isConnected()) {
        ResultPtr r = PGUSE(pg.get(), QStringLiteral("select godina from godina order by godina desc;"));
        for (int row = 0; r && row < r->rows(); ++row)
            years << r->cell(row, 0).text();
        PGCLOSE(r);
    }
    ValueList rows;
    for (const QString &y : years)
        rows.push_back(Value::list(y, y));
    m_lstGodina->setDataArray(Value::array(std::move(rows)));
    const QString chosen = yearToSelect(years, calendar);
    m_lstGodina->setData(chosen.isEmpty() ? Value(QString()) : Value(chosen));
}

void TLogIn::godina()
{
    auto pg = defaultConnection();
    if (!pg || !pg->isConnected()) {
        showFailure(QStringLiteral("Konekcija na odabranu bazu nije ostvarena."));
        return;
    }
    const QString newest = PGGET(pg.get(), QStringLiteral("select max(godina) as godina from godina;"))
                               .text().trimmed();
    // A new installation has no year yet: its first one is the workstation's calendar year,
    // made from the model year.
    const QString next = newest.isEmpty() ? QStringLiteral("%1").arg(QDate::currentDate().year(), 4,
                                                                     10, QLatin1Char('0'))
                                          : nextYear(newest);
    if (next.isEmpty()) {
        showFailure(QStringLiteral("Nema poslovne godine koja bi poslužila kao uzor za novu."));
        return;
    }
    if (!gui::ask(QStringLiteral("Otvoriti Novu ") + next + QStringLiteral(", poslovnu godinu"),
                  gui::YesFirst, this))
        return;
    // The server opens a year for an administrator's session only: the name and password log
    // in first (held to the login's limits on guessing), then the server checks the group and
    // the year and runs the whole opening as one transaction; the login ends after it.
    const ExecOutcome in = login::checkPassword(*pg, QStringLiteral("sifra"),
                                                m_edtUserName->text().toUpper().trimmed(),
                                                m_edtPassWord->text().toUpper().trimmed(), true);
    if (!in.ok || !in.result)
        return; // the database layer has shown the server's message
    if (in.result->rows() == 0) {
        gui::warning(
            QStringLiteral("Novu poslovnu godinu otvara administrator: pogrešno korisničko "
                           "ime ili lozinka."),
            QStringLiteral("Upozorenje"), this);
        return;
    }
    const ExecOutcome r = pg->execParams(QStringLiteral("select godina_otvori($1);"), {next}, true);
    pg->exec(QStringLiteral("select logout();"), false);
    if (!r.ok)
        return;
    gui::inform(QStringLiteral("Otvaranje Nove poslovne godine uspesno izvedeno."),
                QStringLiteral("Obaveštenje"), this);
    loadRGod();
}

void TLogIn::postavka()
{
    if (TKonekcije::run(this))
        onFormLoad();
}

void TLogIn::provera()
{
    auto pg = defaultConnection();
    if (!pg || !pg->isConnected()) {
        showFailure(QStringLiteral("Konekcija na odabranu bazu nije ostvarena."));
        return;
    }
    const QString year = m_lstGodina->getData().text().trimmed();
    if (year.isEmpty()) {
        showFailure(QStringLiteral("Poslovna godina nije odabrana."));
        return;
    }
    const ExecOutcome r =
        login::checkPassword(*pg, QStringLiteral("*"), m_edtUserName->text().toUpper().trimmed(),
                             m_edtPassWord->text().toUpper().trimmed(), true);
    if (!r.ok || !r.result)
        return; // the database layer has shown the server's message
    if (r.result->rows() == 0) {
        // A refusal without a word leaves the user guessing whether anything happened.
        gui::warning(QStringLiteral("Pogrešno korisničko ime ili lozinka."),
                     QStringLiteral("Upozorenje"), this);
        m_edtPassWord->setFocus(Qt::OtherFocusReason);
        m_edtPassWord->selectAll();
        return;
    }
    // The connection's firm when the user's group may use it, else the first one it may. An
    // installation without any firm yet logs in to enter its first one.
    const ExecOutcome firms = pg->execParams(
        QStringLiteral(
            "select coalesce((select sifra from klijenti where sifra=$1 and sifra = any "
            "(zastita.firme())), "
            "(select min(sifra) from klijenti where sifra = any (zastita.firme())), '') as sifra, "
            "(select count(*) from klijenti) as n;"),
        {m_conn.klijent}, true);
    if (!firms.ok || !firms.result || firms.result->rows() == 0) {
        pg->exec(QStringLiteral("select logout();"), false);
        return; // the database layer has shown the server's message
    }
    QString firm = firms.result->cell(0, 0).text().trimmed();
    if (firm.isEmpty() && firms.result->cell(0, 1).toInt() > 0) {
        pg->exec(QStringLiteral("select logout();"), false);
        gui::warning(
            QStringLiteral("Vašoj grupi nije dozvoljena nijedna firma: prijava nije moguća. "
                           "Prava grupe na firme daje administrator (\"Grupa - Klijenti\")."),
            QStringLiteral("Upozorenje"), this);
        return;
    }
    if (firm.isEmpty())
        firm = m_conn.klijent;
    // A key for this login: a reconnect presents it and continues the login without the password.
    if (const Result<void> kept = login::keepKey(*pg); !kept) {
        TPostGre::showError(kept.error().message);
        return;
    }
    r.result->goTop();
    TType *usr = TType::from(globalVariable(u"SysUsr"));
    if (!usr) {
        setGlobalVariable(u"SysUsr", TType::newObject());
        usr = TType::from(globalVariable(u"SysUsr"));
    }
    usr->setData(r.result->getData());
    if (TType *app = sysApp()) {
        app->set(u"Host", m_conn.host);
        app->set(u"Port", m_conn.port);
        app->set(u"Db", m_conn.db);
        app->set(u"DefKlijent", firm);
        app->set(u"Godina", year);
    }
    settingsStore().write(applicationKey(), QStringLiteral("DefConnection"), selectedEntry());
    setModalResult(1);
}

} // namespace zpv::shell
