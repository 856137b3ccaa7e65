#include "modules/bezbednost/tbezbuser.h"

#include "modules/sifarnik/formkit.h"
#include "gui/message.h"
#include "modules/bezbednost/bezbednostdb.h"
#include "db/transaction.h"
#include "db/shownquery.h"
#include "modules/bezbednost/formparts.h"

#include "db/pgblob.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tarlistbox.h"
#include "gui/tdatepicker.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "gui/timage.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/functionregistry.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"
#include "gui/button.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace zpv::bezbednost {

namespace {

// Every column of the user record but the two passwords, as the tree keeps it; the personal
// data through the server's function that gives them to an administrator's session only.
constexpr char16_t kUserColumns[] =
    u"sifra, grupa, username, uid, ime, prezime, pol, l.rodjenje, funkcija, l.jmbg, l.lkbr, l.tel, "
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

TBezbUser::TBezbUser(QWidget *owner, const QString &mode, const Value &record) : TBezbUser(owner)
{
    TType::from(m_inpParam)->set(u"Mode", mode);
    TType::from(m_inpParam)->set(mode == u"U" ? u"Grupa" : u"User", record);
    create();
}

TBezbUser::TBezbUser(QWidget *owner)
    : gui::TDialog(owner, {}, {575, 400}), m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TBezbUser"));
    setTitle(QStringLiteral("Korisnik"));
    setFont(gui::platformFont(u"8.Arial"));
    auto *opste = gui::named(new gui::TBoxGroup(this, {4, 140}, {184, 220}), "GrpOpste");
    opste->setTitle(QStringLiteral("Opste"));
    auto *licno = gui::named(new gui::TBoxGroup(this, {192, 140}, {364, 220}), "GrpLicno");
    licno->setTitle(QStringLiteral("Licni podaci"));
    auto *mail = gui::named(new gui::TBoxGroup(this, {4, 56}, {556, 80}), "GrpMail");
    mail->setTitle(QStringLiteral("Elektronska posta"));

    const auto row = [](int i) { return 324 - 28 * i; };
    gui::named(rowLabel(QStringLiteral("ID *"), this, {8, row(0)}, {64, 20}), "LblId");
    m_edtId = gui::named(new QLineEdit(this), "EdtId");
    m_edtId->setReadOnly(true);
    gui::placeChild(m_edtId, {76, row(0)}, {40, 20});
    gui::named(rowLabel(QStringLiteral("Grupa *"), this, {8, row(1)}, {64, 20}), "LblGrupa");
    m_lstGrupa = gui::named(new gui::TArListBox(this), "LstGrupa");
    gui::placeChild(m_lstGrupa, {76, row(1)}, {100, 20});
    gui::named(rowLabel(QStringLiteral("Kor.Ime *"), this, {8, row(2)}, {64, 20}), "LblKorIme");
    m_edtKorIme = gui::named(textField(this, {76, row(2)}, 100, 10), "EdtKorIme");
    m_edtKorIme->setPicture(QStringLiteral("@!"));
    m_edtKorIme->valid = makeBlock([this](std::span<const Value> args) {
        return Value(pUserName(args.empty() ? QString() : args[0].text()));
    });
    gui::named(rowLabel(QStringLiteral("Lozinka *"), this, {8, row(3)}, {64, 20}), "LblLoz");
    m_edtLoz = gui::named(textField(this, {76, row(3)}, 100, 10), "EdtLoz");
    m_edtLoz->setPicture(QStringLiteral("@!"));
    m_edtLoz->setEchoMode(QLineEdit::Password);
    gui::named(rowLabel(QStringLiteral("UUID"), this, {8, row(4)}, {64, 20}), "LblUuid");
    m_edtUuid = gui::named(new gui::TEditNumber(this, {76, row(4)}, {100, 20}), "EdtUuid");
    m_edtUuid->setPicture(QStringLiteral("999999999"));
    m_edtUuid->valid = makeBlock([](std::span<const Value> args) {
        return Value(args.empty() || args[0].number() >= 0);
    });
    gui::named(rowLabel(QStringLiteral("Funkcija"), this, {8, row(5)}, {64, 20}), "LblFunk");
    m_edtFunk = gui::named(textField(this, {76, row(5)}, 100, 30), "EdtFunk");
    gui::named(rowLabel(QStringLiteral("Status *"), this, {8, row(6)}, {64, 20}), "LblStatus");
    m_chkStatus = gui::named(new QCheckBox(this), "ChkStatus");
    gui::placeChild(m_chkStatus, {76, row(6)}, {100, 20});

    gui::named(rowLabel(QStringLiteral("Ime"), this, {196, row(0)}, {64, 20}), "LblIme");
    m_edtIme = gui::named(textField(this, {264, row(0)}, 100, 15), "EdtIme");
    gui::named(rowLabel(QStringLiteral("Prezime"), this, {196, row(1)}, {64, 20}), "LblPrez");
    m_edtPrez = gui::named(textField(this, {264, row(1)}, 100, 15), "EdtPrez");
    gui::named(rowLabel(QStringLiteral("Pol *"), this, {196, row(2)}, {64, 20}), "LblPol");
    m_rbPolM = gui::named(new QRadioButton(QStringLiteral("M"), this), "RbPolM");
    gui::placeChild(m_rbPolM, {264, row(2)}, {48, 20});
    m_rbPolZ = gui::named(new QRadioButton(QStringLiteral("Ž"), this), "RbPolZ");
    gui::placeChild(m_rbPolZ, {312, row(2)}, {48, 20});
    gui::named(rowLabel(QStringLiteral("Dat.Rodjenja"), this, {196, row(3)}, {64, 20}), "LblDatum");
    m_edtDatum = gui::named(new gui::TDatePicker(this, {264, row(3)}, {100, 20}), "EdtDatum");
    gui::named(rowLabel(QStringLiteral("JMBG"), this, {196, row(4)}, {64, 20}), "LblJmbg");
    m_edtJmbg = gui::named(textField(this, {264, row(4)}, 100, 15), "EdtJmbg");
    gui::named(rowLabel(QStringLiteral("Lk.Br."), this, {196, row(5)}, {64, 20}), "LblLkBr");
    m_edtLkBr = gui::named(textField(this, {264, row(5)}, 100, 10), "EdtLkBr");
    gui::named(rowLabel(QStringLiteral("Telefon"), this, {196, row(6)}, {64, 20}), "LblTel");
    m_edtTel = gui::named(textField(this, {264, row(6)}, 100, 12), "EdtTel");

    m_imgFoto = gui::named(new gui::TImage(this, {372, 232}, {74, 120}), "ImgFoto");
    m_chkFoto = gui::named(new QCheckBox(QStringLiteral("Foto"), this), "ChkFoto");
    gui::placeChild(m_chkFoto, {452, 332}, {60, 20});
    m_icoFoto = gui::named(
        sifarnik::newIcon(this, 657, {452, 296}, [this] { openAttachments(); }, {32, 32}),
        "IcoFoto");
    m_imgPotpis = gui::named(new gui::TImage(this, {372, 148}, {120, 60}), "ImgPotpis");
    m_chkPotpis = gui::named(new QCheckBox(QStringLiteral("Potpis"), this), "ChkPotpis");
    gui::placeChild(m_chkPotpis, {496, 188}, {56, 20});
    m_icoPotpis = gui::named(
        sifarnik::newIcon(this, 657, {500, 148}, [this] { openAttachments(); }, {32, 32}),
        "IcoPotpis");
    for (QCheckBox *b : {m_chkFoto, m_chkPotpis})
        b->setAttribute(Qt::WA_TransparentForMouseEvents);

    gui::named(rowLabel(QStringLiteral("E-Mail"), this, {8, 100}, {56, 20}), "LblEmail");
    m_edtEmail = gui::named(textField(this, {68, 100}, 280, 50), "EdtEmail");
    gui::named(rowLabel(QStringLiteral("Server"), this, {8, 72}, {56, 20}), "LblServer");
    m_edtServer = gui::named(textField(this, {68, 72}, 148, 50), "EdtServer");
    m_edtSsl = gui::named(new QCheckBox(QStringLiteral("SSL"), this), "EdtSsl");
    gui::placeChild(m_edtSsl, {222, 72}, {44, 20});
    gui::named(rowLabel(QStringLiteral("Port"), this, {266, 72}, {36, 20}), "LblPort");
    m_edtPort = gui::named(new gui::TEditNumber(this, {306, 72}, {40, 20}), "EdtPort");
    m_edtPort->setPicture(QStringLiteral("9999"));
    gui::named(rowLabel(QStringLiteral("UserName"), this, {352, 100}, {56, 20}), "LblEmlUser");
    m_edtEmlUser = gui::named(textField(this, {412, 100}, 140, 50), "EdtEmlUser");
    gui::named(rowLabel(QStringLiteral("PassWord"), this, {352, 72}, {56, 20}), "LblEmlPass");
    m_edtEmlPass = gui::named(textField(this, {412, 72}, 140, 20), "EdtEmlPass");
    m_edtEmlPass->setEchoMode(QLineEdit::Password);

    gui::named(new gui::TBoxRaised(this, {4, 44}, {556, 4}), "StatLine");
    auto *info = gui::named(new QLabel(QStringLiteral("Napomena: Sva polja obeležena sa * su obavezna."), this), "LblInfo");
    gui::placeChild(info, {4, 8}, {268, 24});
    m_btnOk = gui::newButton(this, QStringLiteral("Kreiraj"), {356, 8}, {100, 24}, {}, "BtnOk",
                             [this] { kraj(); });
    m_btnCancel = gui::newButton(this, QStringLiteral("Odustani"), {460, 8}, {100, 24}, {},
                                 "BtnCancel", [this] { setModalResult(2); });

    connect(m_edtSsl, &QCheckBox::clicked, this,
            [this](bool on) { m_edtPort->setData(Value(on ? 465 : 25)); });
}

void TBezbUser::create()
{
    const TType *in = TType::from(m_inpParam);
    m_mode = in->get(u"Mode").text();
    m_record = in->get(entering() ? u"Grupa" : u"User");
    onFormLoad();
}

namespace {

const DynTable<TBezbUser> &names()
{
    static const DynTable<TBezbUser> table(
        {{"InpParam", [](const TBezbUser &d) { return d.inpParam(); }, nullptr},
         {"OutParam", [](const TBezbUser &d) { return d.outParam(); }, nullptr}},
        {{"Create", gui::createCall<TBezbUser>},
         {"OnFormLoad", dynCall<&TBezbUser::onFormLoad>},
         {"pUserName", dynCall<&TBezbUser::pUserName>},
         {"Kraj", dynCall<&TBezbUser::kraj>}});
    return table;
}

} // namespace

bool TBezbUser::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TBezbUser::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

Value TBezbUser::field(const char16_t *name) const
{
    const TType *t = TType::from(m_record);
    return t ? t->get(QStringView(name)) : Value();
}

void TBezbUser::onFormLoad()
{
    ValueList groups;
    if (const auto read = shownQuery(
            nullptr, QStringLiteral("select (sifra||' '||naziv)::char(30) as naziv, sifra "
                                    "from korisnik_grupa order by sifra;")))
        for (int row = 0; row < read.value()->rows(); ++row)
            groups.push_back(Value::list(read.value()->rawText(row, 0).trimmed(),
                                         read.value()->rawText(row, 1)));
    m_lstGrupa->setDataArray(Value::array(std::move(groups)));
    if (entering()) {
        setTitle(u'[' + field(u"sifra").text() + QStringLiteral("] ") + field(u"naziv").text().trimmed()
                 + QStringLiteral(" - Unos korisnika"));
        m_proposed = proposedCode(QStringLiteral("root.korisnik"), 2);
        const QString code = m_proposed;
        if (code.isEmpty())
            gui::warning(
                QStringLiteral(
                    "Sve šifre korisnika su zauzete (99): nov korisnik se ne može upisati."),
                QStringLiteral("Paznja"));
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
    const Result<Value> stored = shownValue(
        nullptr,
        QStringLiteral(
            "select lo_oid::text from arhiva where klijent='USR' and godina='0000' and dokid=$1 "
            "and naziv=$2 order by sifra limit 1;"),
        {field(u"sifra").text(), naziv});
    const qint64 oid = stored ? stored.value().text().toLongLong() : 0;
    box->setChecked(oid > 0);
    if (oid > 0)
        image->setData(readAttachment(defaultConnection().get(), oid));
}

void TBezbUser::openAttachments()
{
    if (entering())
        return;
    const Value args[] = {Value(), Value(QStringLiteral("USR")), Value(QStringLiteral("0000")),
                          field(u"sifra")};
    gui::callDeliverable(this, QStringLiteral("BLOB"), QStringLiteral("BLOBLINK"), args);
}

bool TBezbUser::pUserName(const QString &name)
{
    // Leaving the field because the dialog ends (cancel, close) is no reason to complain.
    if (modalResult() != 0 || !isVisible())
        return true;
    if (name.trimmed().isEmpty()) {
        gui::warning(QStringLiteral("Korisnicko ime nesme biti prazno !"),
                     QStringLiteral("Paznja"));
        return false;
    }
    if (!entering() && name.trimmed() == field(u"username").text().trimmed())
        return true;
    // Compared as the login compares it: trimmed and in upper case.
    // A refused look-up is shown and keeps the user in the field.
    const Result<Value> taken = shownValue(
        nullptr,
        QStringLiteral(
            "select username from korisnik where upper(btrim(username))=upper(btrim($1));"),
        {name});
    if (!taken)
        return false;
    if (!taken.value().text().isEmpty()) {
        gui::warning(QStringLiteral("Korisnicko ime zauzeto !"), QStringLiteral("Paznja"));
        return false;
    }
    return true;
}

void TBezbUser::kraj()
{
    const QString shown = m_edtId->text();
    const QString userName = m_edtKorIme->getData().text();
    if (shown.isEmpty() || userName.trimmed().isEmpty()) {
        gui::warning(QStringLiteral("Korisnik neuspesno upisan !"), QStringLiteral("Paznja"));
        return;
    }
    // The proposed code is the server's to give: the next free one when the user is saved.
    const bool leftToServer = entering() && shown.trimmed() == m_proposed;
    QString sifra = leftToServer ? QString() : shown;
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
    const QString sql = QStringLiteral("update korisnik set uid=nullif($2, '')::int, ime=$3, "
                                       "prezime=$4, pol=$5, rodjenje=nullif($6, '')::date, "
                                       "funkcija=$7, jmbg=$8, lkbr=$9, tel=$10, "
                                       "acc_server=$11, acc_mail=$12, acc_user=$13, "
                                       "acc_ssl=$14::bool, acc_port=nullif($15, '')::int, "
                                       "status=$16::bool where sifra=$1;");
    const QString password = m_edtLoz->text().trimmed();
    const QString mailPassword = m_edtEmlPass->text().trimmed();
    const Result<void> saved = writeTogether([&](Transaction &tx) -> Result<void> {
        // The server answers with the code it stored (a new user's given there).
        const auto keyed = tx.exec(keys, params.mid(0, 3));
        if (!keyed)
            return keyed.error();
        if (entering() && keyed.value() && keyed.value()->rows() > 0)
            sifra = keyed.value()->rawText(0, 0);
        if (auto r = tx.exec(sql, QStringList{sifra} + params.mid(3)); !r)
            return r.error();
        if (!mailPassword.isEmpty())
            if (auto r = tx.exec(QStringLiteral("update korisnik set acc_pass=$2 where sifra=$1;"),
                                 {sifra, mailPassword});
                !r)
                return r.error();
        if (!password.isEmpty())
            if (auto r = tx.exec(QStringLiteral("select funkcije.korisnik_lozinka($1, $2);"),
                                 {sifra, password});
                !r)
                return r.error();
        return {};
    });
    if (!saved) {
        showFailure(saved.error());
        gui::warning(QStringLiteral("Korisnik neuspesno upisan !"), QStringLiteral("Paznja"));
        return;
    }
    const QString select = QStringLiteral("select ") + QString::fromUtf16(kUserColumns);
    const auto read =
        shownQuery(nullptr,
                   select + QStringLiteral(" from korisnik left join funkcije.korisnik_licno() l "
                                           "using (sifra) where sifra=$1;"),
                   {sifra});
    if (!read || read.value()->rows() == 0)
        return;
    m_outParam = rowRecord(*read.value(), 0);
    setModalResult(1);
}

} // namespace zpv::bezbednost
