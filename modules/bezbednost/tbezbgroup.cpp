#include "modules/bezbednost/tbezbgroup.h"

#include "gui/message.h"
#include "modules/bezbednost/bezbednostdb.h"
#include "modules/bezbednost/formparts.h"
#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tresult.h"
#include "modules/sifarnik/formkit.h"

#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/teditstring.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/modalservice.h"
#include "gui/button.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace zpv::bezbednost {

TBezbGroup::TBezbGroup(QWidget *owner, const QString &mode, const Value &group) : TBezbGroup(owner)
{
    TType::from(m_inpParam)->set(u"Mode", mode);
    TType::from(m_inpParam)->set(u"Grupa", group);
    create();
}

TBezbGroup::TBezbGroup(QWidget *owner)
    : gui::TDialog(owner, {384, 403}, {227, 155}), m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TBezbGroup"));
    setFont(gui::platformFont(u"8.Arial"));
    gui::named(rowLabel(QStringLiteral("Sifra"), this, {4, 100}, {40, 20}), "LblSifra");
    m_edtSifra = gui::named(new gui::TEditString(this, {52, 100}, {28, 20}), "EdtSifra");
    m_edtSifra->setLength(3);
    m_edtSifra->setPicture(QStringLiteral("@N"));
    gui::named(rowLabel(QStringLiteral("Naziv"), this, {4, 76}, {40, 20}), "LblNaziv");
    m_edtNaziv = gui::named(new gui::TEditString(this, {52, 76}, {160, 20}), "EdtNaziv");
    m_edtNaziv->setLength(30);
    m_edtNaziv->valid = makeBlock([](std::span<const Value> args) {
        return Value(!args.empty() && !args[0].text().trimmed().isEmpty());
    });
    gui::named(rowLabel(QStringLiteral("Status"), this, {4, 52}, {40, 20}), "LblStatus");
    m_chkStatus = gui::named(new QCheckBox(this), "ChkStatus");
    gui::placeChild(m_chkStatus, {52, 52}, {160, 20});
    gui::named(new gui::TBoxRaised(this, {8, 40}, {204, 4}), "StatLine");
    m_btnOk = gui::newButton(this, QStringLiteral("Ok"), {52, 8}, {80, 24}, {}, "BtnOk",
                             [this] { kraj(); });
    m_btnCancel = gui::newButton(this, QStringLiteral("Odustani"), {132, 8}, {80, 24}, {},
                                 "BtnCancel", [this] { setModalResult(2); });
}

void TBezbGroup::create()
{
    const TType *in = TType::from(m_inpParam);
    m_mode = in->get(u"Mode").text();
    m_grupa = in->get(u"Grupa");
    onFormLoad();
}

namespace {

const DynTable<TBezbGroup> &names()
{
    static const DynTable<TBezbGroup> table(
        {{"InpParam", [](const TBezbGroup &d) { return d.inpParam(); }, nullptr},
         {"OutParam", [](const TBezbGroup &d) { return d.outParam(); }, nullptr}},
        {{"Create", gui::createCall<TBezbGroup>},
         {"OnFormLoad", dynCall<&TBezbGroup::onFormLoad>},
         {"Kraj", dynCall<&TBezbGroup::kraj>}});
    return table;
}

} // namespace

bool TBezbGroup::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TBezbGroup::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

void TBezbGroup::onFormLoad()
{
    if (entering()) {
        setTitle(QStringLiteral("Unos grupe"));
        m_proposed = proposedCode(QStringLiteral("root.korisnik_grupa"), 3);
        const QString code = m_proposed;
        if (code.isEmpty())
            gui::warning(
                QStringLiteral("Sve šifre grupa su zauzete (999): upišite slobodnu šifru."),
                QStringLiteral("Paznja"));
        m_edtSifra->setData(code);
        m_chkStatus->setChecked(true);
        return;
    }
    setTitle(QStringLiteral("Ispravka grupe"));
    const TType *g = TType::from(m_grupa);
    m_edtSifra->setData(g ? g->get(u"sifra").text() : QString());
    m_edtNaziv->setData(g ? g->get(u"naziv").text() : QString());
    m_chkStatus->setChecked(g && g->get(u"status").logical());
    m_edtSifra->setEnabled(false);
}

void TBezbGroup::kraj()
{
    const Value sifra = m_edtSifra->getData();
    const Value naziv = m_edtNaziv->getData();
    // The name field checks itself only when it is left; Ok may come first.
    if (sifra.text().trimmed().isEmpty() || naziv.text().trimmed().isEmpty()) {
        gui::warning(QStringLiteral("Šifra i naziv grupe su obavezni."), QStringLiteral("Paznja"));
        return;
    }
    // The proposed code left as it was is the server's to give: the next free one when saved.
    const bool leftToServer =
        entering() && !m_proposed.isEmpty() && sifra.text().trimmed() == m_proposed;
    const sifarnik::Params values{{"SIFRA", leftToServer ? Value(QString()) : sifra},
                                  {"NAZIV", naziv},
                                  {"STATUS", Value(m_chkStatus->isChecked())}};
    const BoundStatement sql = boundStatement(
        entering()
            ? sifarnik::newQuery({"insert into korisnik_grupa (sifra,naziv,status)",
                                  "values ($SIFRA,$NAZIV,$STATUS)",
                                  "returning sifra, naziv, status;"},
                                 values)
            : sifarnik::newQuery({"update korisnik_grupa", "set naziv=$NAZIV, status=$STATUS",
                                  "where sifra=$SIFRA", "returning sifra, naziv, status;"},
                                 values));
    // A code typed by hand that another workstation took first is refused by the key; a group
    // deleted meanwhile changes no row.
    const auto written =
        shownWrite(nullptr, sql.text, sql.params, QStringLiteral("Grupa neuspesno upisana !"));
    if (!written || !written.value() || written.value()->rows() == 0)
        return;
    m_outParam = rowRecord(*written.value(), 0);
    setModalResult(1);
}

} // namespace zpv::bezbednost
