#include "modules/klijenti/tklijenti.h"

#include "db/tpgtable.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdsbrowse.h"
#include "gui/teditstring.h"
#include "gui/thtml.h"
#include "gui/ticon.h"
#include "modules/klijenti/klijentidialogs.h"
#include "modules/klijenti/klijentirows.h"
#include "modules/klijenti/klijentirules.h"
#include "modules/klijenti/tklipostavka.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/codeblock.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"

#include <QMenu>
#include <QTreeWidget>

namespace zpv::klijenti {

using namespace sifarnik;

namespace {

WebOpener &webOpener()
{
    static WebOpener opener = [](const QString &title, const QUrl &address, QWidget *owner) {
        gui::urlView(title, address.toString(QUrl::FullyEncoded), owner);
    };
    return opener;
}

const QStringList kFirmList = {
    "select sifra, status, case pdv_obv when 'D' then 'DA' else 'NE' end::char(2) as obveznik, "
    "pdv_obr as period, pib, naziv, mb, sd, adresa, mesto, tel, fax, web, mail, oid",
    "from klijenti", "where @FILTER #OID", "order by sifra;"};

const QStringList kContactList = {"select sifra, naziv, telefon, mobilni, fax, mail, sluzba, funkcija, web, oid",
                                  "from kontakti", "where entitet='I' and id=$KLIJENT #OID",
                                  "order by sifra;"};

} // namespace

void setWebOpener(WebOpener opener)
{
    webOpener() = std::move(opener);
}

TKlijenti::TKlijenti(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer)
{
    setClassName(QStringLiteral("TKlijenti"));
    setTitle(QStringLiteral("Šifarnik Klijenata"));
    setMinMaxButtons(true, true);
    setSizeable(true);
    setMinimumSize(size());
    m_actMnu = gui::named(new QMenu(QStringLiteral("Akcije"), this), "ActMnu");
    m_konMnu = gui::named(new QMenu(QStringLiteral("Akcije"), this), "KonMnu");
}

TKlijenti::~TKlijenti() = default;

void TKlijenti::anchor(QWidget *w, const char *x, const char *y, const char *width, const char *height)
{
    m_anchor.arrayPtr()->push_back(Value::list(objectValue(w, dynamic_cast<Dyn *>(w)),
                                               Value::list(x, y), Value::list(width, height)));
}

ListBar *TKlijenti::bar(const QString &caption, const char *list, QPoint lowerLeft, const ListActions &actions)
{
    auto *b = new ListBar(this, caption, lowerLeft, {784, 24});
    anchor(b, "XF", lowerLeft.y() > 300 ? "YR" : "YF", "XR", "YF");
    for (gui::TIcon *icon : listIcons(b, 624, actions, list))
        anchor(icon, "XR", "YF", "XF", "YF");
    return b;
}

void TKlijenti::create()
{
    if (m_created)
        return;
    m_created = true;
    m_lblKlijenti = gui::named(bar(QStringLiteral("Klijenti"), "Kli", {4, 536},
                        {[this] { kliAdd(); }, [this] { kliUpd(); }, [this] { kliDel(); },
                         [this] { kliPrn(); }, m_actMnu}), "LblKlijenti");
    m_edtPretraga = gui::named(newSearchField(m_lblKlijenti), "EdtPretraga");
    m_edtPretraga->valid = makeBlock([this](std::span<const Value>) { return Value(kliTrazi()); });
    m_edtPretraga->create();
    gui::named(newIcon(m_lblKlijenti, 653, {276, 0}, [this] { kliTrazi(); }), "IcoTrazi");

    // Every firm is listed, the current one marked: a firm just entered is among them.
    m_qry = newQuery(kFirmList, {{"Search", Value(QString())}});
    TQuery::from(m_qry)->setParam(u"Filter",
                                  TQuery::from(m_qry)->fragment(searchFilter(QString())));
    m_ds = newCursor(m_qry, QStringLiteral("klijenti"));
    m_brw = gui::named(newGrid(this, m_ds,
                    {"GRAY", {"sifra", "naziv", "pib", "tel", "obveznik", "period", "mesto", "status"},
                     {5, 20, 13, 12, 2, Value("9"), 20, Value()}},
                    {4, 236}, {784, 300}), "Brw");
    m_brw->keyBoard = block([this](std::span<const Value> a) { kliKey(keyOf(a)); });
    m_brw->itemMarked = block([this](std::span<const Value>) { kliOdaberi(); });
    m_brw->create();
    const int code = m_ds->colPos(QStringLiteral("sifra"));
    for (int row = 1; row <= m_ds->rowCount(); ++row) {
        if (m_ds->cell(row, code).toDisplayString().trimmed() == currentFirm().trimmed()) {
            m_ds->goTo(row);
            m_brw->refreshAll();
            break;
        }
    }
    anchor(m_brw, "XF", "YF", "XR", "YR");

    m_lblKontakti = gui::named(bar(QStringLiteral("Kontakti"), "Kon", {4, 208},
                        {[this] { konAdd(); }, [this] { konUpd(); }, [this] { konDel(); }, [] {},
                         m_konMnu}), "LblKontakti");
    m_qryKon = newQuery(kContactList, {{"Klijent", Value(currentFirm().trimmed())}});
    m_dsKon = newCursor(m_qryKon, QStringLiteral("kontakti"));
    m_brwKon = gui::named(newGrid(this, m_dsKon,
                       {"RED", {"sifra", "naziv", "telefon", "mobilni", "fax", "mail", "sluzba", "funkcija", "web"},
                        {3, 50, 20, 20, 20, 50, 50, 50, 50}},
                       {4, 4}, {784, 204}), "BrwKon");
    m_brwKon->keyBoard = block([this](std::span<const Value> a) { konKey(keyOf(a)); });
    m_brwKon->create();
    anchor(m_brwKon, "XF", "YF", "XR", "YF");
    anchoring(m_anchor);
    addMenus();
}

void TKlijenti::resizeEvent(QResizeEvent *event)
{
    gui::TDialog::resizeEvent(event);
    if (m_created)
        onResize(m_anchor);
}

void TKlijenti::addMenus()
{
    const std::pair<const char *, const char *> entries[] = {
        {"Organizacija", "OJ"}, {nullptr, nullptr},
        {"Web - PU  (Obveznik PDV-a)", "WPU"}, {"Web - NBS (Tekući računi)", "WNBSTR"},
        {"Web - NBS (Prinudna naplata)", "WNBSPN"}, {nullptr, nullptr},
        {"Internet stranica", "WIS"}, {"Pošalji e-mail", "EML"}, {nullptr, nullptr}};
    for (const auto &[caption, code] : entries) {
        if (!caption) {
            m_actMnu->addSeparator();
            continue;
        }
        const QString action = QString::fromLatin1(code);
        m_actMnu->addAction(QString::fromUtf8(caption), this, [this, action] { kliAkcija(action); });
    }
    m_actMnu->addAction(QStringLiteral("Arhiva dokumenata"), this, [this] {
        if (hasFirm())
            gui::callDeliverable(
                this, "BLOB", "BLOBLINK",
                {objectValue(this), Value("KLI"), Value("0000"), Value(firmText("sifra"))});
    });
    m_konMnu->addAction(QStringLiteral("Internet stranica"), this, [this] { konAkcija("WIS"); });
    m_konMnu->addAction(QStringLiteral("Pošalji e-mail"), this, [this] { konAkcija("EML"); });
}

bool TKlijenti::hasFirm() const
{
    return m_ds && m_ds->rowCount() > 0;
}

bool TKlijenti::hasContact() const
{
    return m_dsKon && m_dsKon->rowCount() > 0;
}

QString TKlijenti::firmText(const char *column) const
{
    return m_ds->get(Value(QString::fromLatin1(column))).toDisplayString();
}

bool TKlijenti::kliTrazi()
{
    TQuery *q = TQuery::from(m_qry);
    const QString search = m_edtPretraga->getData().text().trimmed();
    q->setParam(u"Search", Value(search));
    // The condition's placeholders are the list's: the typed text reaches the statement only
    // as a value.
    q->setParam(u"Filter", q->fragment(searchFilter(search)));
    m_listSifra = Value();
    m_listSearch = search.isEmpty() ? Value() : Value(search);
    m_ds->refresh();
    return true;
}

void TKlijenti::kliOdaberi()
{
    TQuery::from(m_qryKon)->setParam(u"Klijent", Value(hasFirm() ? firmText("sifra") : QString()));
    m_dsKon->refresh();
}

void TKlijenti::kliKey(int key)
{
    editKey(key, [this] { kliAdd(); }, [this] { kliUpd(); }, [this] { kliDel(); });
}

void TKlijenti::konKey(int key)
{
    editKey(key, [this] { konAdd(); }, [this] { konUpd(); }, [this] { konDel(); });
}

void TKlijenti::kliAdd()
{
    const Value args[] = {sysMember(u"SysApp", u"DeskTop"), objectValue(this), Value("I")};
    const Value rec = firmDialog(args);
    if (!rec.isNil() && !m_ds->append(rec))
        gui::warning(QStringLiteral("Neuspeo pokušaj unosa Klijenta."), kAttention);
}

void TKlijenti::kliUpd()
{
    if (!hasFirm())
        return;
    const Value args[] = {sysMember(u"SysApp", u"DeskTop"), objectValue(this), Value("U"),
                          Value(firmText("sifra"))};
    const Value rec = firmDialog(args);
    if (!rec.isNil() && !m_ds->update(rec))
        gui::warning(QStringLiteral("Neuspeo pokušaj ispravke Klijenta."), kAttention);
}

void TKlijenti::kliDel()
{
    if (!hasFirm())
        return;
    const QString sifra = firmText("sifra");
    // The program works in the current firm: it stays until another firm is chosen.
    if (sifra.trimmed() == currentFirm().trimmed()) {
        gui::warning(
            QStringLiteral("Tekući klijent se ne može obrisati. Izaberite prvo drugog klijenta."),
            kAttention);
        return;
    }
    if (askDelete(this, *m_ds, QStringLiteral("Obrisati Klijenta ["), QStringLiteral("naziv"),
                  kAttention))
        m_ds->remove();
}

void TKlijenti::kliPrn()
{
    // The report's definition holds the list's condition; the search reaches it only as values
    // (NIL narrows nothing).
    Value params = TType::newObject();
    TType::from(params)->set(u"Sifra", m_listSifra);
    TType::from(params)->set(u"Search", m_listSearch);
    TType::from(params)->set(u"Sort", Value(printSort(m_brw->getSort())));
    gui::callDeliverable(this, "REPORT", "VIEWREPORT",
                         {Value("Klijenti"), Value("0"), params, objectValue(this)});
}

void TKlijenti::lookUp(const QString &key)
{
    const Value found = gui::urlGet(key);
    if (found.size() < 2)
        return;
    const auto url = lookupAddress(found.at(1).text(), firmText("pib"));
    if (!url) {
        gui::warning(url.error().message, kAttention);
        return;
    }
    webOpener()(found.at(0).text(), *url, this);
}

void TKlijenti::openWeb(const QString &title, const QString &stored)
{
    const auto url = webAddress(stored);
    if (!url)
        gui::warning(url.error().message, kAttention);
    else
        webOpener()(title, *url, this);
}

void TKlijenti::kliAkcija(const QString &code)
{
    if (!hasFirm())
        return;
    if (code == u"OJ") {
        TKliPostavka w(this);
        w.setTitle(firmText("sifra") + u' ' + firmText("naziv").trimmed() + QStringLiteral(" - Postavka"));
        TType::from(w.inpParam())->setData(m_ds->getData());
        w.create();
        centerOn(&w, desktop());
        w.showModal(w.treeOj());
    } else if (code == u"WPU") {
        lookUp(QStringLiteral("url.pib"));
    } else if (code == u"WNBSTR") {
        lookUp(QStringLiteral("url.nbstr"));
    } else if (code == u"WNBSPN") {
        lookUp(QStringLiteral("url.nbspn"));
    } else if (code == u"WIS") {
        openWeb(firmText("sifra") + u' ' + firmText("naziv").trimmed() + QStringLiteral(" - Internet stranica"),
                firmText("web"));
    } else if (code == u"EML") {
        gui::callDeliverable(this, "MAIL", "SENDMAIL",
                             {objectValue(this), Value(firmText("mail").trimmed()), Value(""),
                              Value(""), Value("")});
    }
}

void TKlijenti::konAdd()
{
    if (!hasFirm())
        return;
    const Value args[] = {sysMember(u"SysApp", u"DeskTop"), objectValue(this), Value("I")};
    const Value rec = contactDialog(args);
    if (rec.isNil())
        return;
    TType::from(rec)->set(u"Entitet", Value("I"));
    TType::from(rec)->set(u"Id", Value(firmText("sifra")));
    if (!m_dsKon->append(rec))
        gui::warning(QStringLiteral("Neuspeo pokušaj unosa Kontakta."), kAttention);
}

void TKlijenti::konUpd()
{
    if (!hasContact())
        return;
    const Value args[] = {sysMember(u"SysApp", u"DeskTop"), objectValue(this), Value("U"),
                          Value(firmText("sifra")),
                          Value(m_dsKon->get(Value("sifra")).toDisplayString())};
    const Value rec = contactDialog(args);
    if (!rec.isNil() && !m_dsKon->update(rec))
        gui::warning(QStringLiteral("Neuspeo pokušaj ispravke Kontakta."), kAttention);
}

void TKlijenti::konDel()
{
    if (hasContact()
        && askDelete(this, *m_dsKon, QStringLiteral("Obrisati kontakt ["), QStringLiteral("naziv"),
                     kAttention))
        m_dsKon->remove();
}

void TKlijenti::konAkcija(const QString &code)
{
    if (!hasFirm() || !hasContact())
        return;
    if (code == u"WIS")
        openWeb(firmText("sifra") + u' ' + m_dsKon->get(Value("naziv")).toDisplayString().trimmed()
                    + QStringLiteral(" - Internet stranica"),
                m_dsKon->get(Value("web")).toDisplayString());
    else if (code == u"EML")
        gui::callDeliverable(this, "MAIL", "SENDMAIL",
                             {objectValue(this),
                              Value(m_dsKon->get(Value("mail")).toDisplayString().trimmed()),
                              Value(""), Value(""), Value("")});
}

bool TKlijenti::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Ds"))
        out = Value(ObjectPtr(m_ds));
    else if (sameName(name, u"DsKon"))
        out = Value(ObjectPtr(m_dsKon));
    else if (sameName(name, u"Qry"))
        out = m_qry;
    else if (sameName(name, u"QryKon"))
        out = m_qryKon;
    else if (sameName(name, u"Anchor"))
        out = m_anchor;
    else
        return gui::TDialog::getMember(name, out);
    return true;
}

bool TKlijenti::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    result = Value();
    const QString a0 = args.empty() ? QString() : args[0].toDisplayString();
    const int key = keyOf(args);
    if (sameName(name, u"KliTrazi")) {
        result = kliTrazi();
        return true;
    }
    if (sameName(name, u"Create")) {
        result = gui::createCall(*this, args);
        return true;
    }
    if (sameName(name, u"OnFormLoad"))
        return true; // the lists load as the window is made
    if (runOperation(name, {{u"KliOdaberi", [this] { kliOdaberi(); }},
                            {u"KliAdd", [this] { kliAdd(); }},
                            {u"KliUpd", [this] { kliUpd(); }},
                            {u"KliDel", [this] { kliDel(); }},
                            {u"KliPrn", [this] { kliPrn(); }},
                            {u"KonAdd", [this] { konAdd(); }},
                            {u"KonUpd", [this] { konUpd(); }},
                            {u"KonDel", [this] { konDel(); }},
                            {u"KonPrn", [] {}},
                            {u"KliAkcija", [&] { kliAkcija(a0); }},
                            {u"KonAkcija", [&] { konAkcija(a0); }},
                            {u"KliKey", [&] { kliKey(key); }},
                            {u"KonKey", [&] { konKey(key); }}}))
        return true;
    return gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::klijenti
