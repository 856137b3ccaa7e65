#include "modules/artikli/tartizbor.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/openwindow.h"
#include "gui/arkon/windowplace.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "gui2/tdialogedit.h"
#include "modules/artikli/artiklisql.h"
#include "modules/artikli/itemwindow.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "modules/artikli/tartfilter.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/button.h"

#include <QCheckBox>
#include <QPushButton>

namespace zpv::artikli {

using namespace sifarnik;

TArtIzbor::TArtIzbor(QWidget *owner)
    : gui::TDialog(owner, QPoint(424, 196), QSize(390, 400))
{
    setClassName(QStringLiteral("TArtIzbor"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QStringLiteral("Lista sifarnika"));
    m_qry = newQuery(stmt::catalogueList, {{QStringLiteral("Klijent"), Value(currentFirm())},
                                          {QStringLiteral("Svoji"), Value(true)}});
    m_ds = newCursor(m_qry, QStringLiteral("artikli_msk"));
    m_ds->load();
}

TArtIzbor::~TArtIzbor() = default;

void TArtIzbor::create()
{
    gui::named(newIcon(this, 701, {4, 336}, [this] { add(); }), "IcoAdd");
    gui::named(newIcon(this, 702, {36, 336}, [this] { upd(); }), "IcoUpd");
    gui::named(newIcon(this, 703, {68, 336}, [this] { del(); }), "IcoDel");
    m_svoji = gui::named(newCheck(this, QStringLiteral("Prikaži samo pripadajuće"), {112, 336}, {148, 24}, true), "ChkSvoji");
    connect(m_svoji, &QCheckBox::clicked, this, [this](bool on) {
        setQueryParam(m_qry, u"Svoji", Value(on));
        m_ds->refresh();
    });
    m_ok = gui::newButton(this, QStringLiteral("Odaberi"), {276, 336}, {100, 24},
                          u"8.MS Sans Serif Bold", "BtnOk", [this] { odaberi(); });
    m_brw = gui::named(newGrid(this, m_ds,
                    {QStringLiteral("GRAY"), {"sifra", "naziv", "status"}, {Value(6), Value(30), Value()}},
                    QPoint(4, 4), QSize(374, 324)), "Brw");
    m_brw->itemSelected = makeBlock([this](std::span<const Value>) {
        odaberi();
        return Value();
    });
    m_brw->create();
}

bool TArtIzbor::getMember(QStringView name, Value &out) const
{
    return listMember(name, m_qry, m_ds, out) || gui::TDialog::getMember(name, out);
}

bool TArtIzbor::setMember(QStringView name, const Value &value)
{
    return gui::TDialog::setMember(name, value);
}

bool TArtIzbor::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    static const DynTable<TArtIzbor> methods({}, {{"Create", gui::createCall<TArtIzbor>},
                                                  {"Add", dynCall<&TArtIzbor::add>},
                                                  {"Upd", dynCall<&TArtIzbor::upd>},
                                                  {"Del", dynCall<&TArtIzbor::del>},
                                                  {"Odaberi", dynCall<&TArtIzbor::odaberi>}});
    return methods.call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

QString TArtIzbor::proposedCode()
{
    const Result<Value> next = shownValue(nullptr, stmt::nextCatalogue);
    return next ? next.value().text().trimmed() : QString();
}

void TArtIzbor::add()
{
    modina2::TDialogEdit d(this);
    d.setTitle(QStringLiteral("Sifarnik artikala:[UNOS]"));
    const QString proposed = proposedCode();
    d.addCtrl(ValueList{Value("strSifra"), Value(proposed), Value(), Value("Sifra"), Value(),
                        Value(), Value("@N")});
    d.addCtrl(ValueList{Value("strNaziv"), Value(QString(30, u' ')), Value(), Value("Naziv")});
    d.addCtrl(ValueList{Value("logStatus"), Value(true), Value(), Value("Status")});
    d.create();
    centerOn(&d, this);
    if (!d.showModal())
        return;
    if (queryParam(m_qry, u"Svoji").logical()) {
        m_svoji->setChecked(false);
        setQueryParam(m_qry, u"Svoji", Value(false));
        m_ds->refresh();
    }
    const Value rec = d.getData();
    // The proposal left as it was is the server's to give (the catalogue code trigger): two
    // workstations adding at once get one code each.
    const Value code = member(rec, u"strSifra");
    const bool leftToServer = !proposed.isEmpty() && code.text().trimmed() == proposed;
    m_ds->append(Value::list("sifra", "naziv", "status"),
                 Value::list(leftToServer ? Value(QString()) : code, member(rec, u"strNaziv"),
                             member(rec, u"logStatus")));
}

void TArtIzbor::upd()
{
    if (!m_ds->rowCount())
        return;
    modina2::TDialogEdit d(this);
    d.setTitle(QStringLiteral("Sifarnik artikala:[ISPRAVKA]"));
    d.addCtrl(ValueList{Value("strNaziv"), m_ds->get(Value("naziv")), Value(), Value("Naziv")});
    d.addCtrl(ValueList{Value("logStatus"), m_ds->get(Value("status")), Value(), Value("Status")});
    d.create();
    centerOn(&d, this);
    if (!d.showModal())
        return;
    const Value rec = d.getData();
    m_ds->update(Value::list("naziv", "status"), Value::list(member(rec, u"strNaziv"), member(rec, u"logStatus")));
}

void TArtIzbor::del()
{
    if (!m_ds->rowCount())
        return;
    if (askYes(this, QStringLiteral("Obrisati sifarnik artikala: [") + m_ds->get(Value("sifra")).toDisplayString()
                         + QStringLiteral("] ") + cursorText(*m_ds, "naziv") + QStringLiteral(" ?")))
        m_ds->remove();
}

void TArtIzbor::odaberi()
{
    if (!m_ds->rowCount())
        return;
    QWidget *owner = mainWindow();
    m_opened = gui::openWindow<TArtFilter>(
        {.owner = owner ? owner : desktop(), .focus = false}, [this](TArtFilter &w) {
            w.maska = m_ds->get(Value("sifra")).toDisplayString();
            w.naziv = m_ds->get(Value("naziv")).toDisplayString();
        });
    setModalResult(Value(1));
}

} // namespace zpv::artikli
