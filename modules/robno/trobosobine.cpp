#include "modules/robno/trobosobine.h"

#include "modules/robno/robnosql.h"
#include "modules/robno/trobosobineedit.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/transaction.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/teditnumber.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/button.h"

#include <QPushButton>

namespace zpv::robno {

using namespace sifarnik;

TRobOsobine::TRobOsobine(QWidget *owner)
    : gui::TDialog(owner, QPoint(273, 213), QSize(800, 400))
    , m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TRobOsobine"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QStringLiteral("Osobine"));
    m_qry = newQuery(sql::osobine, {{QStringLiteral("Klijent"), Value(currentFirm())},
                                    {QStringLiteral("Maska"), Value(QString())},
                                    {QStringLiteral("Sifra"), Value(QString())}});
    m_ds = newCursor(m_qry, QStringLiteral("lager"));
}

TRobOsobine::~TRobOsobine() = default;

void TRobOsobine::create()
{
    const QSize area = size();
    const QString qty = QStringLiteral("999,999.999");
    m_brw = gui::named(newGrid(this, m_ds,
                               {QStringLiteral("BLUE"),
                                {"magacin", "alarm", "minkol", "optkol", "maxkol", "ulaz", "izlaz", "status"},
                                {Value(), Value(qty), Value(qty), Value(qty), Value(qty), Value(), Value(),
                                 Value()}},
                               {4, 36}, {area.width() - 8, area.height() - 40}),
                       "Brw");
    m_brw->itemSelected = block([this](std::span<const Value>) { ispravka(); });
    m_brw->create();
    m_brw->setLeftFrozen({1}); // the object
    gui::newButton(this, QStringLiteral("Stampa"), {4, 6}, {100, 24}, {}, "BtnStampa");
    gui::newButton(this, QStringLiteral("Zatvori"), {area.width() - 104, 6}, {100, 24}, {},
                   "BtnIzlaz", [this] { setModalResult(Value(2)); });
    onFormLoad();
}

void TRobOsobine::onFormLoad()
{
    const TType &in = *TType::from(m_inpParam);
    setTitle(u'[' + in.get(u"Sifra").toDisplayString() + QStringLiteral("] ")
             + in.get(u"Naziv").toDisplayString().trimmed() + QStringLiteral(" - Osobine"));
    TQuery &q = *TQuery::from(m_qry);
    q.setParam(u"Maska", in.get(u"Maska"));
    q.setParam(u"Sifra", in.get(u"Id"));
    m_ds->refresh();
    m_brw->refreshAll();
}

void TRobOsobine::ispravka()
{
    if (m_ds->rowCount() == 0)
        return;
    TRobOsobineEdit editor(this);
    TType::from(editor.inpParam())->setData(m_ds->getData());
    editor.create();
    centerOn(&editor, this);
    const int answer = editor.showModal(editor.edtMin(), 5);
    if (answer == 1 || answer == 8)
        write(editor.outParam(), answer);
    m_brw->refreshAll();
}

bool TRobOsobine::write(const Value &values, int target)
{
    if (m_ds->rowCount() == 0)
        return false;
    const TType &v = *TType::from(values);
    const auto num = [&v](const char16_t *m) { return QString::number(v.get(m).number(), 'f', 3); };
    const auto flag = [&v](const char16_t *m) {
        return v.get(m).logical() ? QStringLiteral("true") : QStringLiteral("false");
    };
    const int oid = m_ds->colPos(QStringLiteral("oid"));
    QStringList oids;
    if (target == 8) {
        for (int r = 1; r <= m_ds->rowCount(); ++r)
            oids << m_ds->cell(r, oid).toDisplayString();
    } else {
        oids << m_ds->get(Value(QStringLiteral("oid"))).toDisplayString();
    }
    const QStringList params = {num(u"MinKol"), num(u"OptKol"), num(u"MaxKol"), num(u"Alarm"),
                                flag(u"Ulaz"), flag(u"Izlaz"), flag(u"Status"),
                                u'{' + oids.join(u',') + u'}'};
    const Result<void> saved = writeTogether([&](Transaction &tx) -> Result<void> {
        if (auto r = expectRows(tx.exec(sql::osobineUpis, params), int(oids.size())); !r)
            return r.error();
        return {};
    });
    if (!saved) {
        showFailure(saved.error());
        return false;
    }
    if (target == 8) {
        m_ds->refresh();
        m_ds->goTop();
    } else {
        m_ds->refreshCurrent();
    }
    return true;
}

Value TRobOsobine::dsValue() const
{
    return Value(ObjectPtr(m_ds));
}

namespace {

const DynTable<TRobOsobine> &bindings()
{
    static const DynTable<TRobOsobine> table(
        {{"InpParam", [](const TRobOsobine &w) { return w.inpParam(); }, nullptr},
         {"Qry", [](const TRobOsobine &w) { return w.qryValue(); }, nullptr},
         {"Ds", [](const TRobOsobine &w) { return w.dsValue(); }, nullptr}},
        {{"Create", gui::createCall<TRobOsobine>},
         {"OnFormLoad", dynCall<&TRobOsobine::onFormLoad>},
         {"Ispravka", dynCall<&TRobOsobine::ispravka>}});
    return table;
}

} // namespace

bool TRobOsobine::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TRobOsobine::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TRobOsobine::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::robno
