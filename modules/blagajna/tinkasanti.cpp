#include "modules/blagajna/tinkasanti.h"

#include "gui/button.h"
#include "gui/message.h"
#include "modules/blagajna/blagajnasql.h"
#include "modules/blagajna/inkasantimapa.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/tarlistbox.h"
#include "gui/tdate.h"
#include "gui/tdsbrowse.h"
#include "gui/thtml.h"
#include "gui/ticon.h"
#include "platform/dyncall.h"
#include "platform/folders.h"
#include "platform/gui/desktopviewer.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/picture.h"

#include <QDir>
#include <QPushButton>
#include <QSaveFile>

namespace zpv::blagajna {

using namespace sifarnik;

namespace {

QString datum(const Value &v)
{
    return v.date().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

TInkasanti::TInkasanti(QWidget *owner, QPoint pos, QSize size)
    : gui::TDialog(owner, pos, size)
    , m_klijent(currentFirm())
{
    setClassName(QStringLiteral("TInkasanti"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QStringLiteral("Izvestaj Inkasanata za period"));
    m_qryHdr = newQuery(sql::inkasanti, {{QStringLiteral("Klijent"), Value(m_klijent)},
                                         {QStringLiteral("DatumOd"), Value()},
                                         {QStringLiteral("DatumDo"), Value()}});
    m_dsHdr = newCursor(m_qryHdr);
    m_qryBdy = newQuery(sql::uplate, {{QStringLiteral("Klijent"), Value(m_klijent)},
                                      {QStringLiteral("Objekat"), Value(QString())},
                                      {QStringLiteral("DatumOd"), Value()},
                                      {QStringLiteral("DatumDo"), Value()}});
    m_dsBdy = newCursor(m_qryBdy);
}

TInkasanti::~TInkasanti() = default;

void TInkasanti::create()
{
    const LabelLook lbl{"8.MS Sans Serif Bold", 15, -1, Qt::AlignRight | Qt::AlignVCenter};
    const LabelLook hint{"8.MS Sans Serif", -1, -1, Qt::AlignLeft | Qt::AlignVCenter};
    auto *grpFlt = gui::named(new gui::TBoxRaised(this, {4, 404}, {300, 36}), "GrpFlt");
    gui::named(newLabel(grpFlt, QStringLiteral("Period"), {4, 8}, {44, 20}, lbl), "LblPeriod");
    m_edtDatumOd = gui::named(new gui::TDate(grpFlt, {52, 8}, {100, 20}), "EdtDatumOd");
    m_edtDatumDo = gui::named(new gui::TDate(grpFlt, {156, 8}, {100, 20}), "EdtDatumDo");
    gui::named(newIcon(grpFlt, 653, {264, 8}, [this] { trazi(); }), "IcoTrazi");
    auto *grpPregled = gui::named(new gui::TBoxRaised(this, {308, 404}, {552, 36}), "GrpPregled");
    gui::named(newLabel(grpPregled, QStringLiteral("Način pregleda mape"), {4, 6}, {124, 24}, lbl), "LblNacin");
    m_lstNacin = gui::named(new gui::TArListBox(grpPregled), "LstNacin");
    gui::placeChild(m_lstNacin, {132, 6}, {140, 24});
    m_lstNacin->setDataArray(
        Value::array({Value::array({Value(QStringLiteral("E - Eksterni pregledač")), Value(QStringLiteral("E"))}),
                      Value::array({Value(QStringLiteral("I - Interni pregledač")), Value(QStringLiteral("I"))})}));
    m_lstNacin->setFocusPolicy(Qt::StrongFocus);
    auto *zbirno = gui::named(
        gui::newButton(grpPregled, QStringLiteral("Zbirno za Inkasanta"), {276, 6}, {120, 24}),
        "BtnZbirno");
    connect(zbirno, &QPushButton::clicked, this, [this] { mapa1(); });
    auto *pojed = gui::named(
        gui::newButton(grpPregled, QStringLiteral("Pojedinačna uplata"), {400, 6}, {120, 24}),
        "BtnPojed");
    connect(pojed, &QPushButton::clicked, this, [this] { mapa2(); });
    gui::named(newIcon(grpPregled, 703, {524, 6}, [this] { brisi(); }), "IcoDel");
    m_brwHdr = gui::named(newGrid(this, m_dsHdr,
                                  {QStringLiteral("GRAY"),
                                   {"mbr", "naziv", "iznos"},
                                   {Value(3), Value(20), Value(QStringLiteral("999,999.99"))}},
                                  {4, 24}, {300, 376}),
                          "BrwHdr");
    m_brwHdr->footter = true;
    m_brwHdr->itemMarked = block([this](std::span<const Value>) { odaberi(); });
    m_brwHdr->itemSelected = block([this](std::span<const Value>) { mapa1(); });
    m_brwHdr->create();
    gui::named(newLabel(this, QStringLiteral("* Dubli klik na tabelu za pregled svih uplata na mapi"), {4, 4},
                        {300, 20}, hint),
               "InfHdr");
    m_brwBdy = gui::named(newGrid(this, m_dsBdy,
                                  {QStringLiteral("BLUE"),
                                   {"broj", "vreme", "sifra", "naziv", "iznos"},
                                   {Value(6), Value(8), Value(7), Value(30), Value(QStringLiteral("9,999,999.99"))}},
                                  {308, 24}, {552, 380}),
                          "BrwBdy");
    m_brwBdy->footter = true;
    m_brwBdy->itemSelected = block([this](std::span<const Value>) { mapa2(); });
    m_brwBdy->create();
    gui::named(newLabel(this, QStringLiteral("* Dubli klik na tabelu za pregled pojedinačne uplate na mapi"),
                        {308, 4}, {552, 20}, hint),
               "InfBdy");
    onFormLoad();
}

QString TInkasanti::sablon() const
{
    // A host that is not a plain name (with a port) would reach the page's markup: it stays
    // out, and the page says so where the map would load.
    const auto host = [](const QString &key) {
        const QString h = rowText(firstRow(sql::mapaHost, {key}), u"host");
        return ispravanHost(h) ? h : QStringLiteral("neispravna-adresa-u-podesavanju-") + key;
    };
    return mapaSablon(host(QStringLiteral("mapa.skripta")), host(QStringLiteral("mapa.ucitavanje")));
}

void TInkasanti::onFormLoad()
{
    m_html = sablon();
    m_lstNacin->setData(Value(QStringLiteral("E")));
    m_edtDatumOd->setData(Value(QDate::currentDate()));
    m_edtDatumDo->setData(Value(QDate::currentDate()));
}

double TInkasanti::saberi(TPgTable &ds)
{
    double total = 0;
    const int col = ds.colPos(QStringLiteral("iznos"));
    for (int r = 1; r <= ds.rowCount(); ++r)
        total += ds.cell(r, col).number();
    ds.goTop();
    return total;
}

void TInkasanti::trazi()
{
    setQueryParam(m_qryHdr, u"DatumOd", m_edtDatumOd->getData());
    setQueryParam(m_qryHdr, u"DatumDo", m_edtDatumDo->getData());
    m_dsHdr->refresh();
    const double total = saberi(*m_dsHdr);
    m_brwHdr->refreshAll();
    m_brwHdr->setCaption(QStringLiteral("F"), QStringLiteral("iznos"), Value(total));
    odaberi();
}

void TInkasanti::odaberi()
{
    setQueryParam(m_qryBdy, u"Objekat", Value(cursorText(*m_dsHdr, QStringLiteral("mbr"))));
    setQueryParam(m_qryBdy, u"DatumOd", queryParam(m_qryHdr, u"DatumOd"));
    setQueryParam(m_qryBdy, u"DatumDo", queryParam(m_qryHdr, u"DatumDo"));
    m_dsBdy->refresh();
    const double total = saberi(*m_dsBdy);
    m_brwBdy->refreshAll();
    m_brwBdy->setCaption(QStringLiteral("F"), QStringLiteral("iznos"), Value(total));
}

void TInkasanti::brisi()
{
    if (m_dsBdy->rowCount() == 0)
        return;
    const QString dokid = m_dsBdy->get(Value(u"dokid"_qs)).text();
    if (!gui::ask(QStringLiteral("Obrisati dokument ") + sifarnik::dokIdInText(dokid) +
                      QStringLiteral(" ?"),
                  QStringLiteral("Paznja"), this))
        return;
    // The window's own firm: the lists show its receipts whatever firm is current now.
    if (shownQuery(nullptr, sql::brisanje, {m_klijent, dokid}))
        odaberi();
}

Uplata TInkasanti::uplata(int row) const
{
    const auto cell = [&](const char *name) { return m_dsBdy->cell(row, m_dsBdy->colPos(QString::fromLatin1(name))); };
    return {cell("broj").text().trimmed(), cell("vreme").text().trimmed(), cell("sifra").text().trimmed(),
            cell("naziv").text().trimmed(),  cell("iznos").number(),         cell("geo_lati").number(),
            cell("geo_long").number()};
}

QString TInkasanti::mapaFajl()
{
    return QDir(workDir(QStringLiteral("Temp"))).filePath(QStringLiteral("Inkasanti.html"));
}

void TInkasanti::mapa1()
{
    if (m_dsBdy->rowCount() == 0)
        return;
    QList<Uplata> uplate;
    for (int r = 1; r <= m_dsBdy->rowCount(); ++r)
        uplate << uplata(r);
    m_dsBdy->goTop();
    m_brwBdy->refreshAll();
    const QString naslov = cursorText(*m_dsHdr, QStringLiteral("naziv")) + u' '
                           + datum(queryParam(m_qryHdr, u"DatumOd")) + u'-' + datum(queryParam(m_qryHdr, u"DatumDo"));
    const MapaStrana strana = mapaSvih(m_html, uplate, naslov);
    if (strana.bezKoordinata > 0)
        gui::inform(QStringLiteral("Uplata bez koordinata, izostavljenih sa mape: %1.")
                        .arg(strana.bezKoordinata),
                    QStringLiteral("Obavestenje"));
    if (strana.lokacija > 0)
        prikazi(strana.html, naslov);
}

void TInkasanti::mapa2()
{
    if (m_dsBdy->rowCount() == 0)
        return;
    const Uplata u = uplata(m_dsBdy->recNo());
    const QString naslov = cursorText(*m_dsHdr, QStringLiteral("naziv")) + u' ' + u.broj + u' ' + u.vreme;
    const MapaStrana strana = mapaJedne(m_html, u, naslov);
    if (strana.lokacija == 0) {
        gui::warning(QStringLiteral("Uplata nema koordinate i ne može se prikazati na mapi."),
                     QStringLiteral("Obavestenje"));
        return;
    }
    prikazi(strana.html, naslov);
}

// The page goes to the user's own work folder; a write that fails is told, and no viewer
// shows an older page in its place.
void TInkasanti::prikazi(const QString &html, const QString &naslov)
{
    const QString path = mapaFajl();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(html.toUtf8()) < 0 || !f.commit()) {
        gui::warning(QStringLiteral("Strana mape nije upisana u ") +
                         QDir::toNativeSeparators(path) + QStringLiteral(": ") + f.errorString(),
                     QStringLiteral("Greška"));
        return;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (m_lstNacin->getData().text() == u"I") {
        // The page is a local file whose map script comes from the map service's host.
        gui::THtml *html = gui::urlView(naslov, QString(), this);
        html->view()->allowRemoteScripts();
        html->setUrl(path);
        return;
    }
    if (!gui::openInDesktopViewer(path))
        gui::warning(QStringLiteral("Nema definicije podrazumevanog pregledaca!"),
                     QStringLiteral("Upozorenje"));
}

const DynTable<TInkasanti> &TInkasanti::names()
{
    static const DynTable<TInkasanti> table(
        {{"Html", [](const TInkasanti &w) { return Value(w.m_html); }, nullptr},
         {"QryHdr", [](const TInkasanti &w) { return w.m_qryHdr; }, nullptr},
         {"DsHdr", [](const TInkasanti &w) { return Value(ObjectPtr(w.m_dsHdr)); }, nullptr},
         {"QryBdy", [](const TInkasanti &w) { return w.m_qryBdy; }, nullptr},
         {"DsBdy", [](const TInkasanti &w) { return Value(ObjectPtr(w.m_dsBdy)); }, nullptr}},
        {{"Create", gui::createCall<TInkasanti>},
         {"OnFormLoad", dynCall<&TInkasanti::onFormLoad>},
         {"Trazi", dynCall<&TInkasanti::trazi>},
         {"Odaberi", dynCall<&TInkasanti::odaberi>},
         {"Brisi", dynCall<&TInkasanti::brisi>},
         {"Mapa1", dynCall<&TInkasanti::mapa1>},
         {"Mapa2", dynCall<&TInkasanti::mapa2>}});
    return table;
}

bool TInkasanti::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TInkasanti::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::blagajna
