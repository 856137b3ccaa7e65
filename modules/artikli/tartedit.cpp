#include "modules/artikli/tartedit.h"

#include "db/shownquery.h"
#include "db/tpostgre.h"
#include "db/transaction.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "modules/artikli/editkit.h"
#include "modules/artikli/editsql.h"
#include "modules/artikli/itemwindow.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyncall.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/sqltext.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

#include <tuple>

namespace zpv::artikli {

using namespace sifarnik;

TArtEdit::TArtEdit(QWidget *owner)
    : gui::TDialog(owner, QPoint(281, 305), QSize(428, 300))
{
    setClassName(QStringLiteral("TArtEdit"));
    setFont(gui::platformFont(u"8.Arial"));
    m_inpParam = TType::newObject();
}

void TArtEdit::create()
{
    m_naslov = gui::named(newLabel(this, {}, {8, 232}, {404, 32},
                        {"10.Courier New CE Bold", -2, 4, Qt::AlignLeft | Qt::AlignVCenter, true}), "LblNaslov");
    m_tabs = new QTabWidget(this);
    m_tabs->tabBar()->setExpanding(true);
    gui::placeChild(m_tabs, {8, 8}, {404, 212});
    const std::tuple<const char *, const char *, void (TArtEdit::*)(QWidget *)> pages[] = {
        {"Pakovanje", "TabPakovanje", &TArtEdit::createPak}, {"BarKod", "TabBarkod", &TArtEdit::createBkd},
        {"Grupe", "TabGrupa", &TArtEdit::createGrp}, {"Veze", "TabVeze", &TArtEdit::createLnk},
        {"Modifikatori", "TabMod", &TArtEdit::createMod}};
    for (const auto &[title, name, make] : pages) {
        auto *page = gui::named(new QWidget, name);
        m_tabs->addTab(page, QString::fromUtf8(title));
        page->resize(m_tabs->width() - 4, m_tabs->height() - m_tabs->tabBar()->sizeHint().height() - 4);
        (this->*make)(page);
    }
    // A page is read afresh each time its tab is clicked, and shown once it is filled.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        switch (Page(index)) {
        case Pakovanje: loadPak(); break;
        case Barkod: loadBkd(); break;
        case Grupa: loadGrp(); break;
        case Veze: loadLnk(); break;
        case Mod: loadMod(); break;
        }
        setTab(Page(index));
    });
    onFormLoad();
}

void TArtEdit::onFormLoad()
{
    // Scripts set Mode and Sifra in InpParam itself; C++ openers set the members.
    if (inpMode.isEmpty())
        inpMode = inp(u"Mode").toDisplayString();
    if (inpSifra.isEmpty())
        inpSifra = inp(u"Sifra").toDisplayString();
    const QString mode = inpMode;
    const Result<Value> catalogue = shownValue(
        nullptr, QStringLiteral("select naziv from artikli_msk where sifra=$1"), {maska});
    const QString name = catalogue ? catalogue.value().toDisplayString().trimmed() : QString();
    setTitle(u'[' + maska + QStringLiteral("] ") + name + QStringLiteral(" - Ispravka"));
    setInp(u"Sifra", Value(inpSifra));
    if (auto r = shownQuery(nullptr, stmt::wholeItem, itemKey()); r && (*r)->exist())
        TType::from(m_inpParam)->setData((*r)->getData());
    else if (r) // a refused read has shown the server's words
        gui::warning(QStringLiteral("Artikal više ne postoji."), QStringLiteral("Upozorenje"));
    setInp(u"Mode", Value(mode));
    m_sifra = inp(u"Sifra").toDisplayString();
    m_updated = false;
    auto text = [this](QStringView column) { return inp(column).toDisplayString(); };
    m_naslov->setText(QStringLiteral("Id:") + text(u"Sifra") + QStringLiteral(" Sifra:") + text(u"Org_Grp") + u'.'
                      + text(u"Org_Sif") + QStringLiteral(" Barkod:") + text(u"Barkod") + QStringLiteral(" Jm:")
                      + text(u"Jm") + QStringLiteral("\nNaziv:") + text(u"Naziv").trimmed());
    m_pak[0].chk->setEnabled(false);
    loadPak();
    setTab(Pakovanje);
}

void TArtEdit::setTab(Page page)
{
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(int(page));
}

Value TArtEdit::inp(QStringView column) const
{
    return TType::from(m_inpParam)->get(column);
}

void TArtEdit::setInp(QStringView column, const Value &value)
{
    TType::from(m_inpParam)->set(column, value);
}

QStringList TArtEdit::itemKey(const QStringList &more) const
{
    return QStringList{maska, m_sifra.isEmpty() ? inpSifra : m_sifra} + more;
}

bool TArtEdit::write(const QString &sql, const QStringList &params, bool changesRow)
{
    if (!shownWrite(nullptr, sql, params, {}, changesRow ? 1 : 0))
        return false;
    m_wrote = true;
    return true;
}

bool TArtEdit::writeAll(const QList<std::pair<QString, QStringList>> &statements)
{
    const Result<void> saved = writeTogether([&statements](Transaction &tx) -> Result<void> {
        for (const auto &[statement, params] : statements)
            if (auto r = tx.exec(statement, params); !r)
                return r.error();
        return {};
    });
    if (!saved) {
        showFailure(saved.error());
        return false;
    }
    m_wrote = true;
    return true;
}

bool TArtEdit::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Maska")) {
        out = Value(maska);
    } else if (sameName(name, u"InpParam")) {
        out = m_inpParam;
    } else if (sameName(name, u"OutParam")) {
        out = TType::newObject();
        TType::from(out)->set(u"Sifra", Value(m_sifra));
        TType::from(out)->set(u"Updated", Value(m_updated));
    } else {
        return gui::TDialog::getMember(name, out);
    }
    return true;
}

bool TArtEdit::setMember(QStringView name, const Value &value)
{
    return setItemKeyMember(name, maska, inpMode, inpSifra, value) || gui::TDialog::setMember(name, value);
}

const DynTable<TArtEdit> &TArtEdit::names()
{
    static const DynTable<TArtEdit> table(
        {},
        {{"Create", gui::createCall<TArtEdit>},
         {"OnFormLoad", dynCall<&TArtEdit::onFormLoad>},
         // (field, text): the linked item's check as the field is left.
         {"pArtikal", [](TArtEdit &d, std::span<const Value> a) {
              return Value(d.pArtikal(arg(a, 1).toDisplayString()));
          }},
         // (tab page): that page shown, the others hidden.
         {"SetTab", [](TArtEdit &d, std::span<const Value> a) {
              QWidget *page = widgetOf(arg(a, 0));
              const int index = d.m_tabs ? d.m_tabs->indexOf(page) : -1;
              if (index >= 0)
                  d.setTab(Page(index));
              return Value();
          }},
         {"LoadPak", dynCall<&TArtEdit::loadPak>},
         {"PakApply", dynCall<&TArtEdit::pakApply>},
         {"LoadBkd", dynCall<&TArtEdit::loadBkd>},
         {"BkdPakSelect", dynCall<&TArtEdit::bkdPakSelect>},
         {"BkdAdd", dynCall<&TArtEdit::bkdAdd>},
         {"BkdDel", dynCall<&TArtEdit::bkdDel>},
         {"BkdDef", dynCall<&TArtEdit::bkdDef>},
         {"LoadGrp", dynCall<&TArtEdit::loadGrp>},
         {"GrpAdd", dynCall<&TArtEdit::grpAdd>},
         {"GrpDel", dynCall<&TArtEdit::grpDel>},
         {"LoadLnk", dynCall<&TArtEdit::loadLnk>},
         {"LnkSearch", [](TArtEdit &, std::span<const Value>) { return Value(); }},
         {"LnkAdd", dynCall<&TArtEdit::lnkAdd>},
         {"LnkDel", dynCall<&TArtEdit::lnkDel>},
         {"LnkDelAll", dynCall<&TArtEdit::lnkDelAll>},
         {"LnkOdaberi", dynCall<&TArtEdit::lnkOdaberi>},
         {"LoadMod", dynCall<&TArtEdit::loadMod>},
         {"ModOdaberi", dynCall<&TArtEdit::modOdaberi>},
         {"ModAdd", dynCall<&TArtEdit::modAdd>},
         {"ModUpd", dynCall<&TArtEdit::modUpd>},
         {"ModDel", dynCall<&TArtEdit::modDel>},
         {"ModDelAll", dynCall<&TArtEdit::modDelAll>}});
    return table;
}

bool TArtEdit::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

bool artikliCfgRun(QWidget *parent, QWidget *owner, const QString &mode, const QString &maska, const QString &sifra)
{
    if (!parent)
        parent = desktop();
    TArtEdit dlg(owner ? owner : parent);
    dlg.maska = maska;
    dlg.inpMode = mode;
    dlg.inpSifra = sifra;
    dlg.create();
    centerOn(&dlg, owner ? owner : parent);
    dlg.showModal();
    const bool updated = dlg.updated();
    // An item just added stays once anything at all was written for it; otherwise it goes,
    // with its side rows.
    if (mode == QStringLiteral("I") && !dlg.wroteAnything()) {
        if (!shownQuery(nullptr, stmt::deleteItem, {maska, dlg.sifra()}))
            gui::warning(QStringLiteral("Artikal neuspesno uklonjen !"), QString());
    }
    return updated;
}

} // namespace zpv::artikli
