#include "modules/bezbednost/tbezbuser.h"

#include "modules/bezbednost/bezbednostdb.h"
#include "modules/bezbednost/formparts.h"

#include "db/pgblob.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/tarlistbox.h"
#include "gui/tdatepicker.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "gui/timage.h"
#include "platform/codeblock.h"
#include "platform/functionregistry.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace zpv::bezbednost {

namespace {

// Every column of the user record but the two passwords, as the tree keeps it.
constexpr char16_t kUserColumns[] =
    u"sifra, grupa, username, uid, ime, prezime, pol, rodjenje, funkcija, jmbg, lkbr, tel, "
    u"acc_server, acc_mail, acc_user, acc_ssl, acc_port, status";

gui::TEditString *textField(QWidget *parent, QPoint at, int width, int length)
{
    auto *f = new gui::TEditString(parent, at, {width, 20});
    f->setLength(length);
    return f;
}

QString boolText(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

TBezbUser::TBezbUser(QWidget *owner, const QString &mode, const Value &record)
    : gui::TDialog(owner, {}, {575, 400}), m_mode(mode), m_record(record)
{
    setClassName(QStringLiteral("TBezbUser"));
    setTitle(QStringLiteral("Korisnik"));
    setFont(gui::platformFont(u"8.Arial"));
    auto *opste = new gui::TBoxGroup(this, {4, 140}, {184, 220});
    opste->setTitle(QStringLiteral("Opste"));
    auto *licno = new gui::TBoxGroup(this, {192, 140}, {364, 220});
    licno->setTitle(QStringLiteral("Licni podaci"));
    auto *mail = new gui::TBoxGroup(this, {4, 56}, {556, 80});
    mail->setTitle(QStringLiteral("Elektronska posta"));

    const auto row = [](int i) { return 324 - 28 * i; };
    rowLabel(QStringLiteral("ID *"), this, {8, row(0)}, {64, 20});
    m_edtId = new QLineEdit(this);
    m_edtId->setReadOnly(true);
    gui::placeChild(m_edtId, {76, row(0)}, {40, 20});
    rowLabel(QStringLiteral("Grupa *"), this, {8, row(1)}, {64, 20});
    m_lstGrupa = new gui::TArListBox(this);
    gui::placeChild(m_lstGrupa, {76, row(1)}, {100, 20});
    rowLabel(QStringLiteral("Kor.Ime *"), this, {8, row(2)}, {64, 20});
    m_edtKorIme = textField(this, {76, row(2)}, 100, 10);
    m_edtKorIme->setPicture(QStringLiteral("@!"));
    m_edtKorIme->valid = makeBlock([this](std::span<const Value> args) {
        return Value(pUserName(args.empty() ? QString() : args[0].text()));
    });
    rowLabel(QStringLiteral("Lozinka *"), this, {8, row(3)}, {64, 20});
    m_edtLoz = textField(this, {76, row(3)}, 100, 10);
    m_edtLoz->setPicture(QStringLiteral("@!"));
    m_edtLoz->setEchoMode(QLineEdit::Password);
    rowLabel(QStringLiteral("UUID"), this, {8, row(4)}, {64, 20});
    m_edtUuid = new gui::TEditNumber(this, {76, row(4)}, {100, 20});
    m_edtUuid->setPicture(QStringLiteral("999999999"));
    m_edtUuid->valid = makeBlock([](std::span<const Value> args) {
        return Value(args.empty() || args[0].number() >= 0);
    });
    rowLabel(QStringLiteral("Funkcija"), this, {8, row(5)}, {64, 20});
    m_edtFunk = textField(this, {76, row(5)}, 100, 30);
    rowLabel(QStringLiteral("Status *"), this, {8, row(6)}, {64, 20});
    m_chkStatus = new QCheckBox(this);
    gui::placeChild(m_chkStatus, {76, row(6)}, {100, 20});

    rowLabel(QStringLiteral("Ime"), this, {196, row(0)}, {64, 20});
    m_edtIme = textField(this, {264, row(0)}, 100, 15);
    rowLabel(QStringLiteral("Prezime"), this, {196, row(1)}, {64, 20});
    m_edtPrez = textField(this, {264, row(1)}, 100, 15);
    rowLabel(QStringLiteral("Pol *"), this, {196, row(2)}, {64, 20});
    m_rbPolM = new QRadioButton(QStringLiteral("M"), this);
    gui::placeChild(m_rbPolM, {264, row(2)}, {48, 20});
    m_rbPolZ = new QRadioButton(QStringLiteral("Ž"), this);
    gui::placeChild(m_rbPolZ, {312, row(2)}, {48, 20});
    rowLabel(QStringLiteral("Dat.Rodjenja"), this, {196, row(3)}, {64, 20});
    m_edtDatum = new gui::TDatePicker(this, {264, row(3)}, {100, 20});
    rowLabel(QStringLiteral("JMBG"), this, {196, row(4)}, {64, 20});
    m_edtJmbg = textField(this, {264, row(4)}, 100, 15);
    rowLabel(QStringLiteral("Lk.Br."), this, {196, row(5)}, {64, 20});
    m_edtLkBr = textField(this, {264, row(5)}, 100, 10);
    rowLabel(QStringLiteral("Telefon"), this, {196, row(6)}, {64, 20});
    m_edtTel = textField(this, {264, row(6)}, 100, 12);

    m_imgFoto = new gui::TImage(this, {372, 232}, {74, 120});
    m_chkFoto = new QCheckBox(QStringLiteral("Foto"), this);
    gui::placeChild(m_chkFoto, {452, 332}, {60, 20});
    m_icoFoto = new gui::TIcon(this, {452, 296}, {32, 32}, 657);
    m_imgPotpis = new gui::TImage(this, {372, 148}, {120, 60});
    m_chkPotpis = new QCheckBox(QStringLiteral("Potpis"), this);
    gui::placeChild(m_chkPotpis, {496, 188}, {56, 20});
    m_icoPotpis = new gui::TIcon(this, {500, 148}, {32, 32}, 657);
    for (QCheckBox *b : {m_chkFoto, m_chkPotpis})
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
    const Value attachments = action([this] { openAttachments(); });
    m_icoFoto->activate = attachments;
    m_icoPotpis->activate = attachments;

    rowLabel(QStringLiteral("E-Mail"), this, {8, 100}, {56, 20});
    m_edtEmail = textField(this, {68, 100}, 280, 50);
    rowLabel(QStringLiteral("Server"), this, {8, 72}, {56, 20});
    m_edtServer = textField(this, {68, 72}, 148, 50);
    m_edtSsl = new QCheckBox(QStringLiteral("SSL"), this);
    gui::placeChild(m_edtSsl, {222, 72}, {44, 20});
    rowLabel(QStringLiteral("Port"), this, {266, 72}, {36, 20});
    m_edtPort = new gui::TEditNumber(this, {306, 72}, {40, 20});
    m_edtPort->setPicture(QStringLiteral("9999"));
    rowLabel(QStringLiteral("UserName"), this, {352, 100}, {56, 20});
    m_edtEmlUser = textField(this, {412, 100}, 140, 50);
    rowLabel(QStringLiteral("PassWord"), this, {352, 72}, {56, 20});
    m_edtEmlPass = textField(this, {412, 72}, 140, 20);
    m_edtEmlPass->setEchoMode(QLineEdit::Password);

    new gui::TBoxRaised(this, {4, 44}, {556, 4});
    auto *info = new QLabel(QStringLiteral("Napomena: Sva polja obeležena sa * su obavezna."), this);
    gui::placeChild(info, {4, 8}, {268, 24});
    m_btnOk = new QPushButton(QStringLiteral("Kreiraj"), this);
    gui::placeChild(m_btnOk, {356, 8}, {100, 24});
    m_btnCancel = new QPushButton(QStringLiteral("Odustani"), this);
    gui::placeChild(m_btnCancel, {460, 8}, {100, 24});

    connect(m_edtSsl, &QCheckBox::clicked, this,
            [this](bool on) { m_edtPort->setData(Value(on ? 465 : 25)); });
    connect(m_btnOk, &QPushButton::clicked, this, [this] { kraj(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { setModalResult(2); });
    onFormLoad();
}

Value TBezbUser::field(const char16_t *name) const
{
    const TType *t = TType::from(m_record);
    return t ? t->get(QStringView(name)) : Value();
}

void TBezbUser::onFormLoad()
{
    ValueList groups;
    forEachRow(QStringLiteral("select (sifra||' '||naziv)::char(30) as naziv, sifra\r\n"
                              "from korisnik_grupa\r\norder by sifra;"),
               [&](const TResult &r, int row) {
                   groups.push_back(Value::list(r.rawText(row, 0).trimmed(), r.rawText(row, 1)));
               });
    m_lstGrupa->setDataArray(Value::array(std::move(groups)));
    if (entering()) {
        setTitle(u'[' + field(u"sifra").text() + QStringLiteral("] ") + field(u"naziv").text().trimmed()
                 + QStringLiteral(" - Unos korisnika"));
        const QString code = nextCode(QStringLiteral("korisnik"), 2);
        if (code.isEmpty())
            showMessage(QStringLiteral("Paznja"),
                        QStringLiteral("Sve šifre korisnika su zauzete (99): nov korisnik se ne može upisati."));
        m_edtId->setText(code);
        m_lstGrupa->setData(field(u"sifra"));
        m_rbPolM->setChecked(true);
        m_chkStatus->setChecked(true);
        m_edtPort->setData(Value(25));
        return;
    }
    setTitle(u'[' + field(u"sifra").text() + QStringLiteral("] ") + field(u"username").text().trimmed()
             + QStringLiteral(" - Ispravka korisnika"));
    m_btnOk->setText(QStringLiteral("Izmeni"));
    m_edtId->setText(field(u"sifra").text());
    m_lstGrupa->setData(field(u"grupa"));
    m_edtKorIme->setData(field(u"username").text());
    m_edtUuid->setData(field(u"uid"));
    m_edtIme->setData(field(u"ime").text());
    m_edtPrez->setData(field(u"prezime").text());
    // A user without a birth date shows today's date, which a save then stores.
    if (field(u"rodjenje").isDate())
        m_edtDatum->setData(field(u"rodjenje"));
    m_edtFunk->setData(field(u"funkcija").text());
    m_edtJmbg->setData(field(u"jmbg").text());
    m_edtLkBr->setData(field(u"lkbr").text());
    m_edtTel->setData(field(u"tel").text());
    m_edtServer->setData(field(u"acc_server").text());
    m_edtEmail->setData(field(u"acc_mail").text());
    m_edtEmlUser->setData(field(u"acc_user").text());
    m_edtSsl->setChecked(field(u"acc_ssl").logical());
    m_edtPort->setData(field(u"acc_port"));
    m_rbPolM->setChecked(field(u"pol").text() == u"M");
    m_rbPolZ->setChecked(field(u"pol").text() == u"Z");
    m_chkStatus->setChecked(field(u"status").logical());
    showAttachment(QStringLiteral("FOTO"), m_chkFoto, m_imgFoto);
    showAttachment(QStringLiteral("POTPIS"), m_chkPotpis, m_imgPotpis);
    // Filled fields show the beginning of their text.
    for (auto *field : findChildren<gui::TEditString *>())
        field->setCursorPosition(0);
}

void TBezbUser::showAttachment(const QString &naziv, QCheckBox *box, gui::TImage *image)
{
    // The attachments belong to their own deliverable; without its table there is no picture.
    const auto conn = db();
    const ExecOutcome out = conn ? conn->exec(queryText(
                                       {u"select lo_oid from arhiva where klijent='USR' and godina='0000' and dokid=$SIFRA and naziv=$NAZIV",
                                        u"order by sifra limit 1;"},
                                       {{u"SIFRA", field(u"sifra")}, {u"NAZIV", naziv}}),
                                   false)
                                 : ExecOutcome();
    const qint64 oid = out.ok && out.result && out.result->rows() > 0 ? out.result->rawText(0, 0).toLongLong() : 0;
    box->setChecked(oid > 0);
    if (oid > 0)
        image->setData(PGBLOBREAD(conn.get(), oid));
}

void TBezbUser::openAttachments()
{
    if (entering())
        return;
    const Value args[] = {Value(), Value(QStringLiteral("USR")), Value(QStringLiteral("0000")),
                          field(u"sifra")};
    const Result<Value> r = callByName(QStringLiteral("BLOBLINK"), QStringLiteral("BLOBLINK"), args);
    if (!r)
        showMessage(QStringLiteral("Paznja"), r.error().message);
}

bool TBezbUser::pUserName(const QString &name)
{
    // Leaving the field because the dialog ends (cancel, close) is no reason to complain.
    if (modalResult() != 0 || !isVisible())
        return true;
    if (name.trimmed().isEmpty()) {
        showMessage(QStringLiteral("Paznja"), QStringLiteral("Korisnicko ime nesme biti prazno !"));
        return false;
    }
    if (!entering() && name.trimmed() == field(u"username").text().trimmed())
        return true;
    // Compared as the login compares it: trimmed and in upper case.
    const QString taken = firstText(queryText(
        {u"select username from korisnik where upper(btrim(username))=upper(btrim($NAME));"},
        {{u"NAME", name}}));
    if (!taken.isEmpty()) {
        showMessage(QStringLiteral("Paznja"), QStringLiteral("Korisnicko ime zauzeto !"));
        return false;
    }
    return true;
}

void TBezbUser::kraj()
{
    const QString sifra = m_edtId->text();
    const QString userName = m_edtKorIme->getData().text();
    if (sifra.isEmpty() || userName.trimmed().isEmpty()) {
        showMessage(QStringLiteral("Paznja"), QStringLiteral("Korisnik neuspesno upisan !"));
        return;
    }
    const double uid = m_edtUuid->getData().number();
    const QDate rodjenje = m_edtDatum->getData().date();
    // Bound parameters throughout. The mail password travels alone in its own update of a row
    // that already passed every check, so no refused statement (nor the failing row the server
    // describes) carries it into the server's log.
    const QStringList params{
        sifra,
        m_lstGrupa->getData().text(),
        userName,
        uid > 0 ? QString::number(qint64(uid)) : QString(),
        m_edtIme->getData().text(),
        m_edtPrez->getData().text(),
        m_rbPolM->isChecked() ? QStringLiteral("M") : QStringLiteral("Z"),
        rodjenje.isValid() ? rodjenje.toString(Qt::ISODate) : QString(),
        m_edtFunk->getData().text(),
        m_edtJmbg->getData().text(),
        m_edtLkBr->getData().text(),
        m_edtTel->getData().text(),
        m_edtServer->getData().text(),
        m_edtEmail->getData().text(),
        m_edtEmlUser->getData().text(),
        boolText(m_edtSsl->isChecked()),
        QString::number(qint64(m_edtPort->getData().number())),
        boolText(m_chkStatus->isChecked()),
    };
    // Code, group and login name change only through the server's checking functions; the
    // other columns are an ordinary update of the administrator's session.
    const QString keys = entering() ? QStringLiteral("select funkcije.korisnik_dodaj($1, $2, $3);")
                                    : QStringLiteral("select funkcije.korisnik_izmeni($1, $2, $3);");
    const QString sql = QStringLiteral(
        "update korisnik set uid=nullif($2, '')::int, ime=$3, "
        "prezime=$4, pol=$5, rodjenje=nullif($6, '')::date, funkcija=$7, jmbg=$8, lkbr=$9, tel=$10, "
        "acc_server=$11, acc_mail=$12, acc_user=$13, acc_ssl=$14::bool, acc_port=nullif($15, '')::int, "
        "status=$16::bool where sifra=$1;");
    const QStringList columns = QStringList{sifra} + params.mid(3);
    const QString password = m_edtLoz->text().trimmed();
    const QString mailPassword = m_edtEmlPass->text().trimmed();
    const bool saved = inTransaction([&](Writes &w) {
        return w.exec(keys, params.mid(0, 3)) && w.exec(sql, columns)
               && (mailPassword.isEmpty()
                   || w.exec(QStringLiteral("update korisnik set acc_pass=$2 where sifra=$1;"), {sifra, mailPassword}))
               && (password.isEmpty()
                   || w.exec(QStringLiteral("select funkcije.korisnik_lozinka($1, $2);"), {sifra, password}));
    });
    if (!saved) {
        showMessage(QStringLiteral("Paznja"), QStringLiteral("Korisnik neuspesno upisan !"));
        return;
    }
    const QString select = QStringLiteral("select ") + QString::fromUtf16(kUserColumns);
    m_outParam = firstRecord(queryText({select, u"from korisnik", u"where sifra=$SIFRA;"},
                                       {{u"SIFRA", sifra}}));
    setModalResult(1);
}

} // namespace zpv::bezbednost
