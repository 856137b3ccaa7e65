#include "modules/partneri/tpartnerice.h"

#include "gui/calldeliverable.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/ticon.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "modules/partneri/partnerisql.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/codeblock.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"

namespace zpv::partneri {

using namespace sifarnik;

TPartneriCe::TPartneriCe(QWidget *owner, QPoint lowerLeft, QSize outer)
    : PartnerListWindow(owner, lowerLeft, outer, QStringLiteral("TPartneriCe"),
                        QStringLiteral("Cenovnici"),
                        {{u"Odabir", [this](auto) { odabir(); }},
                         {u"KeyBrw", [this](std::span<const Value> a) { keyBrw(keyOf(a)); }},
                         {u"Copy", [this](auto) { copy(); }},
                         {u"Report", [this](auto) { report(); }}})
{
}

TPartneriCe::~TPartneriCe() = default;

void TPartneriCe::create()
{
    const int top = height() - 32;
    auto *label = gui::named(new QLabel(QStringLiteral("Objekat"), this), "LblObj");
    label->setFont(gui::platformFont(u"8.MS Sans Serif Bold"));
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor(230, 230, 230));
    p.setColor(QPalette::WindowText, QColor(128, 0, 0));
    label->setPalette(p);
    gui::placeChild(label, {4, top + 6}, {80, 20});
    m_lstObj = gui::named(new TDsListBox(this), "LstObj");
    m_lstObj->setFont(gui::platformFont(u"8.MS Sans Serif"));
    gui::placeChild(m_lstObj, {88, top + 6}, {300, 20});
    zpv::setMember(m_lstObj->qry(), u"Query", Value(sifarnik::templateText(sql::priceObjects)));
    zpv::setMember(m_lstObj->qry(), u"Klijent", Value(currentFirm()));
    gui::named(newIcon(this, 653, {400, top}, [this] { odabir(); }, {32, 32}), "IcoSearch");
    gui::named(newIcon(this, 611, {440, top}, [this] { copy(); }, {32, 32}), "IcoCopy");
    gui::named(newIcon(this, 652, {480, top}, [this] { report(); }, {32, 32}), "IcoPrint");
    m_qry = newQuery(sql::priceList, {{"Klijent", Value(currentFirm())}, {"Tip", Value("")},
                                      {"Sifra", Value("")}, {"Magacin", Value("")},
                                      {"Maska", Value("")}});
    m_ds = newCursor(m_qry);
    m_brw = newGrid(this, m_ds,
                    {"BLUE",
                     {"stt", "sifra", "naziv", "barkod", "jm", "ops_cena", "par_cena", "cena",
                      "rabat", "osnovica", "t", "stopa", "pdv", "pcena", "valuta", "stamp"},
                     {Value(), 6, 30, 13, 3, "999,999.99", "999,999.99", "999,999.99", "99.999",
                      "999,999.99", "9", "99", "999,999.99", "999,999.99", "999", 19}},
                    {4, 4}, {width() - 8, top - 8});
    m_brw->keyBoard = block([this](std::span<const Value> a) { keyBrw(keyOf(a)); });
    m_brw->create();
    onFormLoad();
}

// The objects where this partner has documents of the list's kind.
void TPartneriCe::onFormLoad()
{
    for (const char16_t *name : {u"Vd", u"Tip", u"Sifra"})
        zpv::setMember(m_lstObj->qry(), name, member(inpParam, name));
    m_lstObj->setData(Value());
}

void TPartneriCe::odabir()
{
    setQueryParam(m_qry, u"Tip", member(inpParam, u"Tip"));
    setQueryParam(m_qry, u"Sifra", member(inpParam, u"Sifra"));
    setQueryParam(m_qry, u"Magacin", m_lstObj->getData());
    setQueryParam(m_qry, u"Maska", m_lstObj->getExtra(1));
    m_ds->refresh();
}

void TPartneriCe::markAll(int how)
{
    for (int row = 1; row <= m_ds->rowCount(); ++row) {
        m_ds->goTo(row);
        m_ds->set(QStringLiteral("stt"),
                  Value(how < 0 ? !m_ds->get(Value("stt")).logical() : how > 0));
    }
}

void TPartneriCe::keyBrw(int key)
{
    const int here = m_ds->recNo();
    if (key == gui::key::Space && m_ds->rowCount() > 0)
        m_ds->set(QStringLiteral("stt"), Value(!m_ds->get(Value("stt")).logical()));
    else if (key == 1)
        markAll(1);
    else if (key == 4)
        markAll(0);
    else if (key == 9)
        markAll(-1);
    else if (key == 3)
        copy();
    else if (key == 16)
        report();
    m_ds->goTo(here);
    m_brw->refreshAll();
}

int TPartneriCe::copy()
{
    int count = 0;
    const int here = m_ds->recNo();
    const Result<Value> kind = shownValue(
        nullptr, sql::objectKind, {currentFirm(), boundText(queryParam(m_qry, u"Magacin"))});
    QString text = exportLine(Value::list("DATA", currentFirm(), queryParam(m_qry, u"Magacin"),
                                          queryParam(m_qry, u"Maska"), member(inpParam, u"Vd"),
                                          kind ? kind.value() : Value(), "000000"));
    text += exportLine(Value::list("rbroj", "id", "sifra", "naziv", "jm", "par_cena", "rabat",
                                   "valuta"));
    for (int row = 1; row <= m_ds->rowCount(); ++row) {
        m_ds->goTo(row);
        if (!m_ds->get(Value("stt")).logical())
            continue;
        ++count;
        text += exportLine(Value::list(count, m_ds->get(Value("id")), m_ds->get(Value("sifra")),
                                       m_ds->get(Value("naziv")), m_ds->get(Value("jm")),
                                       m_ds->get(Value("cena")), m_ds->get(Value("rabat")),
                                       m_ds->get(Value("valuta"))));
    }
    m_ds->goTo(here);
    m_brw->refreshAll();
    clipboardPut(text);
    gui::inform(QStringLiteral("Kopirano ") + QString::number(count) + QStringLiteral(" stavki."),
                QStringLiteral("Paznja"));
    return count;
}

void TPartneriCe::report()
{
    const Value rec = TType::newObject();
    for (const char16_t *name : {u"Tip", u"Sifra", u"Magacin", u"Maska"})
        TType::from(rec)->set(name, queryParam(m_qry, name));
    gui::callDeliverable(this, "REPORT", "VIEWREPORT",
                         {Value("PARTNERI_CEN_PRO"), Value("0"), rec, windowValue(this)});
}

} // namespace zpv::partneri
