#include "modules/dokument/tdoktrigger.h"

#include "db/shownquery.h"
#include "gui/message.h"
#include "modules/dokument/dokservices.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "db/tpostgre.h"
#include "gui/arkon/tquery.h"
#include "gui/membername.h"
#include "gui/talert.h"
#include "gui/gridview.h"
#include "gui/tdsbrowse.h"
#include "platform/codeblock.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "modules/sifarnik/formkit.h"
#include "gui/button.h"

#include <QPushButton>

namespace zpv::dokument {

namespace {

const QStringList kList = {
    // Fixed-width texts, so the grid gives the columns their widths in characters.
    QStringLiteral("select false as sel, l.poredak, t.sifra::char(20) as sifra, "
                   "t.naziv::char(40) as naziv"),
    QStringLiteral(
        "from (select vd, vid, stt from dokument where kid=$KLIJENT and dokid=$DOKID) d"),
    QStringLiteral("left outer join vd_trigger_link l on l.vd=d.vd and l.vid=d.vid and "
                   "substr(l.event,2,1)=d.stt"),
    QStringLiteral("left outer join vd_trigger t on t.sifra=l.sifra"),
    QStringLiteral("order by l.poredak;"),
};

const QString kRun = QStringLiteral("select trigger_exec($1, $2, $3);");

const QString kSel = QStringLiteral("sel");

} // namespace

TDokTrigger::TDokTrigger(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer)
    , m_qry(TQuery::newObject())
{
    setClassName(QStringLiteral("TDokTrigger"));
    setTitle(QStringLiteral("Lista Trigger-a"));
    setFont(gui::platformFont(u"8.Arial"));
    TQuery &q = *TQuery::from(m_qry);
    q.setQuery(sifarnik::templateText(kList));
    q.setParam(u"Klijent", sifarnik::currentFirm());
    q.setParam(u"DokId", dokId);
    m_ds = TPgTable::create(nullptr, m_qry);
}

TDokTrigger::~TDokTrigger() = default;

void TDokTrigger::create()
{
    const QSize area = size();
    m_brw = new TDsBrowse(this);
    gui::setMemberName(m_brw, QStringLiteral("Brw"));
    gui::placeChild(m_brw, {4, 36}, {area.width() - 8, area.height() - 40});
    m_brw->dataSet = Value(ObjectPtr(m_ds));
    m_brw->colorSchema = QStringLiteral("GRAY");
    m_brw->fntSize = 10;
    m_brw->footter = false;
    m_brw->view()->setTabAsKey(true);
    m_brw->sizeCols = false;
    m_brw->colNames = {kSel, QStringLiteral("sifra"), QStringLiteral("naziv")};
    m_brw->colPictures = Value::list(Value(), Value(20.0), Value(40.0));
    m_brw->setFocusPolicy(Qt::StrongFocus);
    m_brw->itemSelected = makeBlock([this](std::span<const Value>) {
        if (m_ds->rowCount() > 0) {
            m_ds->set(kSel, Value(!m_ds->get(Value(kSel)).logical()));
            m_brw->refreshCurrent();
        }
        return Value();
    });
    m_brw->keyBoard = makeBlock([this](std::span<const Value> a) {
        keyBrowse(a.empty() ? 0 : a[0].toInt());
        return Value();
    });
    m_brw->create();
    m_brw->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_btnIzvrsi = gui::newButton(this, QStringLiteral("Izvrši"), {(area.width() - 80) / 2, 6},
                                 {80, 24}, u"8.MS Sans Serif", "BtnIzvrsi", [this] { izvrsi(); });
    onFormLoad();
}

void TDokTrigger::onFormLoad()
{
    setTitle(QStringLiteral("Lista Trigger-a za dokument ") + sifarnik::dokIdInText(dokId));
    TQuery::from(m_qry)->setParam(u"DokId", dokId);
    m_ds->refresh();
}

void TDokTrigger::keyBrowse(int key)
{
    const int at = m_ds->recNo();
    const auto all = [this](const std::function<bool(bool)> &next) {
        for (int r = 1; r <= m_ds->rowCount(); ++r) {
            m_ds->goTo(r);
            m_ds->set(kSel, Value(next(m_ds->get(Value(kSel)).logical())));
        }
    };
    if (key == gui::key::Space && m_ds->rowCount() > 0)
        m_ds->set(kSel, Value(!m_ds->get(Value(kSel)).logical()));
    else if (key == 1) // Ctrl+A
        all([](bool) { return true; });
    else if (key == 4) // Ctrl+D
        all([](bool) { return false; });
    else if (key == gui::key::Tab)
        all([](bool on) { return !on; });
    if (m_ds->rowCount() > 0)
        m_ds->goTo(at);
    m_brw->refreshAll();
}

void TDokTrigger::izvrsi()
{
    const QString firm = TQuery::from(m_qry)->param(u"Klijent").text();
    const QString dokid = TQuery::from(m_qry)->param(u"DokId").text();
    const auto pg = defaultConnection();
    const int at = m_ds->recNo();
    for (int r = 1; r <= m_ds->rowCount(); ++r) {
        m_ds->goTo(r);
        if (!m_ds->get(Value(kSel)).logical())
            continue;
        const QString code = m_ds->get(Value(QStringLiteral("sifra"))).text().trimmed();
        // One box for a failure: the window's sentence with the server's words.
        const auto done =
            pg ? pg->query(kRun, {firm, dokid, code})
               : Result<ResultPtr>(makeError(QStringLiteral("Nema veze sa bazom podataka.")));
        if (done) {
            gui::inform(QStringLiteral("Trigger ") + code + QStringLiteral(" uspešno izveden."),
                        QStringLiteral("Obaveštenje"), this);
        } else {
            showFailure(QStringLiteral("Greška prilikom izvršenja Trigger-a ") + code +
                        QStringLiteral(".\r\n\r\n") + failureText(done.error()));
        }
    }
    if (m_ds->rowCount() > 0)
        m_ds->goTo(at);
}

namespace {

const DynTable<TDokTrigger> &bindings()
{
    static const DynTable<TDokTrigger> table(
        {{"DokId", [](const TDokTrigger &w) { return Value(w.dokId); },
          [](TDokTrigger &w, const Value &v) { w.dokId = v.text(); }},
         {"Ds", [](const TDokTrigger &w) { return w.dsValue(); }, nullptr},
         {"Qry", [](const TDokTrigger &w) { return w.qryValue(); }, nullptr}},
        {{"Create",
          [](TDokTrigger &w, std::span<const Value>) {
              w.create();
              return objectValue(&w);
          }},
         {"OnFormLoad",
          [](TDokTrigger &w, std::span<const Value>) {
              w.onFormLoad();
              return Value();
          }},
         {"KeyBrowse",
          [](TDokTrigger &w, std::span<const Value> a) {
              w.keyBrowse(arg(a, 0).toInt());
              return Value();
          }},
         {"Izvrsi", [](TDokTrigger &w, std::span<const Value>) {
              w.izvrsi();
              return Value();
          }}});
    return table;
}

} // namespace

Value TDokTrigger::dsValue() const
{
    return Value(ObjectPtr(m_ds));
}

bool TDokTrigger::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TDokTrigger::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TDokTrigger::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) ||
           gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::dokument
