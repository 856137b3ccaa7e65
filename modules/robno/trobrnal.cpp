#include "modules/robno/trobrnal.h"

#include "gui/message.h"
#include "modules/robno/robnosql.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/ticon.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

namespace zpv::robno {

using namespace sifarnik;

TRobRNal::TRobRNal(QWidget *owner)
    : gui::TDialog(owner, QPoint(283, 198), QSize(570, 400))
    , m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TRobRNal"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QString());
    m_qryRnalog = newQuery(sql::rnalNormativi, {{QStringLiteral("Maska"), Value(QString())}});
    m_dsRnalog = newCursor(m_qryRnalog, QStringLiteral("normativ_dok"));
    m_qryOdabran = newQuery(sql::rnalVeze, {{QStringLiteral("Kid"), Value(currentFirm())},
                                            {QStringLiteral("Magacin"), Value(QString())},
                                            {QStringLiteral("Sifra"), Value(QString())}});
    m_dsOdabran = newCursor(m_qryOdabran, QStringLiteral("normativ_link"));
}

TRobRNal::~TRobRNal() = default;

void TRobRNal::create()
{
    const QSize area = size();
    const int top = area.height();
    m_lstObj = gui::named(new TDsListBox(this), "LstObj");
    m_lstObj->setQry(newQuery(sql::rnalObjekti, {{QStringLiteral("Klijent"), queryParam(m_qryOdabran, u"Kid")},
                                                 {QStringLiteral("Maska"), Value(QString())}}));
    m_lstObj->setFont(gui::platformFont(u"8.Courier New CE"));
    gui::setBackground(m_lstObj, gui::clr::SysEntryField);
    gui::placeChild(m_lstObj, {4, top - 34}, {200, 22});
    gui::named(newIcon(this, 701, {212, top - 38}, [this] { normIns(); }, {32, 32}), "IcoIns");
    gui::named(newIcon(this, 702, {246, top - 38}, [this] { normUpd(); }, {32, 32}), "IcoUpd");
    gui::named(newIcon(this, 703, {280, top - 38}, [this] { normDel(); }, {32, 32}), "IcoDel");
    gui::named(newIcon(this, 661, {340, top - 74}, [this] { add(); }, {32, 32}), "IcoAdd");
    m_brwRnalog = gui::named(newGrid(this, m_dsRnalog,
                                     {QStringLiteral("GRAY"), {"broj", "datum", "opis"},
                                      {Value(6), Value(QString()), Value(60)}},
                                     {4, 4}, {368, 320}),
                             "BrwRnalog");
    m_brwRnalog->create();
    gui::named(newIcon(this, 660, {area.width() - 40, top - 74}, [this] { del(); }, {32, 32}), "IcoRem");
    m_brwOdabran = gui::named(newGrid(this, m_dsOdabran,
                                      {QStringLiteral("BLUE"), {"normativ", "objekat"},
                                       {Value(12), Value(3)}},
                                      {area.width() - 180, 4}, {176, 320}),
                              "BrwOdabran");
    m_brwOdabran->create();
    onFormLoad();
}

void TRobRNal::onFormLoad()
{
    const TType &in = *TType::from(m_inpParam);
    setTitle(u'[' + in.get(u"Sifra").toDisplayString() + QStringLiteral("] ")
             + in.get(u"Naziv").toDisplayString().trimmed() + QStringLiteral(" - Normativi"));
    setQueryParam(m_lstObj->qry(), u"Maska", in.get(u"Maska"));
    m_lstObj->setData(in.get(u"Magacin"));
    setQueryParam(m_qryRnalog, u"Maska", in.get(u"Maska"));
    m_dsRnalog->refresh();
    m_brwRnalog->refreshAll();
    setQueryParam(m_qryOdabran, u"Magacin", in.get(u"Magacin"));
    setQueryParam(m_qryOdabran, u"Sifra", in.get(u"Id"));
    m_dsOdabran->refresh();
    m_brwOdabran->refreshAll();
}

void TRobRNal::add()
{
    if (m_dsRnalog->rowCount() == 0)
        return;
    if (!gui::ask(QStringLiteral("Prikljuciti normativ ?"), QStringLiteral("Paznja"), this))
        return;
    const Value objekat = m_lstObj->getData();
    const QString norm = m_dsRnalog->get(Value(QStringLiteral("dokid"))).toDisplayString();
    const QString obj = objekat.isNil() ? QString() : objekat.toDisplayString();
    const int at = m_dsOdabran->recNo();
    bool linked = false;
    const int normativ = m_dsOdabran->colPos(QStringLiteral("normativ"));
    const int objCol = m_dsOdabran->colPos(QStringLiteral("objekat"));
    for (int r = 1; normativ && r <= m_dsOdabran->rowCount() && !linked; ++r) {
        const Value o = m_dsOdabran->cell(r, objCol);
        linked = m_dsOdabran->cell(r, normativ).toDisplayString() == norm
                 && (o.isNil() ? objekat.isNil() : o.toDisplayString() == obj);
    }
    if (m_dsOdabran->rowCount() > 0)
        m_dsOdabran->goTo(at);
    if (linked) {
        gui::warning(QStringLiteral("Trazeni normativ vec prikljucen !"));
        return;
    }
    const TType &in = *TType::from(m_inpParam);
    m_dsOdabran->append(Value::list("kid", "magacin", "sifra", "norm_dokid", "norm_magacin", "status"),
                        Value::list(queryParam(m_qryOdabran, u"Kid"), in.get(u"Magacin"), in.get(u"Id"),
                                    Value(norm), objekat, Value(true)));
    m_brwOdabran->refreshAll();
}

void TRobRNal::del()
{
    if (m_dsOdabran->rowCount() == 0)
        return;
    if (gui::ask(QStringLiteral("Iskljuciti normativ ?"), QStringLiteral("Paznja"), this)) {
        m_dsOdabran->remove();
        m_brwOdabran->refreshAll();
    }
}

void TRobRNal::normDel()
{
    if (m_dsRnalog->rowCount() == 0)
        return;
    if (!gui::ask(QStringLiteral("Obrisati normativ ?"), QStringLiteral("Paznja"), this))
        return;
    m_dsRnalog->remove();
    m_brwRnalog->refreshAll();
    m_dsOdabran->refresh();
    m_brwOdabran->refreshAll();
}

Value TRobRNal::dsRnalogValue() const
{
    return Value(ObjectPtr(m_dsRnalog));
}

Value TRobRNal::dsOdabranValue() const
{
    return Value(ObjectPtr(m_dsOdabran));
}

namespace {

const DynTable<TRobRNal> &bindings()
{
    static const DynTable<TRobRNal> table(
        {{"InpParam", [](const TRobRNal &w) { return w.inpParam(); }, nullptr},
         {"QryRnalog", [](const TRobRNal &w) { return w.qryRnalogValue(); }, nullptr},
         {"DsRnalog", [](const TRobRNal &w) { return w.dsRnalogValue(); }, nullptr},
         {"QryOdabran", [](const TRobRNal &w) { return w.qryOdabranValue(); }, nullptr},
         {"DsOdabran", [](const TRobRNal &w) { return w.dsOdabranValue(); }, nullptr}},
        {{"Create", gui::createCall<TRobRNal>},
         {"OnFormLoad", dynCall<&TRobRNal::onFormLoad>},
         {"Add", dynCall<&TRobRNal::add>},
         {"Del", dynCall<&TRobRNal::del>},
         {"NormIns", dynCall<&TRobRNal::normIns>},
         {"NormUpd", dynCall<&TRobRNal::normUpd>},
         {"NormDel", dynCall<&TRobRNal::normDel>}});
    return table;
}

} // namespace

bool TRobRNal::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TRobRNal::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TRobRNal::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::robno
