#include "modules/mail/tmail.h"

#include "db/shownquery.h"
#include "db/transaction.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/browserservices.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tbusybox.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "modules/mail/mailmessage.h"
#include "modules/mail/smtpclient.h"
#include "platform/globals.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/gui/posted.h"
#include "platform/modalservice.h"
#include "gui/button.h"

#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>

namespace zpv::mail {

namespace {

// Only accounts with all six settings filled in are offered.
#define ZPV_ACCOUNT_COMPLETE \
    "and acc_server is not null and acc_server<>''\r\n" \
    "and acc_mail is not null and acc_mail<>''\r\n" \
    "and acc_user is not null and acc_user<>''\r\n" \
    "and acc_pass is not null and acc_pass<>''\r\n" \
    "and acc_port is not null and acc_port>0\r\n" \
    "and acc_ssl is not null\r\n"

// The sender list: the user's own account (key -1) and the user's identity for the current
// firm (key the firm code as a number). The password column is left out: it is read only when
// a message is sent, so it never sits in the list or in TSender.
const QString kSenderQuery = QStringLiteral(
    "select trim(ime)||' '||trim(prezime)||' <'||acc_mail||'>' as naziv, -1::integer as sifra, trim(ime)||' '||trim(prezime) as ime, trim(acc_server) as server, trim(acc_mail) as mail, trim(acc_user) as username, acc_port as port, acc_ssl as ssl\r\n"
    "from korisnik\r\n"
    "where sifra=$KORISNIK\r\n"
    ZPV_ACCOUNT_COMPLETE
    "union\r\n"
    "select (select trim(ime)||' '||trim(prezime) from korisnik where sifra=$KORISNIK)||' <'||acc_mail||'>' as naziv, klijent::integer as sifra, (select trim(ime)||' '||trim(prezime) from korisnik where sifra=$KORISNIK) as ime, trim(acc_server) as server, trim(acc_mail) as mail, trim(acc_user) as username, acc_port as port, acc_ssl as ssl\r\n"
    "from korisnik_identitet\r\n"
    "where korisnik=$KORISNIK\r\n"
    "and klijent=$KLIJENT\r\n"
    ZPV_ACCOUNT_COMPLETE
    "order by sifra;\r\n");
#undef ZPV_ACCOUNT_COMPLETE

// The server keeps account passwords encrypted and hands the logged-in user the password of an
// account he may send as (his own: an empty firm code) only at the moment of sending.
const QString kPassword = QStringLiteral("select funkcije.mail_lozinka($1);");

// The per-user number is taken under a lock held to the end of the statement's transaction,
// so two workstations of one user never take the same number.
// The lock keeps two workstations of one user from taking the same next number.
const QString kLogLock =
    QStringLiteral("select pg_advisory_xact_lock(hashtext('korisnik_act_mail'))");
const QString kLogInsert = QStringLiteral(
    "insert into korisnik_act_mail "
    "(korisnik,id,hid,mailclient,posiljalac,primalac,naslov,prilog,sadrzaj,status,vreme) "
    "values ($1, (select coalesce(max(id),0)+1 from korisnik_act_mail where korisnik=$1), $2, $3, "
    "$4, $5, $6, $7, $8, "
    "$9, now()::timestamp)");

Value globalMember(QStringView global, QStringView name)
{
    return member(globalVariable(global), name);
}

QString doubledBackslashes(const QString &text)
{
    QString out = text.trimmed();
    return out.replace(u'\\', QStringLiteral("\\\\"));
}

QString memberText(const Value &record, QStringView name)
{
    return member(record, name).toDisplayString().trimmed();
}

} // namespace

TMail::TMail(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), m_sender(TType::newObject())
{
    setClassName(QStringLiteral("TMail"));
    setTitle(QStringLiteral("e-mail"));
    setFont(gui::platformFont(u"8.Arial"));
    m_korisnik = globalMember(u"SysUsr", u"Sifra").toDisplayString();
    m_klijent = globalMember(u"SysKli", u"Sifra").toDisplayString();

    const QFont labelFont = gui::platformFont(u"8.MS Sans Serif Bold");
    const QFont fieldFont = gui::platformFont(u"8.MS Sans Serif");
    const QFont buttonFont = gui::platformFont(u"10.MS Sans Serif Bold");
    const int w = width();
    const int h = height();
    const int fieldX = 84;
    const int rightX = w - 128;
    const int fieldW = rightX - fieldX - 8;

    auto label = [&](const QString &text, const char *name, int row) {
        auto *l = gui::named(new QLabel(text, this), name);
        l->setFont(labelFont);
        gui::placeChild(l, {4, h - 28 - 24 * row}, {fieldX - 8, 20});
    };
    auto field = [&](int row, int width) {
        auto *e = new gui::TEditString(this, {fieldX, h - 28 - 24 * row}, {width, 20});
        e->setFont(fieldFont);
        e->setLength(1024);
        return e;
    };
    label(QStringLiteral("Pošiljalac:"), "LblFrom", 0);
    m_edtFrom = gui::named(new TDsListBox(this), "EdtFrom");
    m_edtFrom->setFont(fieldFont);
    gui::placeChild(m_edtFrom, {fieldX, h - 28}, {fieldW, 20});
    zpv::setMember(m_edtFrom->qry(), u"Query", Value(kSenderQuery));
    zpv::setMember(m_edtFrom->qry(), u"Korisnik", Value(m_korisnik));
    zpv::setMember(m_edtFrom->qry(), u"Klijent", Value(m_klijent));
    label(QStringLiteral("Primalac:"), "LblTo", 1);
    m_edtTo = gui::named(field(1, fieldW), "EdtTo");
    label(QStringLiteral("Naslov:"), "LblSubject", 2);
    m_edtSubject = gui::named(field(2, fieldW), "EdtSubject");
    label(QStringLiteral("Prilog:"), "LblAttach", 3);
    m_edtAttach = gui::named(field(3, fieldW - 28), "EdtAttach");
    m_btnAttach = gui::newButton(this, QStringLiteral("..."), {fieldX + fieldW - 24, h - 28 - 72},
                                 {24, 20}, {}, "BtnAttach", [this] { open(); });
    m_btnAttach->setFont(buttonFont);

    m_info = gui::named(new QLabel(this), "Info");
    m_info->setFont(buttonFont);
    m_info->setAlignment(Qt::AlignCenter);
    gui::placeChild(m_info, {rightX, h - 64}, {120, 36});
    m_btnSend = gui::newButton(this, QStringLiteral("Šalji"), {rightX, h - 100}, {120, 32}, {},
                               "BtnSend", [this] { send(); });
    m_btnSend->setFont(buttonFont);

    m_edtMessage = gui::named(new QPlainTextEdit(this), "EdtMessage");
    m_edtMessage->setFont(gui::platformFont(u"10.MS Sans Serif"));
    gui::placeChild(m_edtMessage, {4, 4}, {w - 8, h - 112});

    setTabOrder(m_edtFrom, m_edtTo);
    setTabOrder(m_edtTo, m_edtSubject);
    setTabOrder(m_edtSubject, m_edtAttach);
    setTabOrder(m_edtAttach, m_btnAttach);
    setTabOrder(m_btnAttach, m_btnSend);
    setTabOrder(m_btnSend, m_edtMessage);
}

TMail::~TMail() = default;

void TMail::create()
{
    onFormLoad();
}

void TMail::onFormLoad()
{
    m_edtFrom->setData(Value(m_klijent.trimmed().toDouble()));
    m_edtTo->setText(primalac);
    m_edtSubject->setText(naslov);
    m_edtMessage->setPlainText(poruka);
    m_edtAttach->setText(fajl);
}

void TMail::open()
{
    QFileDialog dlg(this, QStringLiteral("Priključi fajl/ove ..."));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setNameFilter(QStringLiteral("Svi fajlovi (*.*)"));
    centerOn(&dlg, this);
    const QString file = gui::runFileDialog(dlg);
    if (file.isEmpty())
        return;
    fajl = file;
    m_edtAttach->setText(file);
}

void TMail::extract(TDsListBox *list)
{
    TType *sender = TType::from(m_sender);
    sender->clear();
    if (!list || list->item() <= 0)
        return;
    sender->set(u"Name", list->getExtra(1));
    sender->set(u"Server", list->getExtra(2));
    sender->set(u"Mail", list->getExtra(3));
    sender->set(u"UserName", list->getExtra(4));
    sender->set(u"Port", list->getExtra(5));
    sender->set(u"Ssl", list->getExtra(6));
}

void TMail::setStatus(const QString &text, int color)
{
    m_info->setText(text);
    if (color == gui::clr::Background) {
        m_info->setPalette(palette());
        m_info->setAutoFillBackground(false);
    } else {
        gui::setBackground(m_info, color);
    }
}

Result<QString> TMail::readPassword() const
{
    const std::shared_ptr<TPostGre> pg = defaultConnection();
    if (!pg)
        return makeError(QStringLiteral("Nema veze sa bazom podataka"));
    const bool own = m_edtFrom->getData().number() == -1;
    const ExecOutcome out = pg->execParams(kPassword, {own ? QString() : m_klijent}, false);
    if (!out.ok || !out.result || out.result->rows() < 1 || out.result->cell(0, 0).text().isEmpty())
        return makeError(QStringLiteral("Lozinka naloga nije procitana"), out.message);
    return out.result->cell(0, 0).text();
}

std::optional<TMail::Failure> TMail::deliver()
{
    MailContent content;
    content.from = {memberText(m_sender, u"Name"), memberText(m_sender, u"Mail")};
    if (!isValidAddress(content.from.address))
        return Failure{QStringLiteral("From"), QStringLiteral("Pošiljalac nije izabran")};
    Result<QList<Mailbox>> to = parseRecipients(m_edtTo->text());
    if (!to)
        return Failure{QStringLiteral("To"), to.error().message};
    content.to = to.value();
    content.subject = m_edtSubject->text().trimmed();
    content.body = m_edtMessage->toPlainText().trimmed();
    content.date = QDateTime::currentDateTime();
    Result<QList<Attachment>> files = readAttachments(m_edtAttach->text());
    if (!files)
        return Failure{QStringLiteral("AddAttachment"), files.error().message};
    content.attachments = files.value();

    SmtpAccount account;
    account.server = memberText(m_sender, u"Server");
    account.port = member(m_sender, u"Port").toInt();
    account.ssl = member(m_sender, u"Ssl").logical();
    account.user = memberText(m_sender, u"UserName");
    if (Result<QString> url = smtpUrl(account); !url)
        return Failure{QStringLiteral("Configuration"), url.error().message};
    Result<QString> password = readPassword();
    if (!password)
        return Failure{QStringLiteral("Configuration"), password.error().message};
    account.password = password.value();

    // Every message also goes, blind, to the sender's own address.
    QStringList recipients;
    for (const Mailbox &box : content.to)
        recipients.append(box.address);
    recipients.append(content.from.address);
    const QByteArray message = buildMessage(content);

    initSmtp();
    Result<void> sent = makeError(QString());
    QThread *worker = QThread::create([&] {
        sent = sendSmtp(account, content.from.address, recipients, message);
    });
    QEventLoop wait;
    connect(worker, &QThread::finished, &wait, &QEventLoop::quit);
    gui::TBusyBox busy(this);
    busy.showBusy(QStringLiteral("Slanje poruke ..."));
    m_sending = true;
    worker->start();
    wait.exec();
    worker->wait();
    delete worker;
    m_sending = false;
    busy.hideBusy();
    if (!sent)
        return Failure{QStringLiteral("Send"), sent.error().message};
    return std::nullopt;
}

void TMail::send()
{
    if (m_sending)
        return;
    extract(m_edtFrom);
    setStatus(QStringLiteral("Slanje ..."), gui::clr::Background);
    int code = 0;
    if (m_edtTo->text().trimmed().isEmpty())
        code = 1;
    if (m_edtSubject->text().trimmed().isEmpty())
        code = 2;
    if (code != 0) {
        gui::warning(code == 1 ? QStringLiteral("Primalac poruke nije popunjen")
                               : QStringLiteral("Naslov poruke nije popunjen"),
                     QStringLiteral("Upozorenje"), this);
        return;
    }
    const std::optional<Failure> failure = deliver();
    if (failure) {
        setStatus(QStringLiteral("Greška"), gui::clr::Pink);
        gui::warning(QStringLiteral("Greška pri slanju e-mail poruke\r\n") + failure->operation +
                         QStringLiteral("\r\n") + failure->description,
                     QStringLiteral("Greška"), this);
    } else {
        setStatus(QStringLiteral("Poslato"), gui::clr::Cyan);
    }
    writeLog(!failure);
}

void TMail::writeLog(bool sent)
{
    const QStringList params{m_korisnik,
                             globalMember(u"SysApp", u"WsId").toDisplayString(),
                             QStringLiteral("CDO.Message"),
                             memberText(m_sender, u"Mail"),
                             m_edtTo->text().trimmed(),
                             doubledBackslashes(m_edtSubject->text()),
                             doubledBackslashes(m_edtAttach->text()),
                             doubledBackslashes(m_edtMessage->toPlainText()),
                             sent ? QStringLiteral("true") : QStringLiteral("false")};
    const Result<void> written = writeTogether([&params](Transaction &tx) -> Result<void> {
        if (auto r = tx.exec(kLogLock); !r)
            return r.error();
        if (auto r = tx.exec(kLogInsert, params); !r)
            return r.error();
        return {};
    });
    if (!written)
        showFailure(written.error());
}

void TMail::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        gui::postClose(this);
        return;
    }
    gui::TDialog::keyPressEvent(event);
}

void TMail::closeEvent(QCloseEvent *event)
{
    // The attempt under way finishes first; its outcome and log row belong to this dialog.
    if (m_sending) {
        event->ignore();
        return;
    }
    gui::TDialog::closeEvent(event);
}

bool TMail::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Fajl"))
        out = fajl;
    else if (sameName(name, u"Primalac"))
        out = primalac;
    else if (sameName(name, u"Naslov"))
        out = naslov;
    else if (sameName(name, u"Poruka"))
        out = poruka;
    else if (sameName(name, u"TSender"))
        out = m_sender;
    else
        return gui::TDialog::getMember(name, out);
    return true;
}

bool TMail::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Fajl"))
        fajl = value.text();
    else if (sameName(name, u"Primalac"))
        primalac = value.text();
    else if (sameName(name, u"Naslov"))
        naslov = value.text();
    else if (sameName(name, u"Poruka"))
        poruka = value.text();
    else
        return gui::TDialog::setMember(name, value);
    return true;
}

bool TMail::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    result = Value();
    if (sameName(name, u"Send"))
        send();
    else if (sameName(name, u"Open"))
        open();
    else if (sameName(name, u"OnFormLoad"))
        onFormLoad();
    else if (sameName(name, u"Create")) {
        gui::applyWindowArgs(this, args);
        result = objectValue(this);
    }
    else if (sameName(name, u"Extract"))
        extract(args.empty() ? m_edtFrom : dynamic_cast<TDsListBox *>(widgetOf(args[0])));
    else
        return gui::TDialog::callMethod(name, args, result);
    return true;
}

void sendMail(const Value &owner, const QString &to, const QString &subject, const QString &message,
              const QString &files)
{
    QWidget *mainWindow = widgetOf(globalMember(u"SysApp", u"App"));
    QWidget *ownerWidget = owner.isNil() ? mainWindow : widgetOf(owner);
    TMail dialog(ownerWidget);
    dialog.primalac = to;
    dialog.naslov = subject;
    dialog.poruka = message;
    dialog.fajl = files;
    dialog.create();
    // Over the desktop or the main window the dialog is centred on the screen, else on its owner.
    const QWidget *desktop = widgetOf(globalMember(u"SysApp", u"DeskTop"));
    const bool onScreen = !ownerWidget || ownerWidget == mainWindow || ownerWidget == desktop;
    centerOn(&dialog, onScreen ? nullptr : ownerWidget);
    dialog.showModal(dialog.edtTo());
}

} // namespace zpv::mail
