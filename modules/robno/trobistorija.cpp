#include "modules/robno/trobistorija.h"

#include "modules/robno/robnosql.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/tpgtable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/button.h"

#include <QPushButton>

namespace zpv::robno {

using namespace sifarnik;

TRobIstorija::TRobIstorija(QWidget *owner)
    : gui::TDialog(owner, {}, QSize(640, 400))
    , m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TRobIstorija"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QStringLiteral("Istorija cena"));
    m_qry = newQuery(sql::istorijaCena, {{QStringLiteral("Klijent"), Value(currentFirm())},
                                         {QStringLiteral("Magacin"), Value(QString())},
                                         {QStringLiteral("Sifra"), Value(QString())}});
    m_ds = newCursor(m_qry);
}

TRobIstorija::~TRobIstorija() = default;

void TRobIstorija::create()
{
    const QSize area = size();
    m_brw = gui::named(newGrid(this, m_ds,
                               {QStringLiteral("BLUE"),
                                {"stt", "vreme", "operater", "trzisna", "planska", "rabat", "valuta"},
                                {Value(1), Value(19), Value(30), Value("9,999,999.99"),
                                 Value("9,999,999.99"), Value("99.999"), Value("9999")}},
                               {4, 36}, {area.width() - 8, area.height() - 40}),
                       "Brw");
    m_brw->create();
    gui::newButton(this, QStringLiteral("Stampa"), {4, 6}, {100, 24}, {}, "BtnStampa");
    gui::newButton(this, QStringLiteral("Zatvori"), {area.width() - 104, 6}, {100, 24}, {},
                   "BtnIzlaz", [this] { setModalResult(Value(2)); });
    onFormLoad();
}

void TRobIstorija::onFormLoad()
{
    const TType &in = *TType::from(m_inpParam);
    setTitle(u'[' + in.get(u"Sifra").toDisplayString() + QStringLiteral("] ")
             + in.get(u"Naziv").toDisplayString().trimmed() + QStringLiteral(" - Istorija cena"));
    TQuery &q = *TQuery::from(m_qry);
    q.setParam(u"Magacin", in.get(u"Magacin"));
    q.setParam(u"Sifra", in.get(u"Id"));
    m_ds->refresh();
    m_brw->refreshAll();
}

Value TRobIstorija::dsValue() const
{
    return Value(ObjectPtr(m_ds));
}

namespace {

const DynTable<TRobIstorija> &bindings()
{
    static const DynTable<TRobIstorija> table(
        {{"InpParam", [](const TRobIstorija &w) { return w.inpParam(); }, nullptr},
         {"Qry", [](const TRobIstorija &w) { return w.qryValue(); }, nullptr},
         {"Ds", [](const TRobIstorija &w) { return w.dsValue(); }, nullptr}},
        {{"Create", gui::createCall<TRobIstorija>},
         {"OnFormLoad", dynCall<&TRobIstorija::onFormLoad>}});
    return table;
}

} // namespace

bool TRobIstorija::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TRobIstorija::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TRobIstorija::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::robno
