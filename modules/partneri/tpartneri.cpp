#include "modules/partneri/tpartneri.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/openwindow.h"
#include "gui/talert.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/thtml.h"
#include "gui/ticon.h"
#include "modules/partneri/partneridialogs.h"
#include "modules/partneri/partnerirules.h"
#include "modules/partneri/partnerisql.h"
#include "modules/partneri/tpartnerice.h"
#include "modules/partneri/tpartneripos.h"
#include "modules/partneri/tpartneriusl.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/functionregistry.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"

#include <QMenu>

namespace zpv::partneri {

using namespace sifarnik;

namespace {

WebOpener &webOpener()
{
    static WebOpener opener = [](const QString &title, const QString &address, QWidget *owner) {
        gui::urlView(title, address, owner);
    };
    return opener;
}

} // namespace

void setWebOpener(WebOpener opener)
{
    webOpener() = std::move(opener);
}

void openWeb(const QString &title, const QString &address, QWidget *owner)
{
    webOpener()(title, address, owner);
}

TPartneri::TPartneri(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer)
{
    setClassName(QStringLiteral("TPartneri"));
    setTitle(QStringLiteral("Partneri - Sifarnik"));
    setFont(gui::platformFont(u"8.Arial"));
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());
    m_parMnu = gui::named(new QMenu(QStringLiteral("Akcije"), this), "ParMnu");
    m_konMnu = gui::named(new QMenu(QStringLiteral("Akcije"), this), "KonMnu");
}

TPartneri::~TPartneri() = default;

void TPartneri::anchor(QWidget *w, const char *x, const char *y, const char *width,
                       const char *height)
{
    m_anchor.arrayPtr()->push_back(
        Value::list(windowValue(w), Value::list(x, y), Value::list(width, height)));
}

void TPartneri::create()
{
    if (m_created)
        return;
    m_created = true;
    buildPartnerBar();
    buildLists();
    anchoring(m_anchor);
    onFormLoad();
    addMenus();
}

void TPartneri::onFormLoad()
{
    if (m_lstTip)
        m_lstTip->setData(Value());
}

void TPartneri::buildPartnerBar()
{
    m_lblPartneri = gui::named(new ListBar(this, QStringLiteral("Partneri"), {4, 536}, {784, 24}), "LblPartneri");
    anchor(m_lblPartneri, "XF", "YR", "XR", "YF");
    m_edtPretraga = gui::named(newSearchField(m_lblPartneri), "EdtPretraga");
    m_edtPretraga->create();
    m_edtPretraga->keyBoard = block([this](std::span<const Value> a) {
        if (keyOf(a) == gui::key::Enter)
            parTrazi();
    });
    int searchX = 276;
    if (hasKindTable()) {
        m_lstTip = gui::named(new TDsListBox(m_lblPartneri), "LstTip");
        gui::placeChild(m_lstTip, {276, 0}, {200, 24});
        m_lstTip->setFont(gui::platformFont(u"8.MS Sans Serif"));
        zpv::setMember(m_lstTip->qry(), u"Query", Value(sifarnik::templateText(sql::kindList)));
        searchX = 480;
    }
    gui::named(newIcon(m_lblPartneri, 653, {searchX, 0}, [this] { parTrazi(); }), "IcoTrazi");
    for (gui::TIcon *i : listIcons(m_lblPartneri, 624,
                                   {[this] { parAdd(); }, [this] { parUpd(); },
                                    [this] { parDel(); }, [this] { parPrn(); }, m_parMnu}, "Par"))
        anchor(i, "XR", "YF", "XF", "YF");
}

void TPartneri::buildLists()
{
    m_qry = newQuery(sql::partnerList, {{"Filter", Value("false")}});
    m_ds = newCursor(m_qry, QStringLiteral("partneri"));
    m_brw = gui::named(newGrid(this, m_ds,
                    {"GRAY",
                     {"stt", "t", "sifra", "pib", "naziv", "z", "o", "mesto", "adresa", "tel",
                      "fax", "web", "mail"},
                     {Value(), 1, 5, 13, 20, 1, 1, 20, 30, 20, 20, 50, 50}},
                    {4, 336}, {784, 200}), "Brw");
    m_brw->keyBoard = block([this](std::span<const Value> a) { parKey(keyOf(a)); });
    m_brw->itemMarked = block([this](std::span<const Value>) { parOdaberi(); });
    m_brw->create();
    anchor(m_brw, "XF", "YF", "XR", "YR");

    m_lblKontakti = gui::named(new ListBar(this, QStringLiteral("Kontakti"), {4, 308}, {784, 24}), "LblKontakti");
    anchor(m_lblKontakti, "XF", "YF", "XR", "YF");
    for (gui::TIcon *i : listIcons(m_lblKontakti, 624,
                                   {[this] { konAdd(); }, [this] { konUpd(); },
                                    [this] { konDel(); }, [] {}, m_konMnu}, "Kon"))
        anchor(i, "XR", "YF", "XF", "YF");
    m_qryKon = newQuery(sql::contactList, {{"Partner", Value("")}});
    m_dsKon = newCursor(m_qryKon, QStringLiteral("kontakti"));
    m_brwKon = gui::named(newGrid(this, m_dsKon,
                       {"RED",
                        {"sifra", "naziv", "telefon", "mobilni", "fax", "mail", "sluzba",
                         "funkcija", "web"},
                        {3, 50, 20, 20, 20, 50, 50, 50, 50}},
                       {4, 172}, {784, 136}), "BrwKon");
    m_brwKon->keyBoard = block([this](std::span<const Value> a) { konKey(keyOf(a)); });
    m_brwKon->create();
    anchor(m_brwKon, "XF", "YF", "XR", "YF");

    m_lblRacuni = gui::named(new ListBar(this, QStringLiteral("Tekući računi"), {4, 144}, {388, 24}), "LblRacuni");
    anchor(m_lblRacuni, "XF", "YF", "XF", "YF");
    for (gui::TIcon *i : listIcons(m_lblRacuni, 228,
                                   {[this] { tekAdd(); }, [this] { tekUpd(); },
                                    [this] { tekDel(); }, [] {}}, "Tek"))
        anchor(i, "XR", "YF", "XF", "YF");
    m_qryTek = newQuery(sql::accountList, {{"Partner", Value("")}});
    m_dsTek = newCursor(m_qryTek, QStringLiteral("tekuci"));
    m_brwTek = gui::named(newGrid(this, m_dsTek,
                       {"BLUE", {"sifra", "csd", "banka", "tekuci", "dkonto", "pkonto"},
                        {3, 3, 3, 20, 5, 5}},
                       {4, 4}, {388, 140}), "BrwTek");
    m_brwTek->keyBoard = block([this](std::span<const Value> a) { tekKey(keyOf(a)); });
    m_brwTek->create();
    anchor(m_brwTek, "XF", "YF", "XF", "YF");

    m_lblRj = gui::named(new ListBar(this, QStringLiteral("Radne jedinice"), {400, 144}, {388, 24}), "LblRj");
    anchor(m_lblRj, "XF", "YF", "XR", "YF");
    for (gui::TIcon *i : listIcons(m_lblRj, 228,
                                   {[this] { rjAdd(); }, [this] { rjUpd(); }, [this] { rjDel(); },
                                    [] {}}, "Rj"))
        anchor(i, "XR", "YF", "XF", "YF");
    m_qryRj = newQuery(sql::unitList, {{"Partner", Value("")}});
    m_dsRj = newCursor(m_qryRj, QStringLiteral("oj"));
    m_brwRj = gui::named(newGrid(this, m_dsRj,
                      {"BLUE", {"stt", "sifra", "naziv", "adresa", "mesto"},
                       {Value(), 3, 30, 30, 30}},
                      {400, 4}, {388, 140}), "BrwRj");
    m_brwRj->keyBoard = block([this](std::span<const Value> a) { rjKey(keyOf(a)); });
    m_brwRj->create();
    anchor(m_brwRj, "XF", "YF", "XR", "YF");
}

void TPartneri::addMenus()
{
    const std::pair<const char *, const char *> partnerEntries[] = {
        {"Artikli", "AR"}, {nullptr, nullptr}, {"(Otk) Lista proizvodjaca", "OTKLP"},
        {nullptr, nullptr}, {"(Pro) Maticni podaci", "PROMP"}, {nullptr, nullptr},
        {"Masovne usluge", "US"}, {nullptr, nullptr}, {"Cenovnici - Nabavke", "CN"},
        {"Cenovnici - Prodaje", "CP"}, {nullptr, nullptr}, {"Uslovi prodaje POS", "POS"},
        {"Uslovi prodaje Ostalo", "USL"}, {nullptr, nullptr},
        {"Web - PU  (Obveznik PDV-a)", "WPU"}, {"Web - NBS (Tekuci racuni)", "WNBSTR"},
        {"Web - NBS (Prinudna naplata)", "WNBSPN"}, {nullptr, nullptr},
        {"Internet stranica", "WIS"}, {"Posalji e-mail", "EML"}, {nullptr, nullptr}};
    for (const auto &[caption, code] : partnerEntries) {
        if (!caption) {
            m_parMnu->addSeparator();
            continue;
        }
        const QString action = QString::fromLatin1(code);
        m_parMnu->addAction(QString::fromLatin1(caption), this, [this, action] { parAkcija(action); });
    }
    m_parMnu->addAction(QStringLiteral("Arhiva dokumenata"), this, [this] {
        if (hasPartner())
            gui::callDeliverable(this, "BLOB", "BLOBLINK",
                                 {windowValue(this), Value("PAR"), Value("0000"),
                                  Value(cursorText(*m_ds, "sifra"))});
    });
    m_konMnu->addAction(QStringLiteral("Internet stranica"), this, [this] { konAkcija("WIS"); });
    m_konMnu->addAction(QStringLiteral("Posalji e-mail"), this, [this] { konAkcija("EML"); });
}

gui::TIcon *TPartneri::icon(const QString &bar, int picture) const
{
    for (ListBar *b : {m_lblPartneri, m_lblKontakti, m_lblRacuni, m_lblRj}) {
        if (b && b->text().trimmed() == bar) {
            for (gui::TIcon *i : b->findChildren<gui::TIcon *>())
                if (i->caption() == picture)
                    return i;
        }
    }
    return nullptr;
}

bool TPartneri::hasPartner() const
{
    return m_ds && m_ds->rowCount() > 0;
}

bool TPartneri::parTrazi()
{
    TQuery *q = TQuery::from(m_qry);
    const QString search = m_edtPretraga->getData().text().trimmed();
    const QString tip = m_lstTip ? m_lstTip->getData().toDisplayString().trimmed()
                                 : QStringLiteral("*");
    q->setParam(u"Search", Value(search));
    q->setParam(u"Tip", Value(tip));
    // The condition's own placeholders take the same parameters: the typed text only ever
    // reaches the statement as a value.
    q->setParam(u"Filter", q->fragment(searchFilter(tip.isEmpty() ? "*" : tip, search)));
    m_searched = true;
    m_listTip = tip.isEmpty() || tip == u"*" ? Value() : Value(tip);
    m_listSearch = search.isEmpty() ? Value() : Value(search);
    m_ds->refresh();
    parOdaberi();
    return true;
}

void TPartneri::parOdaberi()
{
    const Value partner(hasPartner() ? cursorText(*m_ds, "sifra") : QString());
    for (const Value &q : {m_qryKon, m_qryTek, m_qryRj})
        setQueryParam(q, u"Partner", partner);
    m_dsKon->refresh();
    m_dsTek->refresh();
    m_dsRj->refresh();
}

void TPartneri::parKey(int key)
{
    editKey(key, [this] { parAdd(); }, [this] { parUpd(); }, [this] { parDel(); });
}

void TPartneri::konKey(int key)
{
    editKey(key, [this] { konAdd(); }, [this] { konUpd(); }, [this] { konDel(); });
}

void TPartneri::tekKey(int key)
{
    editKey(key, [this] { tekAdd(); }, [this] { tekUpd(); }, [this] { tekDel(); });
}

void TPartneri::rjKey(int key)
{
    editKey(key, [this] { rjAdd(); }, [this] { rjUpd(); }, [this] { rjDel(); });
}

// The database layer's box has already given the server's reason: a failed row write leaves
// the connection's LastError alone, so reading it here would show an older statement's words.
void TPartneri::writeFailed(const QString &text)
{
    showFailure(text);
}

// The cursor re-reads a written row through the list's query: with the search's condition
// ("false" before any search, or a name the correction changed) it would not come back and the
// list would lose it although it was written, so the re-read takes the row by its oid alone.
bool TPartneri::writeShown(const std::function<bool()> &write)
{
    TQuery *q = TQuery::from(m_qry);
    const Value filter = q->param(u"Filter");
    q->setParam(u"Filter", Value("true"));
    const bool ok = write();
    q->setParam(u"Filter", filter);
    return ok;
}

void TPartneri::parAdd()
{
    const Value desk = sysMember(u"SysApp", u"DeskTop");
    const Value rec = partnerDialog(std::array{desk, windowValue(this), Value("I")});
    if (rec.isNil())
        return;
    if (!writeShown([&] { return m_ds->append(rec); })) {
        writeFailed(QStringLiteral("Neuspeo pokusaj unosa Partnera."));
        return;
    }
    parOdaberi();
}

void TPartneri::parUpd()
{
    if (!hasPartner())
        return;
    const Value rec = partnerDialog(std::array{sysMember(u"SysApp", u"DeskTop"), windowValue(this),
                                               Value("U"), Value(cursorText(*m_ds, "sifra"))});
    if (rec.isNil())
        return;
    if (!writeShown([&] { return m_ds->update(rec); }))
        writeFailed(QStringLiteral("Neuspeo pokusaj ispravke Partnera."));
}

void TPartneri::parDel()
{
    if (!hasPartner())
        return;
    if (!askDelete(this, *m_ds, QStringLiteral("Obrisati partnera ["), QStringLiteral("naziv")))
        return;
    // The server takes the partner's contacts, accounts and units with it in the same
    // statement, or refuses while documents name the partner (the database layer shows why).
    m_ds->remove();
    parOdaberi();
}

void TPartneri::parPrn()
{
    // The report's definition holds the list's condition; the search reaches it only as values.
    const Value rec = TType::newObject();
    TType::from(rec)->set(u"Trazeno", Value(m_searched));
    TType::from(rec)->set(u"Tip", m_listTip);
    TType::from(rec)->set(u"Search", m_listSearch);
    TType::from(rec)->set(u"Sort", Value(printSort(m_brw->getSort())));
    gui::callDeliverable(this, "REPORT", "VIEWREPORT",
                         {Value("PARTNERI"), Value("0"), rec, windowValue(this)});
}

// The contacts, accounts and units of the marked partner: one family of add, correct and
// delete over the side list's cursor.
void TPartneri::sideAdd(TPgTable &ds, Value (*dialog)(std::span<const Value>), bool account,
                        const QString &failure)
{
    if (!hasPartner())
        return;
    const QString partner = cursorText(*m_ds, "sifra");
    const Value desk = sysMember(u"SysApp", u"DeskTop");
    // The account dialog reads the partner's code; the other two do not take it.
    const Value rec = account ? dialog(std::array{desk, windowValue(this), Value("I"), Value(partner)})
                              : dialog(std::array{desk, windowValue(this), Value("I")});
    if (rec.isNil())
        return;
    TType::from(rec)->set(u"Entitet", Value("P"));
    TType::from(rec)->set(u"Id", Value(partner));
    if (account)
        TType::from(rec)->set(u"Tip", Value("0"));
    if (!ds.append(rec))
        gui::warning(failure);
}

void TPartneri::sideUpd(TPgTable &ds, Value (*dialog)(std::span<const Value>),
                        const QString &failure)
{
    if (ds.rowCount() == 0)
        return;
    const Value rec = dialog(std::array{sysMember(u"SysApp", u"DeskTop"), windowValue(this),
                                        Value("U"), Value(cursorText(*m_ds, "sifra")),
                                        Value(cursorText(ds, "sifra"))});
    if (!rec.isNil() && !ds.update(rec))
        gui::warning(failure);
}

void TPartneri::sideDel(TPgTable &ds, const QString &what, const QString &nameColumn)
{
    if (ds.rowCount() == 0)
        return;
    if (askDelete(this, ds, QStringLiteral("Obrisati ") + what + QStringLiteral(" ["), nameColumn))
        ds.remove();
}

void TPartneri::konAdd()
{
    sideAdd(*m_dsKon, contactDialog, false, QStringLiteral("Nespeo pokusaj unosa Kontakta."));
}

void TPartneri::konUpd()
{
    sideUpd(*m_dsKon, contactDialog, QStringLiteral("Nespeo pokusaj ispravke Kontakta."));
}

void TPartneri::konDel()
{
    sideDel(*m_dsKon, QStringLiteral("kontakt"), QStringLiteral("naziv"));
}

void TPartneri::tekAdd()
{
    sideAdd(*m_dsTek, accountDialog, true, QStringLiteral("Nespeo pokusaj unosa Tekuceg racuna."));
}

void TPartneri::tekUpd()
{
    sideUpd(*m_dsTek, accountDialog, QStringLiteral("Nespeo pokusaj ispravke Tekuceg racuna."));
}

void TPartneri::tekDel()
{
    sideDel(*m_dsTek, QStringLiteral("tekuci"), QStringLiteral("tekuci"));
}

void TPartneri::rjAdd()
{
    sideAdd(*m_dsRj, unitDialog, false, QStringLiteral("Nespeo pokusaj unosa Radne jedinice."));
}

void TPartneri::rjUpd()
{
    sideUpd(*m_dsRj, unitDialog, QStringLiteral("Nespeo pokusaj ispravke Radne jedinice."));
}

void TPartneri::rjDel()
{
    sideDel(*m_dsRj, QStringLiteral("Radnu jedinicu"), QStringLiteral("naziv"));
}

void TPartneri::parAkcija(const QString &action)
{
    if (!hasPartner())
        return;
    const QString sifra = cursorText(*m_ds, "sifra");
    if (action == u"PROMP") {
        if (m_ds->get(Value("t")).text() != u"R")
            return;
        const Value rec = producerDialog(std::array{sysMember(u"SysApp", u"DeskTop"),
                                                    windowValue(this), Value("U"), Value(sifra)});
        if (!rec.isNil() && !writeShown([&] { return m_ds->update(rec); }))
            gui::warning(QStringLiteral("Neuspeo pokusaj ispravke Proizvodjaca."));
    } else if (QStringList{"US", "CN", "CP", "POS", "USL"}.contains(action)) {
        openWindow(action);
    } else if (action == u"WPU") {
        lookUp(QStringLiteral("url.pib"));
    } else if (action == u"WNBSTR") {
        lookUp(QStringLiteral("url.nbstr"));
    } else if (action == u"WNBSPN") {
        lookUp(QStringLiteral("url.nbspn"));
    } else if (action == u"WIS") {
        const QString address = webAddress(m_ds->get(Value("web")).text());
        if (!address.isEmpty())
            openWeb(sifra + u' ' + cursorText(*m_ds, "naziv") + QStringLiteral(" - Internet stranica"),
                    address, this);
    } else if (action == u"EML") {
        gui::callDeliverable(
            this, "MAIL", "SENDMAIL",
            {windowValue(this), Value(cursorText(*m_ds, "mail")), Value(""), Value(""), Value("")});
    }
}

void TPartneri::konAkcija(const QString &action)
{
    if (!hasPartner() || m_dsKon->rowCount() == 0)
        return;
    if (action == u"WIS") {
        const QString address = webAddress(m_dsKon->get(Value("web")).text());
        if (!address.isEmpty())
            openWeb(cursorText(*m_ds, "sifra") + u' ' + cursorText(*m_dsKon, "naziv")
                        + QStringLiteral(" - Internet stranica"),
                    address, this);
    } else if (action == u"EML") {
        gui::callDeliverable(this, "MAIL", "SENDMAIL",
                             {windowValue(this), Value(cursorText(*m_dsKon, "mail")), Value(""),
                              Value(""), Value("")});
    }
}

void TPartneri::lookUp(const QString &key)
{
    const Value found = gui::urlGet(key);
    if (found.size() < 2)
        return;
    // The tax number goes in percent-encoded; an address that is not http or https is refused.
    const QString address = lookupAddress(found.at(1).text(), m_ds->get(Value("pib")).text());
    if (!address.isEmpty())
        openWeb(found.at(0).text(), address, this);
}

void TPartneri::openWindow(const QString &action)
{
    const QString title = cursorText(*m_ds, "sifra") + u' ' + cursorText(*m_ds, "naziv");
    const Value sifra(cursorText(*m_ds, "sifra"));
    const gui::OpenOptions over = {.owner = this, .centreOn = this};
    if (action == u"US") {
        gui::openWindow<TPartneriUsl>(over, [&](TPartneriUsl &usl) {
            usl.setTitle(title + QStringLiteral(" - Masovne usluge"));
            TType::from(usl.inpParam)->set(u"Sifra", sifra);
        });
    } else if (action == u"CN" || action == u"CP") {
        gui::openWindow<TPartneriCe>(over, [&](TPartneriCe &ce) {
            const bool purchase = action == u"CN";
            ce.setTitle(title + (purchase ? QStringLiteral(" - Cenovnici nabavke")
                                          : QStringLiteral(" - Cenovnici Prodaje")));
            TType::from(ce.inpParam)->set(u"Vd", Value(purchase ? "261" : "262"));
            TType::from(ce.inpParam)->set(u"Tip", Value(purchase ? "U" : "I"));
            TType::from(ce.inpParam)->set(u"Sifra", sifra);
        });
    } else {
        gui::openWindow<TPartneriPos>(over, [&](TPartneriPos &pos) {
            const bool fiscal = action == u"POS";
            pos.setTitle(title + (fiscal
                                      ? QStringLiteral(" - Uslovi prodaje (POS-Fiskalna prodaja)")
                                      : QStringLiteral(" - Uslovi prodaje (Ostala prodaja)")));
            TType::from(pos.inpParam)->set(u"Sifra", sifra);
            TType::from(pos.inpParam)->set(u"Tip", Value(fiscal ? "F" : "P"));
        });
    }
}

void TPartneri::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_created)
        onResize(m_anchor);
}

const DynTable<TPartneri> &TPartneri::names()
{
    static const DynTable<TPartneri> table(
        {{"Anchor", [](const TPartneri &w) { return w.m_anchor; }, nullptr},
         {"Qry", [](const TPartneri &w) { return w.m_qry; }, nullptr},
         {"Ds", [](const TPartneri &w) { return Value(ObjectPtr(w.m_ds)); }, nullptr},
         {"QryKon", [](const TPartneri &w) { return w.m_qryKon; }, nullptr},
         {"DsKon", [](const TPartneri &w) { return Value(ObjectPtr(w.m_dsKon)); }, nullptr},
         {"QryTek", [](const TPartneri &w) { return w.m_qryTek; }, nullptr},
         {"DsTek", [](const TPartneri &w) { return Value(ObjectPtr(w.m_dsTek)); }, nullptr},
         {"QryRj", [](const TPartneri &w) { return w.m_qryRj; }, nullptr},
         {"DsRj", [](const TPartneri &w) { return Value(ObjectPtr(w.m_dsRj)); }, nullptr}},
        {{"Create", gui::createCall<TPartneri>},
         {"OnFormLoad", dynCall<&TPartneri::onFormLoad>},
         {"ParTrazi", dynCall<&TPartneri::parTrazi>},
         {"ParAdd", dynCall<&TPartneri::parAdd>},
         {"ParUpd", dynCall<&TPartneri::parUpd>},
         {"ParDel", dynCall<&TPartneri::parDel>},
         {"ParPrn", dynCall<&TPartneri::parPrn>},
         {"ParOdaberi", dynCall<&TPartneri::parOdaberi>},
         {"ParKey", dynCall<&TPartneri::parKey>},
         {"ParAkcija", dynCall<&TPartneri::parAkcija>},
         {"KonAdd", dynCall<&TPartneri::konAdd>},
         {"KonUpd", dynCall<&TPartneri::konUpd>},
         {"KonDel", dynCall<&TPartneri::konDel>},
         {"KonPrn", [](TPartneri &, std::span<const Value>) { return Value(); }},
         {"KonKey", dynCall<&TPartneri::konKey>},
         {"KonAkcija", dynCall<&TPartneri::konAkcija>},
         {"TekAdd", dynCall<&TPartneri::tekAdd>},
         {"TekUpd", dynCall<&TPartneri::tekUpd>},
         {"TekDel", dynCall<&TPartneri::tekDel>},
         {"TekPrn", [](TPartneri &, std::span<const Value>) { return Value(); }},
         {"TekKey", dynCall<&TPartneri::tekKey>},
         {"RjAdd", dynCall<&TPartneri::rjAdd>},
         {"RjUpd", dynCall<&TPartneri::rjUpd>},
         {"RjDel", dynCall<&TPartneri::rjDel>},
         {"RjPrn", [](TPartneri &, std::span<const Value>) { return Value(); }},
         {"RjKey", dynCall<&TPartneri::rjKey>}});
    return table;
}

bool TPartneri::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TPartneri::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::partneri
