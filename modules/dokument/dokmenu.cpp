// The document window's menus: seven menu buttons along the top edge, each with its drop-down
// menu. Almost every item calls a method of the window by name, which decides for itself
// whether it can act. The four action menus of "Akcije" come from the kind's rows in qakcije,
// and the function-key forms among them are recorded in TVd:KeyColumn.
#include "modules/dokument/dokmethods.h"
#include "modules/dokument/dokservices.h"
#include "modules/dokument/tdokdokument.h"
#include "modules/dokument/tmenubutton.h"

#include "modules/sifarnik/codebookcontext.h"

#include "db/shownquery.h"
#include "db/pgquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/calldeliverable.h"
#include "gui/arkon/ttype.h"
#include "gui/tdsbrowse.h"
#include "gui/gridview.h"
#include "gui/timagemenu.h"
#include "platform/codeblock.h"
#include "platform/functionregistry.h"
#include "platform/globals.h"
#include "platform/gui/keys.h"
#include "platform/gui/posted.h"
#include "gui/message.h"

#include <QPointer>

namespace zpv::dokument {

namespace {

constexpr int kOwnerDrawn = gui::TImageMenu::kOwnerDrawn;
constexpr int kMenuY = 540;

// One item of a fixed menu: its caption and the window's method; an empty caption is a
// separator, an empty method an item without action.
struct MenuRow
{
    const char *caption;
    const char *method;
};

const MenuRow kDokument[] = {
    {"Unesi", "HdrUnos"},
    {"Ispravi", "HdrIspr"},
    {"", ""},
    {"Info", "HdrInfo"},
    {"", ""},
    {"Kopiraj (ClipBoard)", "HdrCopy"},
    {"", ""},
    {"Kloniraj", "Klon"},
    {"", ""},
    {"Briši", "HdrBris"},
    {"Masovno brisanje", "HdrBrisMass"},
    {"", ""},
    {"Štampa", "Report"},
    {"Masovna štampa", "ReportMass"},
    {"", ""},
    {"Ispravka", "Ispravka"},
    {"", ""},
    {"Storno", "Storno"},
    {"Masovni storno", "StornoMass"},
    {"", ""},
    {"Status", "Stt"},
    {"Masovni status", "SttMass"},
    {"", ""},
    {"Rekontiranje", "ReKont"},
    {"Masovno rekontiranje", "ReKontMass"},
    {"", ""},
    {"Pogledaj u HTML-u", "AsHtml"},
    {"", ""},
    {"Izvezi u XML", "AsXml"},
    {"Izvezi u CSV", "AsCsv"},
    {"", ""},
};

const MenuRow kStavke[] = {
    {"Unesi", "BdyUnos"},
    {"Ispravi", "BdyIspr"},
    {"", ""},
    {"Briši", "BdyBris"},
    {"Masovno brisanje", "BdyBrisMass"},
    {"", ""},
};

const MenuRow kPoredak[] = {{"Poredak", "Poredak"}};
const MenuRow kNalozi[] = {{"Finansijski", "FinNalog"}, {"Poreski", "PdvNalog"}, {"Virmanski", "VirNalog"}};

const MenuRow kAkcije[] = {
    {"Ispravka entiteta dokumenta", "HdrEntEdit"},
    {"Kartica entiteta dokumenta", "HdrEntKartica"},
    {"", ""},
    {"Ispravka entiteta detalja", "BdyEntEdit"},
    {"Kartica entiteta detalja", nullptr},
    {"", ""},
    {"Uključi/Isključi Avanse", "Avansi"},
    {"Uključi/Isključi Zav.Troškove", "Troskovi"},
    {"", ""},
};

const MenuRow kPogled[] = {{"Filter", "ShowFlt"}, {"Dokument", "ShowDok"}};

// The action menus of "Akcije": caption, the select line, the condition line and the window's
// method an item calls (none for the function-key forms, which post their key).
struct ActionMenu
{
    const char *caption;
    const char *select;
    const char *where;
    const char *method;
};

const ActionMenu kActionMenus[] = {
    {"Uvoz", "select izvor as sifra, naziv", "where vd=$1 and tip='I' and ds=True", "InpMenu"},
    {"Izvoz", "select izvor as sifra, naziv", "where vd=$1 and tip='E' and ds=False", "ExpMenu"},
    {"Skriptovi", "select izvor as sifra, naziv", "where vd=$1 and tip='S'", "AkcMenu"},
    {"Dodatne forme",
     "select ('F'||substr(izvor,2,2))::bpchar as key, forma, substr(izvor,1,1)::char(1) as mode, "
     "naziv",
     "where vd=$1 and tip='A'", nullptr},
};

Value action(std::function<void(std::span<const Value>)> run)
{
    return makeBlock([run = std::move(run)](std::span<const Value> args) {
        run(args);
        return Value();
    });
}

Value menuItem(const QString &caption, const Value &block)
{
    return Value::list(Value(caption), block, Value(), Value(kOwnerDrawn));
}

Value separator()
{
    return Value::list(Value(QString()), Value(), Value(gui::TImageMenu::kSeparatorStyle),
                       Value(kOwnerDrawn));
}

// The item calls the window's method by name; the window may be gone by the time it runs.
Value methodItem(TDokDokument &w, const MenuRow &row)
{
    const QString caption = QString::fromUtf8(row.caption);
    if (caption.isEmpty())
        return separator();
    if (!row.method)
        return menuItem(caption, Value());
    QPointer<TDokDokument> window(&w);
    const QString method = QString::fromLatin1(row.method);
    return menuItem(caption, action([window, method](std::span<const Value>) {
                        if (window)
                            window->runOperation(method);
                    }));
}

template <size_t N> void addRows(TDokDokument &w, TMenuButton &b, const MenuRow (&rows)[N])
{
    for (const MenuRow &row : rows)
        b.addItem(methodItem(w, row));
}

TMenuButton *menuButton(TDokDokument &w, const QString &caption, int x)
{
    auto *b = new TMenuButton(&w, QPoint(x, kMenuY));
    b->setCaption(caption);
    b->create();
    return b;
}

void showHelp(QWidget *owner, const QString &page)
{
    const Value help = member(globalVariable(u"SysApp"), u"Help");
    bool found = false;
    if (help.isObject()) {
        const Value args[] = {Value(page)};
        callMethod(help, u"ShowHelp", args, &found);
    }
    if (!found)
        gui::warning(
            QStringLiteral("Stranica pomoći %1 nije dostupna u ovoj verziji programa.").arg(page),
            QStringLiteral("Pažnja"), owner);
}

// The attachments of the current document, when the list holds one.
void archive(TDokDokument &w)
{
    TPgTable *ds = w.dsHdr();
    if (!ds || ds->rowCount() == 0)
        return;
    const Value args[] = {objectValue(&w), Value(sifarnik::currentFirm()),
                          member(globalVariable(u"SysApp"), u"Godina"),
                          ds->get(Value(QStringLiteral("DokId")))};
    gui::callDeliverable(&w, QStringLiteral("BLOB"), QStringLiteral("BLOBLINK"), args);
}

// One key of the function-key forms: its text "F02" to "F10" and its platform code.
int functionKeyCode(const QString &key)
{
    static const QStringList keys = QStringLiteral("F02 F03 F04 F05 F06 F07 F08 F09 F10").split(u' ');
    const int i = int(keys.indexOf(key));
    return i < 0 ? 0 : gui::key::Virtual + 113 + i; // F2 is virtual key 113
}

// Adds the rows of one action menu: a submenu with one item per row, or, with no row, a plain
// item that does nothing. A query that gives no result at all counts as no rows.
void addActionMenu(TDokDokument &w, TMenuButton &akcije, const ActionMenu &m)
{
    const QString caption = QString::fromUtf8(m.caption);
    const auto r = shownRows({QString::fromLatin1(m.select), QStringLiteral("from qakcije"),
                              QString::fromLatin1(m.where), QStringLiteral("order by poredak;")},
                             {boundText(w.tvd().get(u"Sifra"))});
    if (!r || !r->exist()) {
        akcije.addItem(menuItem(caption, action([](std::span<const Value>) {})));
        PGCLOSE(r);
        return;
    }
    auto *sub = new gui::TImageMenu(&akcije);
    sub->barText.clear();
    sub->setTitleText(caption);
    sub->create();
    QPointer<TDokDokument> window(&w);
    Value keyColumn = w.tvd().get(u"KeyColumn");
    if (!keyColumn.isArray()) {
        keyColumn = Value::array();
        w.tvd().set(u"KeyColumn", keyColumn);
    }
    for (r->goTop(); !r->eof(); r->skip()) {
        if (m.method) {
            const QString method = QString::fromLatin1(m.method);
            const QString text = r->fieldGet(Value(QStringLiteral("sifra"))).text().trimmed()
                                 + u' ' + r->fieldGet(Value(QStringLiteral("naziv"))).text().trimmed();
            sub->addItem(menuItem(text, action([window, method](std::span<const Value> a) {
                             if (!window)
                                 return;
                             const Value args[] = {a.size() > 2 ? a[2] : Value(),
                                                   a.empty() ? Value() : a[0]};
                             Value ignored;
                             window->callMethod(method, args, ignored);
                         })));
            continue;
        }
        const Value key = r->fieldGet(Value(QStringLiteral("key")));
        const int code = functionKeyCode(key.text());
        if (!code)
            continue;
        const QString text = key.text() + u' ' + r->fieldGet(Value(QStringLiteral("naziv"))).text();
        sub->addItem(menuItem(text, action([window, code](std::span<const Value>) {
                         // Queued: it reaches the lines after the menu has closed, the road of
                         // the key pressed there.
                         if (window && window->brwDokBdy())
                             gui::postKey(window->brwDokBdy()->view(), code);
                     })));
        keyColumn.arrayPtr()->push_back(Value::list(key, r->fieldGet(Value(QStringLiteral("forma"))),
                                                    r->fieldGet(Value(QStringLiteral("mode")))));
    }
    PGCLOSE(r);
    akcije.addItem(Value::list(objectValue(sub), Value(), Value(), Value(kOwnerDrawn)));
}

} // namespace

void TDokDokument::initMenu()
{
    TDokDokument &w = *this;
    QPointer<TDokDokument> window(this);

    TMenuButton *dokument = menuButton(w, QStringLiteral("Dokument"), 4);
    addRows(w, *dokument, kDokument);
    dokument->addItem(menuItem(QStringLiteral("Arhiva dokumenata"),
                               action([window](std::span<const Value>) {
                                   if (window)
                                       archive(*window);
                               })));
    dokument->addItem(separator());
    // Through the window's own close handling, so a changed document is re-posted as when
    // the frame is closed.
    dokument->addItem(menuItem(QStringLiteral("Zatvori"), action([window](std::span<const Value>) {
                                   if (window)
                                       window->close();
                               })));

    TMenuButton *stavke = menuButton(w, QStringLiteral("Stavke"), 108);
    addRows(w, *stavke, kStavke);
    stavke->addItem(methodItem(w, {"Kopiraj (ClipBoard)", "BdyCopy"}), Value(611));
    stavke->addItem(methodItem(w, {"Nalepi  (ClipBoard)", "BdyPaste"}), Value(612));

    addRows(w, *menuButton(w, QStringLiteral("Poredak"), 212), kPoredak);
    addRows(w, *menuButton(w, QStringLiteral("Nalozi"), 316), kNalozi);

    TMenuButton *akcije = menuButton(w, QStringLiteral("Akcije"), 420);
    addRows(w, *akcije, kAkcije);
    for (const ActionMenu &m : kActionMenus)
        addActionMenu(w, *akcije, m);
    // Serial numbers belong to the goods classes only.
    const QString klasa = tvd().get(u"Klasa").text().trimmed();
    if (klasa == u"R" || klasa == u"V")
        akcije->addItem(methodItem(w, {"Serijski brojevi", "Serije"}));
    akcije->addItem(separator());
    akcije->addItem(methodItem(w, {"Ponovi izvršavanje Trigger-a", "Trigger"}));

    addRows(w, *menuButton(w, QStringLiteral("Pogled"), 524), kPogled);

    TMenuButton *pomoc = menuButton(w, QStringLiteral("Pomoć"), 628);
    const QString page = QStringLiteral("DOK") + tvd().get(u"Sifra").text().trimmed()
                         + QStringLiteral(".htm");
    pomoc->addItem(menuItem(QStringLiteral("Pomoć u vezi dokumenta"),
                            action([window, page](std::span<const Value>) {
                                if (window)
                                    showHelp(window, page);
                            })));
    pomoc->addItem(separator());
    pomoc->addItem(menuItem(QStringLiteral("Pomoć oko programa"),
                            action([window](std::span<const Value>) {
                                if (window)
                                    showHelp(window, QStringLiteral("DOKOPSTE.htm"));
                            })));
    pomoc->addItem(separator());
    pomoc->addItem(menuItem(QStringLiteral("Autor"), Value()));

    // The row keeps its distance from the top edge when the window is resized.
    Value anchors = memberValue(u"Anchor");
    for (QObject *child : children()) {
        auto *b = qobject_cast<TMenuButton *>(child);
        if (!b || b->className() != u"TMenuButton")
            continue;
        anchors.arrayPtr()->push_back(Value::list(objectValue(b),
                                                  Value::list(Value(QStringLiteral("XF")), Value(QStringLiteral("YR"))),
                                                  Value::list(Value(QStringLiteral("XF")), Value(QStringLiteral("YF")))));
    }
}

DokMethods menuMethods()
{
    static const DynMethod<TDokDokument> methods[] = {
        {"InitMenu",
         [](TDokDokument &w, std::span<const Value>) -> Value {
             w.initMenu();
             return Value();
         }},
    };
    return methods;
}

} // namespace zpv::dokument
