#include "modules/robno/trobetikete.h"

#include "gui/message.h"
#include "modules/robno/robnolista.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/shownquery.h"
#include "db/tresult.h"
#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "gui/tprogbar.h"
#include "gui2/lookupdb.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace zpv::robno {

using namespace sifarnik;

TRobEtikete::TRobEtikete(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer)
    , m_inpParam(TType::newObject())
{
    setClassName(QStringLiteral("TRobEtikete"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QStringLiteral("Etikete"));
    setMinMaxButtons(true, false);
    m_qry = newQuery(labelListQuery(), {{QStringLiteral("Klijent"), Value(currentFirm())},
                                        {QStringLiteral("Maska"), Value(QString())},
                                        {QStringLiteral("Magacin"), Value(QString())}});
    m_ds = newCursor(m_qry, QStringLiteral("etikete"));
}

TRobEtikete::~TRobEtikete() = default;

void TRobEtikete::create()
{
    if (m_created)
        return;
    m_created = true;
    const QSize area = size();
    const int top = area.height();
    gui::named(newIcon(this, 703, {4, top - 36}, [this] { del(); }, {32, 32}, QStringLiteral("Briši")), "IcoDel");
    gui::named(newIcon(this, 706, {40, top - 36}, [this] { delAll(); }, {32, 32}, QStringLiteral("Briši sve")),
               "IcoDelAll");
    gui::named(newIcon(this, 612, {92, top - 36}, [this] { paste(); }, {32, 32}, QStringLiteral("Preuzmi")),
               "IcoPaste");
    gui::named(newIcon(this, 652, {128, top - 36}, [this] { print(); }, {32, 32}, QStringLiteral("Štampa")),
               "IcoPrint");
    m_brw = gui::named(newGrid(this, m_ds,
                               {QStringLiteral("BLUE"),
                                {QStringLiteral("sifra"), QStringLiteral("barkod"), QStringLiteral("naziv"),
                                 QStringLiteral("jm"), QStringLiteral("cena")},
                                {Value(6), Value(13), Value(30), Value(3), Value(QStringLiteral("99,999.99"))}},
                               {4, 24}, {area.width() - 8, top - 64}),
                       "Brw");
    m_brw->footter = false;
    m_brw->keyBoard = block([this](std::span<const Value> a) { brwKey(keyOf(a)); });
    m_brw->create();
    m_brw->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_progBar = gui::named(new gui::TProgBar(this), "ProgBar");
    gui::placeChild(m_progBar, {4, 2}, {area.width() - 8, 18});
    onFormLoad();
}

void TRobEtikete::onFormLoad()
{
    m_progBar->hide();
    const TType &in = *TType::from(m_inpParam);
    setTitle(QStringLiteral("Klijent:") + currentFirm() + QStringLiteral(" Sifarnik:")
             + in.get(u"Maska").toDisplayString() + QStringLiteral(" Objekat:")
             + in.get(u"Magacin").toDisplayString() + QStringLiteral(" - Etikete"));
    setQueryParam(m_qry, u"Maska", in.get(u"Maska"));
    setQueryParam(m_qry, u"Magacin", in.get(u"Magacin"));
    m_ds->refresh();
    m_brw->refreshAll();
}

void TRobEtikete::keyPressEvent(QKeyEvent *event)
{
    if (const int code = gui::platformKeyCode(event)) {
        dlgKey(code);
        if (code == 22 || code == 16 || code == gui::key::Esc)
            return;
    }
    gui::TDialog::keyPressEvent(event);
}

void TRobEtikete::dlgKey(int key)
{
    if (key == 22)
        paste();
    else if (key == 16)
        print();
    else if (key == gui::key::Esc)
        close();
}

void TRobEtikete::brwKey(int key)
{
    if (key == gui::key::Delete)
        del();
    else if (key == gui::key::ShiftDelete)
        delAll();
    else if (key == 22 || key == 16)
        dlgKey(key);
}

void TRobEtikete::del()
{
    if (m_ds->rowCount() > 0)
        m_ds->remove();
}

void TRobEtikete::delAll()
{
    if (m_ds->rowCount() > 0)
        m_ds->zap();
}

// All rows of a paste go in one statement: a row the server refuses leaves the list as it was.
bool TRobEtikete::write(const QList<std::pair<QString, Value>> &rows)
{
    const TType &in = *TType::from(m_inpParam);
    const QString labels = labelRows(rows);
    if (labels.isEmpty())
        return false;
    m_progBar->setMinimum(0);
    m_progBar->setMaximum(int(rows.size()));
    m_progBar->setData(Value(0.0));
    m_progBar->show();
    QCoreApplication::processEvents();
    const bool ok = shownQuery(nullptr, labelUpsert(),
                               {currentFirm(), in.get(u"Magacin").toDisplayString(), labels})
                        .ok();
    m_progBar->setData(Value(double(rows.size())));
    m_progBar->hide();
    if (!ok)
        gui::warning(QStringLiteral("Neuspeo upis artikla u etikete."));
    return ok;
}

bool TRobEtikete::paste()
{
    const TType &in = *TType::from(m_inpParam);
    const LabelPaste p = readLabelPaste(clipboardGet(), currentFirm(), in.get(u"Magacin").toDisplayString(),
                                        in.get(u"Maska").toDisplayString());
    switch (p.kind) {
    case LabelPaste::Nothing:
        return false;
    case LabelPaste::WrongSource:
        gui::warning(
            QStringLiteral("Izvorni podatak nije iz odgovarajuceg Klijenta/Sifarnika/Objekta."));
        return false;
    case LabelPaste::BadFormat:
        gui::warning(p.message.isEmpty()
                         ? QStringLiteral("Neodgovarajuci format podataka.")
                         : QStringLiteral("Neodgovarajuci format podataka.\n") + p.message);
        return false;
    case LabelPaste::BadRow:
        gui::warning(p.message + QStringLiteral("\nNijedna etiketa nije upisana."));
        return false;
    case LabelPaste::Terminal:
    case LabelPaste::Columns:
        break;
    }
    QList<std::pair<QString, Value>> rows;
    int unknown = 0;
    if (p.kind == LabelPaste::Terminal) {
        // The scanned codes and their stock prices in one look-up.
        const auto found = shownQuery(nullptr, labelScanQuery(),
                                      {in.get(u"Maska").toDisplayString(), currentFirm(),
                                       in.get(u"Magacin").toDisplayString(), scanList(p.scans)});
        if (!found)
            return false;
        const TResult &t = **found;
        for (int r = 0; r < t.rows(); ++r) {
            const QString id = t.cell(r, 0).toDisplayString();
            if (id.trimmed().isEmpty())
                ++unknown;
            else
                rows.append({id, Value(t.cell(r, 1).number())});
        }
    } else {
        for (const auto &[key, price] : p.rows)
            rows.append({key, Value(price)});
    }
    const bool ok = !rows.isEmpty() && write(rows);
    m_ds->refresh();
    m_brw->refreshAll();
    if (unknown > 0)
        gui::warning(
            QStringLiteral("Za %1 očitanih šifara nema artikla u šifarniku.").arg(unknown));
    return ok;
}

void TRobEtikete::print()
{
    const TType &in = *TType::from(m_inpParam);
    const Value rec = makeRecord({{QStringLiteral("ArtSchema"), in.get(u"Maska")},
                                  {QStringLiteral("Magacin"), in.get(u"Magacin")}});
    gui::callDeliverable(this, QStringLiteral("REPORT"), QStringLiteral("VIEWREPORT"),
                         {Value("ETIKETE"), Value("0"), rec, windowValue(this)});
}

Value TRobEtikete::dsValue() const
{
    return Value(ObjectPtr(m_ds));
}

namespace {

const DynTable<TRobEtikete> &bindings()
{
    static const DynTable<TRobEtikete> table(
        {{"InpParam", [](const TRobEtikete &w) { return w.inpParam(); }, nullptr},
         {"Qry", [](const TRobEtikete &w) { return w.qryValue(); }, nullptr},
         {"Ds", [](const TRobEtikete &w) { return w.dsValue(); }, nullptr}},
        {{"Create", gui::createCall<TRobEtikete>},
         {"OnFormLoad", [](TRobEtikete &w, std::span<const Value>) {
              w.onFormLoad();
              return Value();
          }},
         {"DlgKey", [](TRobEtikete &w, std::span<const Value> a) {
              w.dlgKey(arg(a, 0).toInt());
              return Value();
          }},
         {"BrwKey", [](TRobEtikete &w, std::span<const Value> a) {
              w.brwKey(arg(a, 0).toInt());
              return Value();
          }},
         {"Del", [](TRobEtikete &w, std::span<const Value>) {
              w.del();
              return Value();
          }},
         {"DelAll", [](TRobEtikete &w, std::span<const Value>) {
              w.delAll();
              return Value();
          }},
         {"Paste", [](TRobEtikete &w, std::span<const Value>) {
              w.paste();
              return Value();
          }},
         {"Print", [](TRobEtikete &w, std::span<const Value>) {
              w.print();
              return Value();
          }}});
    return table;
}

} // namespace

bool TRobEtikete::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TRobEtikete::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TRobEtikete::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::robno
