#include "modules/bezbednost/tbezbuserident.h"

#include "modules/sifarnik/formkit.h"
#include "gui/message.h"
#include "modules/bezbednost/bezbednostdb.h"
#include "modules/bezbednost/formparts.h"
#include "modules/bezbednost/listparts.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "gui2/tdialogedit.h"
#include "platform/dyncall.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace zpv::bezbednost {

namespace {

QString text(const Value &record, const char16_t *name)
{
    const TType *t = TType::from(record);
    return t ? t->get(QStringView(name)).text() : QString();
}

} // namespace

TBezbUserIdent::TBezbUserIdent(QWidget *owner, const Value &user) : TBezbUserIdent(owner)
{
    TType::from(m_inpParam)->set(u"User", user);
    create();
}

TBezbUserIdent::TBezbUserIdent(QWidget *owner)
    : gui::TDialog(owner, {546, 189}, {575, 400}), m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TBezbUserIdent"));
    setTitle(QStringLiteral("Identitet korisnika"));
    setFont(gui::platformFont(u"8.Arial"));
    setAttribute(Qt::WA_DeleteOnClose);

    gui::named(new gui::TBoxRaised(this, {4, 328}, {560, 36}), "Grp");
    auto *lbl = gui::named(new QLabel(QStringLiteral("Pretraga"), this), "LblTrazi");
    lbl->setFont(gui::platformFont(u"8.MS Sans Serif"));
    gui::placeChild(lbl, {8, 336}, {44, 20});
    m_edtTrazi = gui::named(new gui::TEditString(this, {52, 336}, {200, 20}), "EdtTrazi");
    m_edtTrazi->setLength(30);
    gui::named(sifarnik::newIcon(this, 653, {256, 334}, [this] { trazi(); }, {24, 24}), "IcoTrazi");
    gui::named(sifarnik::newIcon(this, 701, {472, 334}, [this] { add(); }, {24, 24}), "IcoAdd");
    gui::named(sifarnik::newIcon(this, 702, {504, 334}, [this] { upd(); }, {24, 24}), "IcoUpd");
    gui::named(sifarnik::newIcon(this, 703, {536, 334}, [this] { del(); }, {24, 24}), "IcoDel");

    m_qry = queryObject({u"select k.sifra, k.naziv, k.status as stt, (i.korisnik is not null) as ident, i.acc_mail as mail",
                         u"from klijenti k",
                         u"left outer join korisnik_identitet i on i.korisnik=$KORISNIK and i.klijent=k.sifra",
                         u"order by k.sifra;"});
    TQuery::from(m_qry)->setParam(u"KORISNIK", QString());
    m_ds = TPgTable::create(nullptr, m_qry);
    m_brw = listGrid(this, m_ds, {4, 4}, {560, 324},
                     {QStringLiteral("GRAY"), 10,
                      {QStringLiteral("stt"), QStringLiteral("sifra"), QStringLiteral("naziv"), QStringLiteral("ident"),
                       QStringLiteral("mail")},
                      Value::list(QString(), 3, 20, QString(), 50), false});
}

void TBezbUserIdent::create()
{
    m_korisnik = text(TType::from(m_inpParam)->get(u"User"), u"sifra");
    onFormLoad();
}

void TBezbUserIdent::onFormLoad()
{
    const Value user = TType::from(m_inpParam)->get(u"User");
    setTitle(u'(' + text(user, u"username").trimmed() + QStringLiteral(") ") + text(user, u"ime").trimmed() + u' '
             + text(user, u"prezime").trimmed() + QStringLiteral(" - Identitet korisnika"));
    TQuery::from(m_qry)->setParam(u"KORISNIK", m_korisnik);
    m_ds->refresh();
}

namespace {

const DynTable<TBezbUserIdent> &names()
{
    static const DynTable<TBezbUserIdent> table(
        {{"InpParam", [](const TBezbUserIdent &w) { return w.inpParam(); }, nullptr},
         {"Qry", [](const TBezbUserIdent &w) { return w.query(); }, nullptr},
         {"Ds", [](const TBezbUserIdent &w) { return Value(ObjectPtr(w.dataSet())); }, nullptr},
         {"Brw", [](const TBezbUserIdent &w) { return objectValue(w.browse()); }, nullptr}},
        {{"Create", gui::createCall<TBezbUserIdent>},
         {"OnFormLoad", dynCall<&TBezbUserIdent::onFormLoad>},
         {"Trazi", dynCall<&TBezbUserIdent::trazi>},
         {"Add", dynCall<&TBezbUserIdent::add>},
         {"Upd", dynCall<&TBezbUserIdent::upd>},
         {"Del", dynCall<&TBezbUserIdent::del>}});
    return table;
}

} // namespace

bool TBezbUserIdent::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TBezbUserIdent::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

bool TBezbUserIdent::edit(bool entering, QList<Value> &values)
{
    modina2::TDialogEdit dlg(this);
    dlg.setTitle(QStringLiteral("Identitet - UNOS"));
    struct FieldDef
    {
        const char16_t *name;
        const char16_t *caption;
        const char16_t *picture;
    };
    const FieldDef fields[] = {{u"strMail", u"e-mail", u""},       {u"strServer", u"Mail server", u""},
                               {u"numPort", u"SMTP Port", u"9999"}, {u"logSsl", u"SSl Kripcija", u""},
                               {u"strUser", u"Kor.Ime", u""},       {u"strPass", u"Lozinka", u""}};
    for (int i = 0; i < 6; ++i) {
        const QString caption = QString::fromUtf16(fields[i].caption);
        const Value args[] = {QString::fromUtf16(fields[i].name), values.at(i), Value(), caption, caption, Value(),
                              QString::fromUtf16(fields[i].picture)};
        dlg.addCtrl(args);
    }
    if (auto *pass = qobject_cast<QLineEdit *>(dlg.control(6)))
        pass->setEchoMode(QLineEdit::Password);
    dlg.create();
    QPalette p = dlg.panel()->palette();
    p.setColor(QPalette::Window, entering ? QColor(190, 255, 190) : QColor(190, 190, 255));
    dlg.panel()->setAutoFillBackground(true);
    dlg.panel()->setPalette(p);
    centerOn(&dlg, this);
    if (!dlg.showModal())
        return false;
    for (int i = 0; i < 6; ++i)
        values[i] = dlg.valueOf(i + 1);
    return true;
}

// Bound parameters: the mail password never becomes SQL text. Correcting with an empty
// password field keeps the stored one.
bool TBezbUserIdent::write(bool entering, const QList<Value> &v)
{
    const QStringList params{m_korisnik,
                             m_ds->get(Value(QStringLiteral("sifra"))).text(),
                             v.at(1).text().trimmed(),
                             v.at(0).text().trimmed(),
                             v.at(4).text().trimmed(),
                             v.at(5).text().trimmed(),
                             QString::number(qint64(v.at(2).number())),
                             v.at(3).logical() ? QStringLiteral("true") : QStringLiteral("false")};
    const QString sql = entering
        ? QStringLiteral("insert into korisnik_identitet (korisnik,klijent,acc_server,acc_mail,acc_user,acc_pass,acc_port,acc_ssl)\r\n"
                         "values ($1,$2,$3,$4,$5,$6,$7::int,$8::bool);")
        : QStringLiteral("update korisnik_identitet set acc_server=$3, acc_mail=$4, acc_user=$5, "
                         "acc_pass=coalesce(nullif($6, ''), acc_pass), acc_port=$7::int, acc_ssl=$8::bool\r\n"
                         "where korisnik=$1 and klijent=$2;");
    return shownWrite(nullptr, sql, params,
                      entering ? QStringLiteral("Neuspeo pokusaj unosa identiteta.")
                               : QStringLiteral("Neuspeo pokusaj ispravke identiteta."))
        .ok();
}

void TBezbUserIdent::reload()
{
    const int recNo = m_ds->recNo();
    m_ds->refresh();
    m_ds->goTo(recNo);
    m_brw->refreshAll();
}

void TBezbUserIdent::add()
{
    if (m_ds->rowCount() == 0 || m_ds->get(Value(QStringLiteral("ident"))).logical())
        return;
    QList<Value> values{QString(50, u' '), QString(50, u' '), Value(25), Value(false), QString(50, u' '),
                        QString(50, u' ')};
    if (edit(true, values) && write(true, values))
        reload();
}

void TBezbUserIdent::upd()
{
    if (m_ds->rowCount() == 0 || !m_ds->get(Value(QStringLiteral("ident"))).logical())
        return;
    // Every stored value but the password, which is never read back.
    const auto read =
        shownQuery(nullptr,
                   QStringLiteral("select acc_mail, acc_server, acc_port, acc_ssl, acc_user "
                                  "from korisnik_identitet where korisnik=$1 and klijent=$2;"),
                   {m_korisnik, m_ds->get(Value(QStringLiteral("sifra"))).text()});
    if (!read || read.value()->rows() == 0)
        return;
    const Value row = rowRecord(*read.value(), 0);
    const TType *r = TType::from(row);
    QList<Value> values{r->get(u"acc_mail").text().leftJustified(50, u' ', true),
                        r->get(u"acc_server").text().leftJustified(50, u' ', true), r->get(u"acc_port"),
                        Value(r->get(u"acc_ssl").logical()),
                        r->get(u"acc_user").text().leftJustified(50, u' ', true), QString(50, u' ')};
    if (edit(false, values) && write(false, values))
        reload();
}

void TBezbUserIdent::del()
{
    if (m_ds->rowCount() == 0 || !m_ds->get(Value(QStringLiteral("ident"))).logical())
        return;
    const QString question = QStringLiteral("Obrisati identitet [") + m_ds->get(Value(QStringLiteral("sifra"))).text()
                             + QStringLiteral("] ") + m_ds->get(Value(QStringLiteral("mail"))).text().trimmed()
                             + QStringLiteral(" ?");
    if (!gui::ask(question, QStringLiteral("Paznja"), this))
        return;
    if (shownWrite(
            nullptr,
            QStringLiteral("delete from korisnik_identitet where korisnik=$1 and klijent=$2;"),
            {m_korisnik, m_ds->get(Value(QStringLiteral("sifra"))).text()},
            QStringLiteral("Neuspeo pokusaj brisanja identiteta.")))
        reload();
}

} // namespace zpv::bezbednost
