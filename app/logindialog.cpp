#include "app/logindialog.h"

#include "app/connectsettings.h"
#include "app/konekcijedialog.h"
#include "app/shellboxes.h"
#include "app/statusinfo.h"

#include "db/pgquery.h"
#include "db/tpostgre.h"
#include "gui/arkon/ttype.h"
#include "platform/geometry.h"
#include "platform/globals.h"
#include "platform/modalservice.h"
#include "platform/settingsstore.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QToolButton>

namespace zpv::shell {

namespace {

const QSize kOuterSize(300, 290);

TType *sysApp()
{
    return TType::from(globalVariable(u"SysApp"));
}

// Letters typed into the user name become capitals ("@!").
class UpperValidator final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

QFont namedFont(int pointSize, bool bold)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pointSize * 96 / 72);
    f.setBold(bold);
    return f;
}

} // namespace

TLogIn::TLogIn(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Prijava"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    const QSize client = clientSizeFromOuter(kOuterSize);
    setFixedSize(client);
    setFont(namedFont(8, false));
    const int h = client.height();
    auto place = [h](QWidget *w, int x, int y, int width, int height) {
        w->setGeometry(fromPlatformRect({x, y}, {width, height}, h));
    };

    auto *logo = new QLabel(QStringLiteral("ZPV  Veltana"), this);
    logo->setAlignment(Qt::AlignCenter);
    logo->setFont(namedFont(18, true));
    logo->setStyleSheet(QStringLiteral("color: white; background: qlineargradient(x1:0, y1:0, "
                                       "x2:1, y2:0, stop:0 #0a246a, stop:1 #3a6ea5);"));
    place(logo, 0, h - 60, 295, 60);

    auto label = [&](const QString &text, int y) {
        auto *l = new QLabel(text, this);
        l->setFont(namedFont(8, true));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(l, 4, y, 96, 20);
        return l;
    };
    m_lblKonekcije = label(QStringLiteral("Konekcija"), 140);
    m_lstKonekcije = new QComboBox(this);
    place(m_lstKonekcije, 104, 140, 148, 20);
    m_icoConn = new QToolButton(this);
    m_icoConn->setText(QStringLiteral("…"));
    m_icoConn->setToolTip(QStringLiteral("Postavka konekcija"));
    m_icoConn->setFocusPolicy(Qt::NoFocus);
    place(m_icoConn, 260, 138, 24, 24);

    label(QStringLiteral("Radna godina"), 112);
    m_lstGodina = new QComboBox(this);
    place(m_lstGodina, 104, 112, 148, 20);
    m_icoGodina = new QToolButton(this);
    m_icoGodina->setText(QStringLiteral("+"));
    m_icoGodina->setToolTip(QStringLiteral("Nova poslovna godina"));
    m_icoGodina->setFocusPolicy(Qt::NoFocus);
    place(m_icoGodina, 260, 110, 24, 24);

    label(QStringLiteral("Korisnik"), 84);
    m_edtUserName = new QLineEdit(this);
    m_edtUserName->setMaxLength(10);
    m_edtUserName->setValidator(new UpperValidator(m_edtUserName));
    place(m_edtUserName, 104, 84, 148, 20);

    label(QStringLiteral("Lozinka"), 56);
    m_edtPassWord = new QLineEdit(this);
    m_edtPassWord->setMaxLength(10);
    m_edtPassWord->setEchoMode(QLineEdit::Password);
    place(m_edtPassWord, 104, 56, 148, 20);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::Panel);
    line->setFrameShadow(QFrame::Raised);
    place(line, 0, 40, 296, 4);

    m_btnOk = new QPushButton(QStringLiteral("Prijavi se"), this);
    m_btnOk->setFont(namedFont(8, true));
    m_btnOk->setAutoDefault(true);
    place(m_btnOk, 104, 8, 88, 24);
    m_btnCancel = new QPushButton(QStringLiteral("Odustani"), this);
    m_btnCancel->setAutoDefault(true);
    place(m_btnCancel, 200, 8, 52, 24);
    m_infLang = new QLabel(this);
    m_infLang->setFont(namedFont(8, true));
    m_infLang->setAlignment(Qt::AlignCenter);
    place(m_infLang, 256, 8, 32, 24);

    setTabOrder(m_lstKonekcije, m_lstGodina);
    setTabOrder(m_lstGodina, m_edtUserName);
    setTabOrder(m_edtUserName, m_edtPassWord);
    setTabOrder(m_edtPassWord, m_btnOk);
    setTabOrder(m_btnOk, m_btnCancel);

    connect(m_lstKonekcije, &QComboBox::activated, this, [this] { makeConn(); });
    connect(m_icoConn, &QToolButton::clicked, this, [this] { postavka(); });
    connect(m_icoGodina, &QToolButton::clicked, this, [this] { godina(); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { provera(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { done(2); });

    onFormLoad();
}

bool TLogIn::run()
{
    TLogIn dlg;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dlg.move(screen->availableGeometry().center() - dlg.rect().center());
    ModalRequest request;
    request.kind = ModalRequest::Kind::Dialog;
    request.title = dlg.windowTitle();
    request.defaultResult = 2;
    request.dialog = &dlg;
    const int result = modalService().run(request, [&] {
        dlg.m_edtUserName->setFocus();
        return dlg.exec();
    });
    return result == 1;
}

void TLogIn::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        done(2);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TLogIn::onFormLoad()
{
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
    const QStringList entries = splitConnectionList(
        settingsStore().read(applicationKey(), QStringLiteral("Connections")));
    m_lstKonekcije->clear();
    for (const QString &entry : entries)
        m_lstKonekcije->addItem(entry.section(u'=', 0, 0), entry);
    if (def.isEmpty())
        m_lstKonekcije->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    else
        m_lstKonekcije->setCurrentIndex(m_lstKonekcije->findData(def));
}

QString TLogIn::selectedEntry() const
{
    return m_lstKonekcije->currentIndex() < 0 ? QString() : m_lstKonekcije->currentData().toString();
}

void TLogIn::setLabelState(LabelState state)
{
    m_state = state;
    const char *colour = state == LabelState::Connecting ? "red"
                         : state == LabelState::Failed   ? "#ff00ff"
                                                         : "blue";
    m_lblKonekcije->setText(state == LabelState::Connecting ? QStringLiteral("Konektovanje ...")
                                                            : QStringLiteral("Konekcija"));
    m_lblKonekcije->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
}

void TLogIn::clearYears()
{
    m_lstGodina->clear();
    m_lstGodina->setCurrentIndex(-1);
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
        PGEXEC(pg.get(), QStringLiteral("set search_path to public, root, funkcije;"
                                        "set datestyle to sql, dmy;"));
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
    clearYears();
    for (const QString &y : years)
        m_lstGodina->addItem(y, y);
    m_lstGodina->setCurrentIndex(m_lstGodina->findData(yearToSelect(years, calendar)));
}

void TLogIn::godina()
{
    auto pg = defaultConnection();
    if (!pg || !pg->isConnected()) {
        showError(this, QStringLiteral("Konekcija na odabranu bazu nije ostvarena."));
        return;
    }
    const QString newest = PGGET(pg.get(), QStringLiteral("select max(godina) as godina from godina;"))
                               .text().trimmed();
    const QString next = nextYear(newest);
    if (next.isEmpty()) {
        showError(this, QStringLiteral("Nema poslovne godine koja bi poslužila kao uzor za novu."));
        return;
    }
    if (!askYesNo(this, QStringLiteral("Otvoriti Novu ") + next + QStringLiteral(", poslovnu godinu")))
        return;
    // The server checks the administrator's name and password and the year, and runs the
    // whole opening as one transaction.
    const ExecOutcome r = pg->execParams(QStringLiteral("select godina_otvori($1, $2, $3);"),
                                         {m_edtUserName->text(), m_edtPassWord->text(), next});
    if (!r.ok)
        return;
    showNotice(this, QStringLiteral("Otvaranje Nove poslovne godine uspesno izvedeno."));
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
        showError(this, QStringLiteral("Konekcija na odabranu bazu nije ostvarena."));
        return;
    }
    const QString year = m_lstGodina->currentIndex() < 0 ? QString()
                                                          : m_lstGodina->currentData().toString().trimmed();
    if (year.isEmpty()) {
        showError(this, QStringLiteral("Poslovna godina nije odabrana."));
        return;
    }
    const ExecOutcome r = pg->execParams(QStringLiteral("select * from login($1, $2);"),
                                         {m_edtUserName->text().toUpper().trimmed(),
                                          m_edtPassWord->text().toUpper().trimmed()});
    if (!r.ok || !r.result || r.result->rows() == 0)
        return;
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
        app->set(u"DefKlijent", m_conn.klijent);
        app->set(u"Godina", year);
    }
    settingsStore().write(applicationKey(), QStringLiteral("DefConnection"), selectedEntry());
    done(1);
}

} // namespace zpv::shell
