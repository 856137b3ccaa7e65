#include "modules/prenix/devices/texpvaga.h"

#include "db/tpgtable.h"
#include "gui/arkon/filefuncs.h"
#include "gui/arkon/tquery.h"
#include "gui/browserservices.h"
#include "gui/button.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "modules/prenix/devices/scaleformats.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QFileDialog>
#include <QPushButton>

namespace zpv::prenix {

using namespace sifarnik;

namespace {

const QStringList kList = {
    QStringLiteral("select ('00'||substr(a.barkod,4,4))::char(6) as sifra, a.naziv, a.jm, a.barkod, l.cena"),
    QStringLiteral("from (select maska, sifra from artikli_lnk where maska=$MASKA and grupa=$GRUPA) g"),
    QStringLiteral("left outer join artikli a on a.maska=g.maska and a.sifra=g.sifra"),
    QStringLiteral("left outer join lager l on l.kid=$KLIJENT and l.magacin=$MAGACIN and l.sifra=g.sifra"),
    QStringLiteral("order by a.barkod;"),
};

const QString kObjects = QStringLiteral("select sifra||' '||naziv, sifra, maska\r\nfrom mbroj($KLIJENT)\r\n"
                                        "where tip='M' and vid='1';\r\n");
const QString kGroups = QStringLiteral("select sifra||' '||naziv as naziv, sifra\r\nfrom artikli_grp\r\n"
                                       "where vaga=true and status=true\r\norder by sifra;\r\n");
const QString kMakes = QStringLiteral("select column1 as naziv, column2 as sifra\r\n"
                                      "from (values ('001 - Dibal','001'),('002 - Bizerba','002'),"
                                      "('003 - Vedia','003')) r\r\norder by 2;\r\n");

template <void (TExpVaga::*run)()> Value method(TExpVaga &w, std::span<const Value>)
{
    (w.*run)();
    return Value();
}

const DynTable<TExpVaga> &bindings()
{
    static const DynTable<TExpVaga> table(
        {{"Qry", [](const TExpVaga &w) { return w.qry(); }, nullptr},
         {"Ds", [](const TExpVaga &w) { return Value(ObjectPtr(w.list()->shared_from_this())); }, nullptr}},
        {{"Create", [](TExpVaga &w, std::span<const Value>) {
              w.create();
              return objectValue(&w);
          }},
         {"OnFormLoad", method<&TExpVaga::onFormLoad>},
         {"Kreiraj", method<&TExpVaga::kreiraj>},
         {"Izvezi", method<&TExpVaga::izvezi>}});
    return table;
}

TDsListBox *newList(QWidget *parent, const QString &query, QPoint at, const char *name)
{
    auto *l = gui::named(new TDsListBox(parent), name);
    l->setFont(gui::platformFont(u"8.Courier New CE"));
    gui::placeChild(l, at, {200, 24});
    l->setFocusPolicy(Qt::StrongFocus);
    TQuery::from(l->qry())->setQuery(query);
    TQuery::from(l->qry())->setParam(u"Klijent", Value(currentFirm()));
    return l;
}

} // namespace

TExpVaga::TExpVaga(QWidget *owner, QPoint lowerLeft, QSize outer) : gui::TDialog(owner, lowerLeft, outer)
{
    setClassName(u"TExpVaga"_qs);
    setTitle(u"Izvoz artikala u vage"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    m_qry = newQuery(kList, {{u"Maska"_qs, Value(QString())}, {u"Grupa"_qs, Value(QString())},
                             {u"Magacin"_qs, Value(QString())}, {u"Klijent"_qs, Value(currentFirm())}});
    m_ds = newCursor(m_qry);
}

TExpVaga::~TExpVaga() = default;

void TExpVaga::create()
{
    if (m_created)
        return;
    m_created = true;
    gui::named(newLabel(this, u"Objekat"_qs, {4, 292}, {56, 24}), "LblObj");
    m_lstObj = newList(this, kObjects, {60, 292}, "LstObj");
    gui::named(newLabel(this, u"Grupa"_qs, {268, 292}, {48, 24}), "LblGrupa");
    m_lstGrupa = newList(this, kGroups, {316, 292}, "LstGrupa");
    m_btnKreiraj = gui::newButton(this, u"Kreiraj listu"_qs, {528, 292}, {100, 24},
                                  u"8.MS Sans Serif Bold", "BtnKreiraj");
    connect(m_btnKreiraj, &QPushButton::clicked, this, [this] { kreiraj(); });
    m_brw = gui::named(newGrid(this, m_ds,
                               {u"GRAY"_qs, {u"sifra"_qs, u"naziv"_qs, u"jm"_qs, u"barkod"_qs, u"cena"_qs},
                                {6, 30, 3, 13, Value(u"9,999,999.99"_qs)}},
                               {4, 36}, {624, 248}),
                       "Brw");
    m_brw->create();
    m_brw->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gui::named(newLabel(this, u"Vaga "_qs, {4, 4}, {56, 24}), "LblVaga");
    m_lstVaga = newList(this, kMakes, {60, 4}, "LstVaga");
    m_btnIzvezi = gui::newButton(this, u"Izvezi"_qs, {528, 4}, {100, 24}, u"8.MS Sans Serif Bold",
                                 "BtnIzvezi");
    connect(m_btnIzvezi, &QPushButton::clicked, this, [this] { izvezi(); });
    onFormLoad();
}

void TExpVaga::onFormLoad()
{
    for (TDsListBox *l : {m_lstObj, m_lstGrupa, m_lstVaga})
        l->setData(Value());
}

void TExpVaga::kreiraj()
{
    setQueryParam(m_qry, u"Maska", Value(m_lstObj->getExtra(1).text()));
    setQueryParam(m_qry, u"Grupa", Value(m_lstGrupa->getData().text()));
    setQueryParam(m_qry, u"Magacin", Value(m_lstObj->getData().text()));
    m_ds->refresh();
    m_brw->refreshAll();
}

void TExpVaga::saveAs(const QByteArray &file, const QString &proposed, const QString &suffix, const QString &filter)
{
    QFileDialog save(this, QStringLiteral("Snimi kao ..."));
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    save.setDefaultSuffix(suffix);
    save.setNameFilters({filter});
    save.selectFile(proposed);
    const QString path = gui::runFileDialog(save);
    if (!path.isEmpty() && !fileSave(path, Value::bytes(file)))
        gui::warning(QStringLiteral("Fajl %1 nije snimljen.").arg(path));
}

void TExpVaga::izvezi()
{
    const QString make = m_lstVaga->getData().text().trimmed();
    const ScaleMake kind = make == u"001" ? ScaleMake::Dibal : make == u"002" ? ScaleMake::Bizerba : ScaleMake::Vedia;
    if (make != u"001" && make != u"002" && make != u"003")
        return;
    QList<ScaleItem> items;
    const int sifra = m_ds->colPos(u"sifra"_qs), naziv = m_ds->colPos(u"naziv"_qs), barkod = m_ds->colPos(u"barkod"_qs),
              cena = m_ds->colPos(u"cena"_qs);
    for (int r = 1; r <= m_ds->rowCount(); ++r)
        items << ScaleItem{m_ds->cell(r, sifra).text(), m_ds->cell(r, naziv).text(), m_ds->cell(r, barkod).text(),
                           m_ds->cell(r, cena).number()};
    m_ds->goTop();
    if (kind == ScaleMake::Bizerba && items.isEmpty()) {
        gui::warning(QStringLiteral("Nema artikala za Vagu."));
        return;
    }
    const Result<QByteArray> file = scaleFile(kind, items);
    if (!file) {
        gui::warning(file.error().message);
        return;
    }
    if (kind == ScaleMake::Dibal) {
        saveAs(*file, u"Dibal.dat"_qs, u"dat"_qs, u"DAT Fajl (*.dat)"_qs);
    } else if (kind == ScaleMake::Vedia) {
        saveAs(*file, u"Artikli.txt"_qs, u"txt"_qs, u"TXT Fajl (*.txt)"_qs);
    } else if (const Result<void> loaded = loadBizerba(*file); !loaded) {
        gui::warning(loaded.error().message);
    } else {
        gui::inform(QStringLiteral("Operacija punjenja Vage zavrsena."), QStringLiteral("Paznja"));
    }
}

bool TExpVaga::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TExpVaga::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::prenix
