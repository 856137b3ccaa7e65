#include "modules/knjige/tknjizenje.h"

#include "gui/button.h"
#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/talert.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "gui/tdslistbox.h"
#include "modules/knjige/knjigesql.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/codeblock.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace zpv::knjige {

using namespace sifarnik;

namespace {

QString text(const Value &v)
{
    return v.isNil() ? QString() : v.text();
}

} // namespace

TKnjizenje::TKnjizenje(QWidget *owner, QPoint lowerLeft, QSize outer)
    : KnjigaWindow(owner, lowerLeft, outer, QStringLiteral("TKnjizenje"),
                   QStringLiteral("Knjizenje dokumenata"), true)
{
    setMethods({{u"Init", [](auto) {}},
                {u"OnFormLoad", [this](auto) { onFormLoad(); }},
                {u"Odaberi", [this](auto) { odaberi(); }},
                {u"BrwKey", [this](std::span<const Value> a) { brwKey(arg(a, 0).toInt()); }},
                {u"SetVd", [this](auto) { setVd(); }},
                {u"Trazi", [this](auto) { trazi(); }},
                {u"Knjizi", [this](auto) { knjizi(); }}});
    const int top = height();
    auto *grp = gui::named(new QGroupBox(u"Filter"_qs, this), "GrpFilter");
    grp->setFont(gui::platformFont(u"8.MS Sans Serif"));
    gui::placeChild(grp, {4, top - 78}, {640, 74});
    m_chkObjekat = gui::named(newCheck(grp, u"Objekat"_qs, {6, 34}, {64, 20}), "ChkObjekat");
    m_lstObjekat = listBox(grp, "LstObjekat", sql::placesWithKind, {72, 34}, {230, 20});
    m_chkVd = gui::named(newCheck(grp, u"Vd"_qs, {6, 8}, {64, 20}), "ChkVd");
    m_lstVd = listBox(grp, "LstVd", sql::kindsOfPlace, {72, 8}, {230, 20});
    m_chkPeriod = gui::named(newCheck(grp, u"Period"_qs, {310, 34}, {60, 20}), "ChkPeriod");
    m_edtOd = dateField(grp, "EdtOd", {372, 34});
    m_edtDo = dateField(grp, "EdtDo", {476, 34});
    auto *chkStatus = gui::named(newCheck(grp, u"Status"_qs, {310, 8}, {60, 20}, true), "ChkStatus");
    chkStatus->setEnabled(false);
    m_lstStatus = gui::named(new gui::TArListBox(grp), "LstStatus");
    m_lstStatus->setFont(gui::platformFont(u"8.Courier New CE"));
    m_lstStatus->setFocusPolicy(Qt::StrongFocus);
    m_lstStatus->setDataArray(Value::list(Value::list(u"(U) unosu"_qs, u"U"_qs),
                                          Value::list(u"(N)e knjizen"_qs, u"N"_qs),
                                          Value::list(u"(K)njizen"_qs, u"K"_qs)));
    gui::placeChild(m_lstStatus, {372, 8}, {204, 20});
    icon(grp, "IcoTrazi", 653, {590, 20}, [this] { trazi(); });
    auto *btn = gui::newButton(this, u"Promeni status"_qs, {width() - 146, top - 40}, {140, 28},
                               u"8.MS Sans Serif Bold", "BtnStatus", [this] { knjizi(); });
    m_info = gui::named(label(this, u"Broj pogodaka 0"_qs, {width() - 146, top - 68}, {140, 20}, -1,
                              Qt::AlignLeft | Qt::AlignVCenter),
                        "Info");
    m_info->setFont(gui::platformFont(u"8.MS Sans Serif"));
    // Another place or status offers the kinds present there.
    const Value refill = makeBlock([this](std::span<const Value>) {
        setVd();
        return Value();
    });
    m_lstObjekat->setItemSelected(refill);
    m_lstStatus->setItemSelected(refill);

    const QDate today = QDate::currentDate();
    m_qry = newQuery(sql::statusList,
                     {{u"Klijent"_qs, Value(currentFirm())}, {u"ChkObj"_qs, Value(false)},
                      {u"Objekat"_qs, Value(u""_qs)}, {u"ChkVd"_qs, Value(false)}, {u"Vd"_qs, Value(u""_qs)},
                      {u"Vid"_qs, Value(u""_qs)}, {u"ChkPeriod"_qs, Value(false)},
                      {u"DatumOd"_qs, Value(today)}, {u"DatumDo"_qs, Value(today)}, {u"Stt"_qs, Value(u""_qs)}});
    m_ds = newCursor(m_qry);
    m_brw = grid("Brw", m_ds, u"RED"_qs,
                 {u"sel"_qs, u"stt"_qs, u"dokid"_qs, u"vrsta"_qs, u"datum"_qs, u"rac_broj"_qs,
                  u"rac_datum"_qs, u"partner"_qs, u"info"_qs, u"operater"_qs, u"vreme"_qs},
                 {Value(), 1, 12, 30, Value(), 20, Value(), 20, 60, 30, 19}, {4, 4},
                 {width() - 8, top - 88});
    m_brw->footter = false;
    m_brw->itemSelected = block([this](auto) { odaberi(); });
    m_brw->keyBoard = block([this](std::span<const Value> a) { brwKey(keyOf(a)); });
    m_brw->create();
    m_brw->setLeftFrozen({1, 2, 3, 4});
    listMembers(u""_qs, m_qry, m_ds);
    anchor(grp, "XF", "YR", "XR", "YF");
    anchor(btn, "XR", "YR", "XF", "YF");
    anchor(m_info, "XR", "YR", "XF", "YF");
    anchor(m_brw, "XF", "YF", "XR", "YR");
    onFormLoad();
}

TKnjizenje::~TKnjizenje() = default;

void TKnjizenje::onFormLoad()
{
    anchoring();
    m_lstObjekat->setData(Value());
    m_lstStatus->setData(Value());
    setVd();
    const QDate end = periodEnd();
    m_edtDo->setData(Value(end));
    m_edtOd->setData(Value(periodStart(end)));
}

// The kinds present among the documents of the chosen place and status.
void TKnjizenje::setVd()
{
    const QString place = text(m_lstObjekat->getData());
    m_lstVd->setMember(u"Objekat", Value(place.left(3)));
    m_lstVd->setMember(u"Vid", Value(place.mid(3, 1)));
    m_lstVd->setMember(u"Stt", Value(text(m_lstStatus->getData())));
    m_lstVd->setData(Value());
}

void TKnjizenje::trazi()
{
    const QString kind = text(m_lstVd->getData());
    setQueryParam(m_qry, u"ChkObj", Value(m_chkObjekat->isChecked()));
    setQueryParam(m_qry, u"Objekat", Value(text(m_lstObjekat->getData()).left(3)));
    setQueryParam(m_qry, u"ChkVd", Value(m_chkVd->isChecked()));
    setQueryParam(m_qry, u"Vd", Value(kind.left(3)));
    setQueryParam(m_qry, u"Vid", Value(kind.mid(3, 1)));
    setQueryParam(m_qry, u"ChkPeriod", Value(m_chkPeriod->isChecked()));
    setQueryParam(m_qry, u"DatumOd", m_edtOd->getData());
    setQueryParam(m_qry, u"DatumDo", m_edtDo->getData());
    setQueryParam(m_qry, u"Stt", Value(text(m_lstStatus->getData())));
    m_ds->refresh();
    m_info->setText(u"Broj pogodaka " + grouped(m_ds->rowCount()));
    m_brw->setFocus();
}

void TKnjizenje::odaberi()
{
    if (m_ds->rowCount() > 0)
        openDocument(m_ds->get(Value(u"dokid"_qs)));
}

void TKnjizenje::tickAll(int how)
{
    for (int row = 1; row <= m_ds->rowCount(); ++row) {
        m_ds->goTo(row);
        m_ds->set(u"sel"_qs, Value(how < 0 ? !m_ds->get(Value(u"sel"_qs)).logical() : how > 0));
    }
}

// Space flips the row's tick, Ctrl+A ticks and Ctrl+D unticks every row, Ctrl+I (Tab) flips
// every tick; the cursor stays on its row.
void TKnjizenje::brwKey(int key)
{
    if (m_ds->rowCount() == 0)
        return;
    const int here = m_ds->recNo();
    if (key == gui::key::Space)
        m_ds->set(u"sel"_qs, Value(!m_ds->get(Value(u"sel"_qs)).logical()));
    else if (key == 1)
        tickAll(1);
    else if (key == 4)
        tickAll(0);
    else if (key == 9)
        tickAll(-1);
    m_ds->goTo(here);
    m_brw->refreshAll();
}

void TKnjizenje::knjizi()
{
    const QString old = text(queryParam(m_qry, u"Stt"));
    if (old != u"U" && old != u"N") {
        gui::warning(u"Dokumenta u finalnom 'K' statusu."_qs);
        return;
    }
    const QString next = old == u"U" ? u"N"_qs : u"K"_qs;
    if (!gui::ask(u"Masovna promena statusa dokumenata iz '" + old + u"' u '" + next +
                      u"' status ?",
                  u"Paznja"_qs, this))
        return;
    const int here = m_ds->recNo();
    QStringList keys;
    for (int row = 1; row <= m_ds->rowCount(); ++row) {
        m_ds->goTo(row);
        if (m_ds->get(Value(u"sel"_qs)).logical())
            keys << m_ds->get(Value(u"dokid"_qs)).text();
    }
    m_ds->goTo(here);
    const int count = int(keys.size());
    if (count == 0) {
        gui::warning(u"Prazna lista."_qs);
        return;
    }
    if (!gui::ask(u"Potvrdi promenu statusa za odabranu listu od " + QString::number(count) +
                      u" dokumenata ?",
                  u"Paznja"_qs, this))
        return;
    const Result<Value> changed =
        shownValue(nullptr, sql::statusChange, {currentFirm(), old, boundArray(keys)});
    if (!changed) {
        gui::warning(u"Greska pri promeni statusa, akcija nije uspela"_qs);
        return;
    }
    const int moved = changed.value().toInt();
    // A document another workstation moved meanwhile is left as it is, and said so.
    if (moved == count)
        gui::inform(u"Operacija promene statusa uspesno izvedena."_qs, QStringLiteral("Paznja"));
    else
        gui::warning(u"Promenjen je status za " + QString::number(moved) + u" od " +
                     QString::number(count) +
                     u" dokumenata; ostale je u međuvremenu promenila druga radna stanica."_qs);
    trazi();
}

} // namespace zpv::knjige
