#include "modules/sifarnik/accountswindow.h"

#include "gui/message.h"
#include "modules/sifarnik/accountdialog.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/browserservices.h"
#include "gui/elementdyn.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/openwindow.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/codeblock.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <tuple>

namespace zpv::sifarnik {

AccountsWindow::AccountsWindow(AccountsSpec spec, QWidget *owner, QPoint lowerLeft)
    : gui::TDialog(owner, lowerLeft, QSize(348, 480))
    , m_spec(std::move(spec))
    , m_inpParam(TType::newObject())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setClassName(m_spec.className);
    setTitle(m_spec.initTitle);
    setMinMaxButtons(true, false);
    setFont(gui::platformFont(u"8.Arial"));

    const std::tuple<const char *, int, std::function<void()>> icons[] = {
        {"IcoAdd", 701, [this] { add(); }}, {"IcoUpd", 702, [this] { upd(); }}, {"IcoDel", 703, [this] { del(); }}};
    int x = 8;
    for (const auto &[name, picture, run] : icons) {
        gui::named(newIcon(this, picture, QPoint(x, 416), run), name);
        x += 40;
    }
    gui::named(new gui::TBoxRaised(this, QPoint(8, 404), QSize(324, 4)), "StatLine");

    m_qry = TQuery::newObject();
    TQuery *q = TQuery::from(m_qry);
    q->addLine(u"select sifra, csd, banka, (rn_banka||'-'||rn_racun||'-'||rn_kb)::char(20)"
               u" as tekuci, oid");
    q->addLine(u"from tekuci");
    q->addLine(m_spec.ownerCondition);
    q->addLine(u"order by sifra;");
    q->setParam(m_spec.param, QString());
    m_ds = TPgTable::create(nullptr, m_qry, QStringLiteral("tekuci"));

    m_brw = gui::named(new TDsBrowse(this), "Brw");
    gui::placeChild(m_brw, QPoint(8, 8), QSize(324, 392));
    m_brw->dataSet = Value(ObjectPtr(m_ds));
    m_brw->colorSchema = QStringLiteral("BLUE");
    m_brw->fntSize = 10;
    m_brw->footter = false;
    m_brw->sizeCols = false;
    m_brw->colNames = {QStringLiteral("sifra"), QStringLiteral("csd"), QStringLiteral("banka"),
                       QStringLiteral("tekuci")};
    m_brw->colPictures = Value::list(3, 3, 3, 20);
    m_brw->itemSelected = makeBlock([this](std::span<const Value>) {
        upd();
        return Value();
    });
    if (!m_spec.hScroll)
        m_brw->setMember(u"hScroll", Value(false));
    m_brw->create();

    addMember(QStringLiteral("InpParam"), m_inpParam);
    addMember(QStringLiteral("Ds"), Value(ObjectPtr(m_ds)));
    addMember(QStringLiteral("Qry"), m_qry);
}

AccountsWindow::~AccountsWindow() = default;

void AccountsWindow::onFormLoad()
{
    const QString sifra = member(m_inpParam, u"Sifra").text();
    setTitle(m_spec.title(sifra, member(m_inpParam, u"Naziv").text().trimmed()));
    TQuery::from(m_qry)->setParam(m_spec.param, sifra);
    m_ds->refresh();
}

Value AccountsWindow::edit(const QString &mode, const Value &sifra)
{
    return editAccount(m_spec.ownerKind, desktop(), this, Value(mode), member(m_inpParam, u"Sifra"),
                       sifra);
}

void AccountsWindow::add()
{
    const Value record = edit(QStringLiteral("I"), Value());
    if (record.isNil())
        return;
    TType *t = TType::from(record);
    t->set(u"Entitet", m_spec.ownerKind);
    t->set(u"Id", member(m_inpParam, u"Sifra").text());
    t->set(u"Tip", QStringLiteral("0"));
    if (!m_ds->append(record))
        gui::warning(QStringLiteral("Neuspeo pokusaj unosa Tekuceg racuna."),
                     QStringLiteral("Paznja"), this);
}

void AccountsWindow::upd()
{
    if (m_ds->rowCount() == 0)
        return;
    const Value record = edit(QStringLiteral("U"), m_ds->get(Value(QStringLiteral("sifra"))));
    if (!record.isNil() && !m_ds->update(record))
        gui::warning(QStringLiteral("Neuspeo pokusaj ispravke Tekuceg racuna."),
                     QStringLiteral("Paznja"), this);
}

void AccountsWindow::del()
{
    if (m_ds->rowCount() == 0)
        return;
    if (askDelete(this, *m_ds, QStringLiteral("Obrisati tekuci ["), QStringLiteral("tekuci")))
        m_ds->remove();
}

bool AccountsWindow::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (sameName(name, u"OnFormLoad"))
        onFormLoad();
    else if (sameName(name, u"Add"))
        add();
    else if (sameName(name, u"Upd"))
        upd();
    else if (sameName(name, u"Del"))
        del();
    else if (sameName(name, u"Create")) {
        gui::applyWindowArgs(this, args);
        onFormLoad();
        result = windowValue(this);
    } else
        return gui::TDialog::callMethod(name, args, result);
    return true;
}

AccountsWindow *openAccounts(const AccountsSpec &spec, QWidget *beside, const QString &sifra,
                             const QString &naziv)
{
    return static_cast<AccountsWindow *>(gui::openWindow(
        [&](QWidget *owner) -> QWidget * {
            auto *w = new AccountsWindow(spec, owner);
            TType *in = TType::from(w->inpParam());
            in->set(u"Sifra", sifra);
            in->set(u"Naziv", naziv);
            w->onFormLoad();
            return w;
        },
        {.owner = beside, .beside = beside}));
}

} // namespace zpv::sifarnik
