#include "modules/bezbednost/tbezbpoledit.h"

#include "gui/message.h"
#include "modules/bezbednost/bezbednostdb.h"
#include "db/transaction.h"
#include "db/shownquery.h"
#include "modules/bezbednost/formparts.h"
#include "modules/sifarnik/formkit.h"

#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"
#include "gui/button.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace zpv::bezbednost {

namespace {

bool sameStatus(const Value &a, const Value &b)
{
    if (a.isNil() || b.isNil())
        return a.isNil() && b.isNil();
    return a.logical() == b.logical();
}

// The numbered places of the firm that pass the list's unit, type and kind filters.
constexpr char16_t kPlaceFilter[] =
    u"where klijent=$KLIJENT\r\n"
    u"and case when $OJ<>'***' then oj=$OJ   else true end\r\n"
    u"and case when $TIP<>'*'  then tip=$TIP else true end\r\n"
    u"and case when $VID<>'*'  then vid=$VID else true end";

// The statements of one right kind.
struct KindSql
{
    const char16_t *table;
    const char16_t *columns;
    const char16_t *values;
    const char16_t *key;
};

const KindSql &kindSql(const QString &vrsta)
{
    static const KindSql firm{u"korisnik_grupa_klijent", u"grupa,klijent,status",
                              u"values ($GRUPA,$KLIJENT,$STATUS);",
                              u"where grupa=$GRUPA and klijent=$KLIJENT;"};
    static const KindSql unit{u"korisnik_grupa_oj", u"grupa,klijent,oj,status",
                              u"values ($GRUPA,$KLIJENT,$OJ,$STATUS);",
                              u"where grupa=$GRUPA and klijent=$KLIJENT and oj=$OJ;"};
    static const KindSql place{u"korisnik_grupa_mbroj", u"grupa,klijent,tip,mbroj,status",
                               u"values ($GRUPA,$KLIJENT,$TIP,$MBROJ,$STATUS);",
                               u"where grupa=$GRUPA and klijent=$KLIJENT and tip=$TIP and mbroj=$MBROJ;"};
    return vrsta == u"K" ? firm : vrsta == u"O" ? unit : place;
}

} // namespace

TBezbPolEdit::TBezbPolEdit(QWidget *owner, PolicyScope scope) : TBezbPolEdit(owner)
{
    m_scope = std::move(scope);
}

TBezbPolEdit::TBezbPolEdit(QWidget *owner)
    : gui::TDialog(owner, {471, 386}, {255, 188}), m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TBezbPolEdit"));
    setTitle(QStringLiteral("Postavka dozvole"));
    setFont(gui::platformFont(u"8.Arial"));
    m_lblKlijent = gui::named(bandLabel(QString(), this, {4, 136}, {240, 20}, QColor(0, 0, 128)), "LblKlijent");
    m_lblKlijent->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    gui::named(new gui::TBoxRecessed(this, {4, 52}, {200, 80}), "Grp");
    const auto radio = [this](const QString &caption, int y) {
        auto *b = new QRadioButton(caption, this);
        b->setFont(gui::platformFont(u"8.MS Sans Serif"));
        gui::placeChild(b, {12, y}, {120, 20});
        return b;
    };
    m_rbNeDef = gui::named(radio(QStringLiteral("Nedefinisano"), 104), "RbNeDef");
    m_rbDoz = gui::named(radio(QStringLiteral("Dozvoljeno"), 82), "RbDoz");
    m_rbZab = gui::named(radio(QStringLiteral("Zabranjeno"), 60), "RbZab");
    m_rbNeDef->setChecked(true);
    m_icoPrev = gui::named(
        sifarnik::newIcon(this, 658, {212, 100}, [this] { primeni(-1); }, {32, 32}), "IcoPrev");
    m_icoNext = gui::named(
        sifarnik::newIcon(this, 659, {212, 52}, [this] { primeni(1); }, {32, 32}), "IcoNext");
    gui::named(new gui::TBoxRaised(this, {4, 44}, {240, 4}), "StatLine");
    m_btnPrim = gui::newButton(this, QStringLiteral("Primeni"), {4, 8}, {88, 24}, {}, "BtnPrim",
                               [this] { primeni(0); });
    m_btnPrimAll = gui::newButton(this, QStringLiteral("Primeni na sve"), {96, 8}, {88, 24}, {},
                                  "BtnPrimAll", [this] { primeniNaSve(); });
    m_icoKraj = gui::named(
        sifarnik::newIcon(this, 671, {212, 4}, [this] { setModalResult(2); }, {32, 32}), "IcoKraj");
    connect(this, &TDialog::modalRunStarted, this, [this] { setData(); });
}

void TBezbPolEdit::create()
{
    const TType *in = TType::from(m_inpParam);
    const auto text = [in](const char16_t *name, const QString &none) {
        const Value v = in->get(QStringView(name));
        return v.isNil() ? none : v.text();
    };
    m_scope.vrsta = text(u"Vrsta", QStringLiteral("K"));
    m_scope.ds = std::dynamic_pointer_cast<TPgTable>(in->get(u"Ds").object());
    m_scope.brw = objectOf<TDsBrowse>(in->get(u"Brw"));
    m_scope.grupa = text(u"Grupa", QString());
    m_scope.klijent = text(u"Klijent", QString());
    m_scope.oj = text(u"Oj", QStringLiteral("***"));
    m_scope.tip = text(u"Tip", QStringLiteral("*"));
    m_scope.vid = text(u"Vid", QStringLiteral("*"));
    setData();
}

namespace {

const DynTable<TBezbPolEdit> &names()
{
    static const DynTable<TBezbPolEdit> table(
        {{"InpParam", [](const TBezbPolEdit &w) { return w.inpParam(); }, nullptr}},
        {{"Create", gui::createCall<TBezbPolEdit>},
         {"SetData", dynCall<&TBezbPolEdit::setData>},
         {"GetData", dynCall<&TBezbPolEdit::getData>},
         {"Primeni", dynCall<&TBezbPolEdit::primeni>},
         {"PrimeniNaSve", dynCall<&TBezbPolEdit::primeniNaSve>}});
    return table;
}

} // namespace

bool TBezbPolEdit::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TBezbPolEdit::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

bool TBezbPolEdit::event(QEvent *e)
{
    // Coming back to the window shows the stored right again.
    if (e->type() == QEvent::WindowActivate)
        setData();
    return gui::TDialog::event(e);
}

Value TBezbPolEdit::current(const char16_t *column) const
{
    return m_scope.ds->get(Value(QString::fromUtf16(column)));
}

void TBezbPolEdit::setData()
{
    if (!m_scope.ds || m_scope.ds->rowCount() == 0) {
        m_lblKlijent->clear();
        return;
    }
    m_lblKlijent->setText(current(u"sifra").text() + u' ' + current(u"naziv").text().trimmed());
    const Value status = current(u"status");
    if (!status.isNil() && !status.isLogical())
        return;
    m_rbNeDef->setChecked(status.isNil());
    m_rbDoz->setChecked(status.isLogical() && status.logical());
    m_rbZab->setChecked(status.isLogical() && !status.logical());
}

Value TBezbPolEdit::getData() const
{
    if (m_rbDoz->isChecked())
        return Value(true);
    if (m_rbZab->isChecked())
        return Value(false);
    return {};
}

void TBezbPolEdit::primeni(int step)
{
    // Over an empty list there is no entry to write.
    if (!m_scope.ds || m_scope.ds->rowCount() == 0)
        return;
    const Value choice = getData();
    const Value status = current(u"status");
    if (!sameStatus(choice, status)) {
        const KindSql &k = kindSql(m_scope.vrsta);
        const QString &v = m_scope.vrsta;
        const sifarnik::Params params = {
            {"GRUPA", m_scope.grupa},
            {"KLIJENT", v == u"K" ? current(u"sifra") : Value(m_scope.klijent)},
            {"OJ", current(u"sifra")},
            {"TIP", current(u"tip")},
            {"MBROJ", current(u"sifra")},
            {"STATUS", choice},
        };
        const QString table = QString::fromUtf16(k.table);
        const QString from = QStringLiteral("from ") + table;
        const QString update = QStringLiteral("update ") + table;
        const QString key = QString::fromUtf16(k.key);
        const BoundStatement sql = boundStatement(
            status.isNil() ? sifarnik::newQuery({QStringLiteral("insert into %1 (%2)")
                                                     .arg(table, QString::fromUtf16(k.columns)),
                                                 QString::fromUtf16(k.values)},
                                                params)
            : choice.isNil()
                ? sifarnik::newQuery({QStringLiteral("delete"), from, key}, params)
                : sifarnik::newQuery({update, QStringLiteral("set status=$STATUS"), key}, params));
        if (shownWrite(nullptr, sql.text, sql.params, QStringLiteral("Neuspesan upis postavke !")))
            m_scope.ds->refreshCurrent();
    }
    if ((step < 0 && !m_scope.ds->bof()) || (step > 0 && !m_scope.ds->eof())) {
        m_scope.ds->skip(step);
        setData();
    }
    if (m_scope.brw)
        m_scope.brw->refreshAll();
}

BoundStatement TBezbPolEdit::scopeDelete() const
{
    const sifarnik::Params params = {{"GRUPA", m_scope.grupa},
                                     {"KLIJENT", m_scope.klijent},
                                     {"OJ", m_scope.oj},
                                     {"TIP", m_scope.tip},
                                     {"VID", m_scope.vid}};
    if (m_scope.vrsta == u"K")
        return boundStatement(sifarnik::newQuery(
            {"delete", "from korisnik_grupa_klijent", "where grupa=$GRUPA"}, params));
    if (m_scope.vrsta == u"O")
        return boundStatement(sifarnik::newQuery(
            {"delete", "from korisnik_grupa_oj", "where grupa=$GRUPA and klijent=$KLIJENT;"},
            params));
    return boundStatement(sifarnik::newQuery(
        {"delete", "from korisnik_grupa_mbroj", "where grupa=$GRUPA and klijent||tip||mbroj in",
         "(select klijent||tip||sifra from view_korisnik_mbroj", QString::fromUtf16(kPlaceFilter),
         ");"},
        params));
}

BoundStatement TBezbPolEdit::scopeInsert(const Value &status) const
{
    const sifarnik::Params params = {{"GRUPA", m_scope.grupa}, {"KLIJENT", m_scope.klijent},
                                     {"OJ", m_scope.oj},       {"TIP", m_scope.tip},
                                     {"VID", m_scope.vid},     {"STATUS", status}};
    if (m_scope.vrsta == u"K")
        return boundStatement(sifarnik::newQuery(
            {"insert into korisnik_grupa_klijent (grupa,klijent,status)",
             "select $GRUPA as grupa, sifra as klijent, $STATUS as status", "from klijenti;"},
            params));
    if (m_scope.vrsta == u"O")
        return boundStatement(sifarnik::newQuery(
            {"insert into korisnik_grupa_oj (grupa,klijent,oj,status)",
             "select $GRUPA as grupa, id::char(3) as klijent, sifra as oj, $STATUS as status",
             "from oj", "where entitet='I' and id=$KLIJENT;"},
            params));
    return boundStatement(
        sifarnik::newQuery({"insert into korisnik_grupa_mbroj (grupa,klijent,tip,mbroj,status)",
                            "select $GRUPA as grupa, klijent, tip, sifra, $STATUS as status",
                            "from view_korisnik_mbroj", QString::fromUtf16(kPlaceFilter), ";"},
                           params));
}

void TBezbPolEdit::primeniNaSve()
{
    if (!m_scope.ds)
        return;
    if (!gui::ask(QStringLiteral("Primeniti polisu na sve ?"), QStringLiteral("Paznja"), this))
        return;
    const int recNo = m_scope.ds->recNo();
    const Value choice = getData();
    // The delete and the insert together: a failure leaves the group's former rights.
    const Result<void> done = writeTogether([&](Transaction &tx) -> Result<void> {
        const BoundStatement gone = scopeDelete();
        if (auto r = tx.exec(gone.text, gone.params); !r)
            return r.error();
        if (choice.isNil())
            return {};
        const BoundStatement given = scopeInsert(choice);
        if (auto r = tx.exec(given.text, given.params); !r)
            return r.error();
        return {};
    });
    if (!done) {
        showFailure(done.error());
        return;
    }
    m_scope.ds->refresh();
    m_scope.ds->goTo(recNo);
    if (m_scope.brw)
        m_scope.brw->refreshAll();
    setData();
}

} // namespace zpv::bezbednost
