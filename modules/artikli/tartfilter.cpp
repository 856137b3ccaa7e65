#include "modules/artikli/tartfilter.h"

#include "db/shownquery.h"
#include "db/pgvalue.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/gridview.h"
#include "gui/membername.h"
#include "gui/tbrwselect.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "gui/timage.h"
#include "gui/widgetpart.h"
#include "modules/artikli/artiklicsv.h"
#include "modules/artikli/artiklisql.h"
#include "modules/artikli/itemwindow.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "modules/artikli/itemactions.h"
#include "modules/artikli/codebooks.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/sqltext.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace zpv::artikli {

using namespace sifarnik;

namespace {

TDsListBox *newList(QWidget *parent, const QStringList &lines, QPoint lowerLeft)
{
    auto *list = new TDsListBox(parent);
    list->setMember(u"Query", Value(templateText(lines)));
    list->setFocusPolicy(Qt::StrongFocus);
    gui::placeChild(list, lowerLeft, QSize(200, 20));
    return list;
}

gui::TEditString *newEdit(QWidget *parent, int length, QPoint lowerLeft, QSize size)
{
    auto *edit = new gui::TEditString(parent, lowerLeft, size);
    edit->setLength(length);
    return edit;
}

Value listValue(TDsListBox *list)
{
    return list->getData();
}

} // namespace

TArtFilter::TArtFilter(QWidget *owner)
    : gui::TDialog(owner, QPoint(292, 120), QSize(800, 600))
{
    setClassName(QStringLiteral("TArtFilter"));
    setFont(gui::platformFont(u"8.Arial"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_qry = newQuery(stmt::browse, {{QStringLiteral("ArtLen"), Value(artLength())},
                                   {QStringLiteral("Maska"), Value(QString())},
                                   {QStringLiteral("Filter"), Value(QStringLiteral("and false"))}});
    m_ds = newCursor(m_qry, QStringLiteral("artikli"));
    m_ds->load();
    m_listValues = TType::newObject();
    TType::from(m_listValues)->set(u"Trazeno", Value(false));
}

TArtFilter::~TArtFilter()
{
    for (QPointer<QWidget> &w : m_win)
        delete w.data();
}

void TArtFilter::create()
{
    m_mnu = gui::named(new QMenu(QStringLiteral("Grupe"), this), "oMnu");
    buildFilter();
    buildDisplay();
    buildIcons();
    m_brw = gui::named(newGrid(this, m_ds,
                    {QStringLiteral("GRAY"),
                     {"sel", "id", "sifra", "naziv", "barkod", "jm", "tarifa", "tip", "masa", "stt"},
                     {Value(), Value(6), Value(6), Value(artLength()), Value(13), Value(3), Value("9"),
                      Value(1), Value("999,999.999"), Value()}},
                    QPoint(4, 4), QSize(748, 364)), "Brw");
    m_brw->keyBoard = makeBlock([this](std::span<const Value> a) {
        brwKey(a.empty() ? 0 : a[0].toInt());
        return Value();
    });
    m_brw->itemMarked = makeBlock([this](std::span<const Value>) {
        artDetail();
        return Value();
    });
    m_brw->itemSelected = makeBlock([this](std::span<const Value>) {
        artUpd();
        return Value();
    });
    m_brw->create();
    // Tab belongs to the marks here (it inverts them), not to the focus chain, and Enter adds an
    // item rather than choosing the row.
    m_brw->view()->installEventFilter(this);
    onFormLoad();
}

bool TArtFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (m_brw && watched == m_brw->view() && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            brwKey(9);
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            brwKey(13);
            return true;
        }
    }
    return gui::TDialog::eventFilter(watched, event);
}

// A floating window and its content: NIL while the window is closed.
Value TArtFilter::detailMember(int kind, bool content) const
{
    if (!m_win[kind])
        return Value();
    if (!content)
        return gui::partValue(m_win[kind], "XbpDialog");
    return kind < 2 ? gui::partValue(m_objText[kind], "XbpMLE") : objectValue(m_objFoto);
}

const DynTable<TArtFilter> &TArtFilter::names()
{
    static const DynTable<TArtFilter> table(
        {{"cMnu", [](const TArtFilter &w) { return Value(w.m_cMnu); },
          [](TArtFilter &w, const Value &v) { w.m_cMnu = v.toDisplayString(); }},
         {"Maska", [](const TArtFilter &w) { return Value(w.maska); },
          [](TArtFilter &w, const Value &v) { w.maska = v.toDisplayString(); }},
         {"Naziv", [](const TArtFilter &w) { return Value(w.naziv); },
          [](TArtFilter &w, const Value &v) { w.naziv = v.toDisplayString(); }},
         {"Qry", [](const TArtFilter &w) { return w.m_qry; }, nullptr},
         {"Ds", [](const TArtFilter &w) { return Value(ObjectPtr(w.m_ds)); }, nullptr},
         {"WinDekl", [](const TArtFilter &w) { return w.detailMember( 0, false); }, nullptr},
         {"ObjDekl", [](const TArtFilter &w) { return w.detailMember( 0, true); }, nullptr},
         {"WinInfo", [](const TArtFilter &w) { return w.detailMember( 1, false); }, nullptr},
         {"ObjInfo", [](const TArtFilter &w) { return w.detailMember( 1, true); }, nullptr},
         {"WinFoto", [](const TArtFilter &w) { return w.detailMember( 2, false); }, nullptr},
         {"ObjFoto", [](const TArtFilter &w) { return w.detailMember( 2, true); }, nullptr}},
        {{"Create", gui::createCall<TArtFilter>},
         {"OnFormLoad", dynCall<&TArtFilter::onFormLoad>},
         // (buffer, text): the producer look-up of the filter field.
         {"pPartner", [](TArtFilter &w, std::span<const Value> a) {
              return Value(w.pPartner(arg(a, 1).toDisplayString()));
          }},
         {"Search", dynCall<&TArtFilter::search>},
         {"BrwKey", dynCall<&TArtFilter::brwKey>},
         {"ArtAdd", dynCall<&TArtFilter::artAdd>},
         {"ArtUpd", dynCall<&TArtFilter::artUpd>},
         {"ArtDel", dynCall<&TArtFilter::artDel>},
         {"ArtCfg", dynCall<&TArtFilter::artCfg>},
         {"ArtExp", dynCall<&TArtFilter::artExp>},
         {"ArtImp", dynCall<&TArtFilter::artImp>},
         // (action, item): the pick of the group menu for the pending action.
         {"ArtGrp", [](TArtFilter &w, std::span<const Value> a) {
              w.artGrp(w.m_cMnu, arg(a, 1).toInt());
              return Value();
          }},
         {"ArtPrn", dynCall<&TArtFilter::artPrn>},
         {"ArtOrgGrupe", dynCall<&TArtFilter::artOrgGrupe>},
         {"ArtTip", dynCall<&TArtFilter::artTip>},
         {"ArtGrupe", dynCall<&TArtFilter::artGrupe>},
         {"ShowDetail", dynCall<&TArtFilter::showDetail>},
         {"HideDetail", dynCall<&TArtFilter::hideDetail>},
         {"WinDetail", dynCall<&TArtFilter::winDetail>},
         {"ArtDetail", dynCall<&TArtFilter::artDetail>}});
    return table;
}

bool TArtFilter::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TArtFilter::setMember(QStringView name, const Value &value)
{
    return names().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TArtFilter::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

void TArtFilter::buildFilter()
{
    m_grpFilter = gui::named(new gui::TBoxGroup(this, QPoint(4, 376), QSize(632, 184)), "GrpFilter");
    m_grpFilter->setTitle(QStringLiteral("Filter"));
    m_grpFilter->setFont(gui::platformFont(u"8.MS Sans Serif"));
    QWidget *p = m_grpFilter;
    Filter &f = m_f;
    f.sifra = gui::named(newCheck(p, QStringLiteral("Šifra"), {8, 140}, {80, 20}), "ChkSifra");
    f.edtSifra = gui::named(newEdit(p, 6, {88, 140}, {60, 20}), "EdtSifra");
    f.edtSifra->setPicture(QStringLiteral("@N"));
    f.naziv = gui::named(newCheck(p, QStringLiteral("Naziv"), {8, 108}, {80, 20}), "ChkNaziv");
    f.edtNaziv = gui::named(newEdit(p, artLength(), {88, 108}, {160, 20}), "EdtNaziv");
    f.barkod = gui::named(newCheck(p, QStringLiteral("Barkod"), {8, 76}, {80, 20}), "ChkBarkod");
    f.edtBarkod = gui::named(newEdit(p, 13, {88, 76}, {100, 20}), "EdtBarKod");
    f.status = gui::named(newCheck(p, QStringLiteral("Status"), {8, 44}, {80, 20}), "ChkStatus");
    f.aktivan = gui::named(newCheck(p, QStringLiteral("Aktivni"), {88, 44}, {100, 20}, true), "ChkAktivan");
    connect(f.aktivan, &QCheckBox::toggled, this, [this](bool on) {
        m_f.aktivan->setText(on ? QStringLiteral("Aktivni") : QStringLiteral("Neaktivni"));
    });
    f.proizv = gui::named(newCheck(p, QStringLiteral("Proizvođač"), {8, 12}, {80, 20}), "ChkProizv");
    f.edtProizv = gui::named(newEdit(p, 20, {88, 12}, {100, 20}), "EdtProizv");
    f.edtProizv->valid = makeBlock([this](std::span<const Value> a) {
        return Value(pPartner(a.empty() ? QString() : a[0].toDisplayString()));
    });
    f.icoProiz = gui::named(newIcon(p, 653, {192, 12}, [this] {
        m_f.edtProizv->setFocus();
        m_f.edtProizv->handleKey(13);
    }, {24, 24}, QStringLiteral("Pretraga proizvodjaca")), "IcoProiz");
    f.infProizv = gui::named(new QLabel(p), "InfProizv");
    f.infProizv->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette pal = f.infProizv->palette();
    pal.setColor(QPalette::WindowText, gui::platformColor(9));
    f.infProizv->setPalette(pal);
    gui::placeChild(f.infProizv, {260, 12}, {284, 20});
    f.org = gui::named(newCheck(p, QStringLiteral("Org.Grupa"), {260, 140}, {80, 20}), "ChkOrg");
    f.lstOrg = gui::named(newList(p, stmt::orgList, {340, 140}), "LstOrg");
    f.icoOrg = gui::named(newIcon(p, 651, {544, 140}, [this] { artOrgGrupe(); }, {24, 24},
                       QStringLiteral("Sifarnik organizacionih grupa")), "IcoOrg");
    f.grupa = gui::named(newCheck(p, QStringLiteral("Grupa"), {260, 108}, {80, 20}), "ChkGrupa");
    f.lstGrupa = gui::named(newList(p, stmt::groupList, {340, 108}), "LstGrupa");
    f.icoGrupa = gui::named(newIcon(p, 651, {544, 108}, [this] { artGrupe(); }, {24, 24},
                         QStringLiteral("Sifarnik grupa artikala")), "IcoGrupa");
    f.tip = gui::named(newCheck(p, QStringLiteral("Tip"), {260, 76}, {80, 20}), "ChkTip");
    f.lstTip = gui::named(newList(p, stmt::typeList, {340, 76}), "LstTip");
    f.icoTip = gui::named(newIcon(p, 651, {544, 76}, [this] { artTip(); }, {24, 24},
                       QStringLiteral("Sifarnik tipova artikala")), "IcoTip");
    f.tarifa = gui::named(newCheck(p, QStringLiteral("Tarifa"), {260, 44}, {80, 20}), "ChkTarifa");
    f.lstTarifa = gui::named(newList(p, stmt::tariffList, {340, 44}), "LstTarifa");
    f.icoTrazi = gui::named(newIcon(p, 654, {580, 20}, [this] { search(); }, {36, 36},
                         QStringLiteral("Pretraga artikala po zadatom filteru")), "IcoTrazi");
    for (gui::TEditString *e : {f.edtSifra, f.edtNaziv, f.edtBarkod, f.edtProizv})
        e->create();
    // Enter in the code, name and barcode fields searches, then moves on as Tab does.
    for (gui::TEditString *e : {f.edtSifra, f.edtNaziv, f.edtBarkod}) {
        e->keyBoard = makeBlock([this](std::span<const Value> a) {
            if (!a.empty() && a[0].toInt() == 13)
                search();
            return Value();
        });
    }
    for (QCheckBox *c : {f.sifra, f.naziv, f.barkod, f.status, f.proizv, f.org, f.grupa, f.tip, f.tarifa}) {
        c->setAutoFillBackground(true);
        QPalette cp = c->palette();
        cp.setColor(QPalette::Window, gui::platformColor(15));
        c->setPalette(cp);
    }
}

void TArtFilter::buildDisplay()
{
    auto *box = gui::named(new gui::TBoxGroup(this, QPoint(644, 376), QSize(140, 184)), "GrpPrikaz");
    box->setTitle(QStringLiteral("Prikaz"));
    box->setFont(gui::platformFont(u"8.MS Sans Serif"));
    m_grpPrikaz = box;
    m_d.normal = gui::named(new QRadioButton(QStringLiteral("Normal"), box), "RbNormal");
    gui::placeChild(m_d.normal, {12, 144}, {120, 20});
    m_d.normal->setChecked(true);
    m_d.prosiren = gui::named(new QRadioButton(QStringLiteral("Prošireni"), box), "RbProsiren");
    gui::placeChild(m_d.prosiren, {12, 120}, {120, 20});
    connect(m_d.normal, &QRadioButton::clicked, this, [this] { hideDetail(); });
    connect(m_d.prosiren, &QRadioButton::clicked, this, [this] { showDetail(); });
    m_d.dekl = gui::named(newCheck(box, QStringLiteral("Deklaracija"), {32, 96}, {100, 20}, true), "ChkDekl");
    m_d.info = gui::named(newCheck(box, QStringLiteral("Info"), {32, 68}, {100, 20}, true), "ChkInfo");
    m_d.foto = gui::named(newCheck(box, QStringLiteral("Foto"), {32, 40}, {100, 20}, true), "ChkFoto");
    for (QCheckBox *c : {m_d.dekl, m_d.info, m_d.foto}) {
        c->setEnabled(false);
        connect(c, &QCheckBox::clicked, this, [this] { winDetail(); });
    }
}

void TArtFilter::buildIcons()
{
    struct Spec
    {
        const char *name;
        int y, picture;
        const char *tip;
        std::function<void()> run;
    };
    const Spec specs[] = {
        {"IcoAdd", 344, 701, "Unos artikla", [this] { artAdd(); }},
        {"IcoUpd", 308, 702, "Ispravka artikla", [this] { artUpd(); }},
        {"IcoDel", 272, 703, "Brisanje artikla", [this] { artDel(); }},
        {"IcoCfg", 236, 651, "Dodatne opcije artikla", [this] { artCfg(); }},
        {"IcoExp", 188, 662, "Izvezi listu artikala", [this] { artExp(); }},
        {"IcoImp", 152, 663, "Uvezi listu artikala", [this] { artImp(); }},
        {"IcoGrpAdd", 104, 661, "Dodaj odabrane u grupu", {}},
        {"IcoGrpDel", 68, 660, "Izbaci odabrane iz grupe", {}},
        {"IcoPrn", 8, 652, "Stampa sifarnika", [this] { artPrn(); }},
    };
    for (const Spec &s : specs) {
        gui::TIcon *icon = gui::named(newIcon(this, s.picture, {760, s.y}, s.run, {24, 24}, QString::fromUtf8(s.tip)),
                                      s.name);
        m_icons << icon;
    }
    gui::TIcon *add = m_icons[6];
    gui::TIcon *del = m_icons[7];
    add->activate = makeBlock([this, add](std::span<const Value>) {
        popGroupMenu(QStringLiteral("A"), add);
        return Value();
    });
    del->activate = makeBlock([this, del](std::span<const Value>) {
        popGroupMenu(QStringLiteral("D"), del);
        return Value();
    });
}

void TArtFilter::onFormLoad()
{
    m_f.lstOrg->setMember(u"Maska", Value(maska));
    for (TDsListBox *l : {m_f.lstOrg, m_f.lstTip, m_f.lstTarifa, m_f.lstGrupa})
        l->setData(Value());
    if (const Result<ResultPtr> groups = shownQuery(nullptr, stmt::activeGroups);
        groups && groups.value()) {
        const TResult &rows = *groups.value();
        for (int row = 0; row < rows.rows(); ++row) {
            const QString caption = rows.cell(row, 0).toDisplayString();
            const int item = row + 1;
            m_mnu->addAction(caption, this, [this, item] { artGrp(m_cMnu, item); });
        }
    }
    setTitle(QStringLiteral("[") + maska + QStringLiteral("] ") + naziv.trimmed());
}

void TArtFilter::popGroupMenu(const QString &action, QWidget *icon)
{
    m_cMnu = action;
    m_mnu->popup(icon->mapToGlobal(QPoint(0, icon->height())));
}

void TArtFilter::search()
{
    const Filter &f = m_f;
    QString filter;
    const std::pair<QCheckBox *, const QString *> lines[] = {
        {f.sifra, &stmt::bySifra},   {f.naziv, &stmt::byNaziv},   {f.barkod, &stmt::byBarkod},
        {f.proizv, &stmt::byProizv}, {f.org, &stmt::byOrgGrp},    {f.grupa, &stmt::byGrupa},
        {f.tip, &stmt::byTip},       {f.tarifa, &stmt::byTarifa}, {f.status, &stmt::byStatus}};
    for (const auto &[box, condition] : lines)
        if (box->isChecked())
            filter += *condition;
    setQueryParam(m_qry, u"Maska", Value(maska));
    setQueryParam(m_qry, u"Sifra", Value(f.edtSifra->text().trimmed()));
    setQueryParam(m_qry, u"Naziv", Value(f.edtNaziv->text().trimmed()));
    setQueryParam(m_qry, u"Barkod", Value(f.edtBarkod->text().trimmed()));
    setQueryParam(m_qry, u"Proizv", Value(f.edtProizv->text().trimmed()));
    setQueryParam(m_qry, u"OrgGrp", listValue(f.lstOrg));
    setQueryParam(m_qry, u"Grupa", listValue(f.lstGrupa));
    setQueryParam(m_qry, u"Tip", listValue(f.lstTip));
    setQueryParam(m_qry, u"Tarifa", listValue(f.lstTarifa));
    setQueryParam(m_qry, u"Status", Value(f.aktivan->isChecked()));
    // The conditions carry placeholders of their own: their values go with the statement's.
    setQueryParam(m_qry, u"Filter", TQuery::from(m_qry)->fragment(filter));
    m_listValues = TType::newObject();
    TType &printed = *TType::from(m_listValues);
    printed.set(u"Trazeno", Value(true));
    const std::pair<QCheckBox *, const char16_t *> values[] = {
        {f.sifra, u"Sifra"}, {f.naziv, u"Naziv"}, {f.barkod, u"Barkod"}, {f.proizv, u"Proizv"}, {f.org, u"OrgGrp"},
        {f.grupa, u"Grupa"}, {f.tip, u"Tip"},     {f.tarifa, u"Tarifa"}, {f.status, u"Status"}};
    for (const auto &[box, name] : values)
        printed.set(name, box->isChecked() ? TQuery::from(m_qry)->param(name) : Value());
    m_ds->refresh();
    m_brw->setFocus();
}

bool TArtFilter::pPartner(const QString &text)
{
    const QString buffer = text.trimmed();
    if (buffer.isEmpty()) {
        m_f.infProizv->clear();
        return true;
    }
    const Result<ResultPtr> found =
        shownQuery(nullptr, stmt::producers, {buffer, sql::likeEscaped(buffer)});
    if (!found)
        return false;
    const ResultPtr &rows = found.value();
    const Value picked = PSELECT(windowValue(this), windowValue(m_f.edtProizv),
                                 rows ? Value(ObjectPtr(rows)) : Value());
    if (member(picked, u"Ok").logical()) {
        m_f.edtProizv->setData(member(picked, u"Sifra"));
        m_f.infProizv->setText(member(picked, u"Pib").toDisplayString().trimmed() + u' '
                               + member(picked, u"Naziv").toDisplayString().trimmed());
        return true;
    }
    m_f.infProizv->clear();
    return false;
}

void TArtFilter::brwKey(int key)
{
    switch (key) {
    case 13:
        artAdd();
        break;
    case 65581:
        artUpd();
        break;
    case 65582:
        artDel();
        break;
    case 16:
        artPrn();
        break;
    case 32:
        if (!m_ds->rowCount())
            break;
        m_ds->set(QStringLiteral("sel"), Value(!m_ds->get(Value("sel")).logical()));
        m_brw->refreshAll();
        break;
    case 1:
        markAll(1);
        break;
    case 4:
        markAll(0);
        break;
    case 9:
        markAll(-1);
        break;
    default:
        break;
    }
}

// 1 marks, 0 clears, -1 inverts every row; the cursor comes back to its row.
void TArtFilter::markAll(int how)
{
    const int current = m_ds->recNo();
    m_ds->goTop();
    while (!m_ds->eof()) {
        const bool was = m_ds->get(Value("sel")).logical();
        m_ds->set(QStringLiteral("sel"), Value(how < 0 ? !was : how == 1));
        m_ds->skip();
    }
    m_ds->goTo(current);
    m_brw->refreshAll();
}

void TArtFilter::artAdd()
{
    const Value code = artikliEdit(nullptr, this, QStringLiteral("I"), maska, QString());
    if (code.isNil())
        return;
    setQueryParam(m_qry, u"Maska", Value(maska));
    setQueryParam(m_qry, u"Id", code);
    setQueryParam(m_qry, u"Filter", TQuery::from(m_qry)->fragment(stmt::oneItem));
    m_listValues = TType::newObject();
    TType::from(m_listValues)->set(u"Trazeno", Value(true));
    TType::from(m_listValues)->set(u"Id", code);
    m_ds->refresh();
}

void TArtFilter::artUpd()
{
    if (!m_ds->rowCount())
        return;
    const Value code = artikliEdit(nullptr, this, QStringLiteral("U"), maska, cursorText(*m_ds, "id"));
    if (!code.isNil())
        m_ds->refreshCurrent();
}

void TArtFilter::artDel()
{
    if (!m_ds->rowCount())
        return;
    if (askYes(this, QStringLiteral("Obrisati artikal:") + cursorText(*m_ds, "naziv") + QStringLiteral(" ?")))
        m_ds->remove();
}

void TArtFilter::artCfg()
{
    if (!m_ds->rowCount())
        return;
    if (artikliCfg(this, maska, cursorText(*m_ds, "id")))
        m_ds->refreshCurrent();
}

void TArtFilter::artExp()
{
    exportMarked(this, *m_ds, maska, naziv);
}

void TArtFilter::artImp()
{
    importFile(this, maska);
}

void TArtFilter::artGrp(const QString &action, int item)
{
    const QStringList codes = markedCodes(*m_ds);
    if (codes.isEmpty() || item < 1 || item > m_mnu->actions().size())
        return;
    const QString grupa = m_mnu->actions().at(item - 1)->text().left(3);
    runGroupAction(action, maska, grupa, codes);
}

void TArtFilter::artPrn()
{
    m_printParams = printItems(this, m_listValues, m_brw->getSort(), maska);
}

void TArtFilter::reloadList(TDsListBox *list, const std::function<void()> &openCodebook)
{
    const Value chosen = list->getData();
    openCodebook();
    list->setData(chosen);
}

void TArtFilter::artOrgGrupe()
{
    reloadList(m_f.lstOrg, [this] { runCodebook(Codebook::Org, this, maska, naziv); });
}

void TArtFilter::artTip()
{
    reloadList(m_f.lstTip, [this] { runCodebook(Codebook::Tip, this); });
}

void TArtFilter::artGrupe()
{
    reloadList(m_f.lstGrupa, [this] { runCodebook(Codebook::Grp, this); });
}

QWidget *TArtFilter::detailWindow(int kind) const
{
    return kind >= 0 && kind < 3 ? m_win[kind].data() : nullptr;
}

QPlainTextEdit *TArtFilter::detailText(int kind) const
{
    return kind >= 0 && kind < 2 && m_win[kind] ? m_objText[kind] : nullptr;
}

void TArtFilter::showDetail()
{
    for (QCheckBox *c : {m_d.dekl, m_d.info, m_d.foto})
        c->setEnabled(true);
    winDetail();
    artDetail();
}

void TArtFilter::hideDetail()
{
    for (QCheckBox *c : {m_d.dekl, m_d.info, m_d.foto})
        c->setEnabled(false);
    for (int kind = 0; kind < 3; ++kind) {
        delete m_win[kind].data();
        m_win[kind] = nullptr;
    }
    m_objFoto = nullptr;
}

void TArtFilter::winDetail()
{
    static const char *const titles[] = {"Deklaracija", "Info", "Slika"};
    static const int rise[] = {400, 200, 0};
    const QCheckBox *boxes[] = {m_d.dekl, m_d.info, m_d.foto};
    for (int kind = 0; kind < 3; ++kind) {
        const bool wanted = boxes[kind]->isChecked();
        if (wanted && !m_win[kind]) {
            auto *win = new QWidget(this, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            win->setWindowTitle(QString::fromLatin1(titles[kind]));
            gui::setOuterSize(win, QSize(200, 200));
            const QPoint at = gui::platformPos(this);
            gui::moveOnScreen(win, QPoint(at.x() + gui::outerSize(this).width(), at.y() + rise[kind]));
            if (kind < 2) {
                auto *text = new QPlainTextEdit(win);
                text->setReadOnly(true);
                text->setFrameShape(QFrame::NoFrame);
                text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
                text->setGeometry(win->rect());
                m_objText[kind] = text;
            } else {
                const QPoint lowerLeft = centerPos(QSize(160, 120), win->size());
                m_objFoto = new gui::TImage(win, lowerLeft, QSize(160, 120));
            }
            win->show();
            m_win[kind] = win;
        } else if (!wanted && m_win[kind]) {
            delete m_win[kind].data();
            m_win[kind] = nullptr;
            if (kind == 2)
                m_objFoto = nullptr;
        }
    }
}

void TArtFilter::artDetail()
{
    if (!m_ds->rowCount())
        return;
    const Result<ResultPtr> read =
        shownQuery(nullptr, stmt::details,
                   {maska, boundText(m_ds->get(Value("id"))), boundText(Value(bool(m_win[0]))),
                    boundText(Value(bool(m_win[1]))), boundText(Value(bool(m_win[2])))});
    if (!read || !read.value())
        return;
    const ResultPtr &r = read.value();
    const auto text = [&](const char *column) {
        return r->exist() ? r->fieldGet(Value(QString::fromLatin1(column))).toDisplayString() : QString();
    };
    if (m_win[0])
        m_objText[0]->setPlainText(text("dekl"));
    if (m_win[1])
        m_objText[1]->setPlainText(text("info"));
    if (m_win[2] && m_objFoto)
        m_objFoto->setData(QByteArray::fromHex(text("foto").toLatin1()));
}

} // namespace zpv::artikli
