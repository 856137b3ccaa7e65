#include "modules/artikli/tartfilter.h"

#include "db/pgquery.h"
#include "db/pgvalue.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/frames.h"
#include "gui/gridview.h"
#include "gui/tbrwselect.h"
#include "gui/tdsbrowse.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "gui/timage.h"
#include "modules/artikli/artiklicsv.h"
#include "modules/artikli/artiklisql.h"
#include "modules/artikli/itemwindow.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "modules/artikli/itemactions.h"
#include "modules/artikli/tsifarnik.h"
#include "platform/codeblock.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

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
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    list->setMember(u"Query", Value(text));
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
}

TArtFilter::~TArtFilter()
{
    for (QPointer<QWidget> &w : m_win)
        delete w.data();
}

void TArtFilter::create()
{
    m_mnu = new QMenu(QStringLiteral("Grupe"), this);
    buildFilter();
    buildDisplay();
    buildIcons();
    m_brw = newGrid(this, m_ds,
                    {QStringLiteral("GRAY"),
                     {"sel", "id", "sifra", "naziv", "barkod", "jm", "tarifa", "tip", "masa", "stt"},
                     {Value(), Value(6), Value(6), Value(artLength()), Value(13), Value(3), Value("9"),
                      Value(1), Value("999,999.999"), Value()}},
                    QPoint(4, 4), QSize(748, 364));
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

bool TArtFilter::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"cMnu")) {
        out = Value(m_cMnu);
        return true;
    }
    return catalogueMember(name, maska, naziv, out) || listMember(name, m_qry, m_ds, out)
        || gui::TDialog::getMember(name, out);
}

bool TArtFilter::setMember(QStringView name, const Value &value)
{
    return setCatalogueMember(name, maska, naziv, value) || gui::TDialog::setMember(name, value);
}

bool TArtFilter::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    const auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
    result = Value();
    if (answerCreate(name, this, [this] { create(); }, result))
        return true;
    if (sameName(name, u"BrwKey")) {
        brwKey(arg(0).toInt());
        return true;
    }
    if (sameName(name, u"ArtGrp")) {
        artGrp(m_cMnu, arg(1).toInt());
        return true;
    }
    if (sameName(name, u"pPartner")) {
        result = Value(pPartner(arg(1).toDisplayString()));
        return true;
    }
    return runOperation(name, {{u"Search", [this] { search(); }},
                               {u"ArtAdd", [this] { artAdd(); }},
                               {u"ArtUpd", [this] { artUpd(); }},
                               {u"ArtDel", [this] { artDel(); }},
                               {u"ArtCfg", [this] { artCfg(); }},
                               {u"ArtExp", [this] { artExp(); }},
                               {u"ArtImp", [this] { artImp(); }},
                               {u"ArtPrn", [this] { artPrn(); }},
                               {u"ArtOrgGrupe", [this] { artOrgGrupe(); }},
                               {u"ArtTip", [this] { artTip(); }},
                               {u"ArtGrupe", [this] { artGrupe(); }},
                               {u"ShowDetail", [this] { showDetail(); }},
                               {u"HideDetail", [this] { hideDetail(); }},
                               {u"WinDetail", [this] { winDetail(); }},
                               {u"ArtDetail", [this] { artDetail(); }}})
        || gui::TDialog::callMethod(name, args, result);
}

void TArtFilter::buildFilter()
{
    m_grpFilter = new gui::TBoxGroup(this, QPoint(4, 376), QSize(632, 184));
    m_grpFilter->setTitle(QStringLiteral("Filter"));
    m_grpFilter->setFont(gui::platformFont(u"8.MS Sans Serif"));
    QWidget *p = m_grpFilter;
    Filter &f = m_f;
    f.sifra = newCheck(p, QStringLiteral("Šifra"), {8, 140}, {80, 20});
    f.edtSifra = newEdit(p, 6, {88, 140}, {60, 20});
    f.edtSifra->setPicture(QStringLiteral("@N"));
    f.naziv = newCheck(p, QStringLiteral("Naziv"), {8, 108}, {80, 20});
    f.edtNaziv = newEdit(p, artLength(), {88, 108}, {160, 20});
    f.barkod = newCheck(p, QStringLiteral("Barkod"), {8, 76}, {80, 20});
    f.edtBarkod = newEdit(p, 13, {88, 76}, {100, 20});
    f.status = newCheck(p, QStringLiteral("Status"), {8, 44}, {80, 20});
    f.aktivan = newCheck(p, QStringLiteral("Aktivni"), {88, 44}, {100, 20}, true);
    connect(f.aktivan, &QCheckBox::toggled, this, [this](bool on) {
        m_f.aktivan->setText(on ? QStringLiteral("Aktivni") : QStringLiteral("Neaktivni"));
    });
    f.proizv = newCheck(p, QStringLiteral("Proizvođač"), {8, 12}, {80, 20});
    f.edtProizv = newEdit(p, 20, {88, 12}, {100, 20});
    f.edtProizv->valid = makeBlock([this](std::span<const Value> a) {
        return Value(pPartner(a.empty() ? QString() : a[0].toDisplayString()));
    });
    f.icoProiz = newIcon(p, 653, {192, 12}, [this] {
        m_f.edtProizv->setFocus();
        m_f.edtProizv->handleKey(13);
    }, {24, 24}, QStringLiteral("Pretraga proizvodjaca"));
    f.infProizv = new QLabel(p);
    f.infProizv->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette pal = f.infProizv->palette();
    pal.setColor(QPalette::WindowText, gui::platformColor(9));
    f.infProizv->setPalette(pal);
    gui::placeChild(f.infProizv, {260, 12}, {284, 20});
    f.org = newCheck(p, QStringLiteral("Org.Grupa"), {260, 140}, {80, 20});
    f.lstOrg = newList(p, stmt::orgList, {340, 140});
    f.icoOrg = newIcon(p, 651, {544, 140}, [this] { artOrgGrupe(); }, {24, 24},
                       QStringLiteral("Sifarnik organizacionih grupa"));
    f.grupa = newCheck(p, QStringLiteral("Grupa"), {260, 108}, {80, 20});
    f.lstGrupa = newList(p, stmt::groupList, {340, 108});
    f.icoGrupa = newIcon(p, 651, {544, 108}, [this] { artGrupe(); }, {24, 24},
                         QStringLiteral("Sifarnik grupa artikala"));
    f.tip = newCheck(p, QStringLiteral("Tip"), {260, 76}, {80, 20});
    f.lstTip = newList(p, stmt::typeList, {340, 76});
    f.icoTip = newIcon(p, 651, {544, 76}, [this] { artTip(); }, {24, 24},
                       QStringLiteral("Sifarnik tipova artikala"));
    f.tarifa = newCheck(p, QStringLiteral("Tarifa"), {260, 44}, {80, 20});
    f.lstTarifa = newList(p, stmt::tariffList, {340, 44});
    f.icoTrazi = newIcon(p, 654, {580, 20}, [this] { search(); }, {36, 36},
                         QStringLiteral("Pretraga artikala po zadatom filteru"));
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
    auto *box = new gui::TBoxGroup(this, QPoint(644, 376), QSize(140, 184));
    box->setTitle(QStringLiteral("Prikaz"));
    box->setFont(gui::platformFont(u"8.MS Sans Serif"));
    m_grpPrikaz = box;
    m_d.normal = new QRadioButton(QStringLiteral("Normal"), box);
    gui::placeChild(m_d.normal, {12, 144}, {120, 20});
    m_d.normal->setChecked(true);
    m_d.prosiren = new QRadioButton(QStringLiteral("Prošireni"), box);
    gui::placeChild(m_d.prosiren, {12, 120}, {120, 20});
    connect(m_d.normal, &QRadioButton::clicked, this, [this] { hideDetail(); });
    connect(m_d.prosiren, &QRadioButton::clicked, this, [this] { showDetail(); });
    m_d.dekl = newCheck(box, QStringLiteral("Deklaracija"), {32, 96}, {100, 20}, true);
    m_d.info = newCheck(box, QStringLiteral("Info"), {32, 68}, {100, 20}, true);
    m_d.foto = newCheck(box, QStringLiteral("Foto"), {32, 40}, {100, 20}, true);
    for (QCheckBox *c : {m_d.dekl, m_d.info, m_d.foto}) {
        c->setEnabled(false);
        connect(c, &QCheckBox::clicked, this, [this] { winDetail(); });
    }
}

void TArtFilter::buildIcons()
{
    struct Spec
    {
        int y, picture;
        const char *tip;
        std::function<void()> run;
    };
    const Spec specs[] = {
        {344, 701, "Unos artikla", [this] { artAdd(); }},
        {308, 702, "Ispravka artikla", [this] { artUpd(); }},
        {272, 703, "Brisanje artikla", [this] { artDel(); }},
        {236, 651, "Dodatne opcije artikla", [this] { artCfg(); }},
        {188, 662, "Izvezi listu artikala", [this] { artExp(); }},
        {152, 663, "Uvezi listu artikala", [this] { artImp(); }},
        {104, 661, "Dodaj odabrane u grupu", {}},
        {68, 660, "Izbaci odabrane iz grupe", {}},
        {8, 652, "Stampa sifarnika", [this] { artPrn(); }},
    };
    for (const Spec &s : specs) {
        gui::TIcon *icon = newIcon(this, s.picture, {760, s.y}, s.run, {24, 24}, QString::fromUtf8(s.tip));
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
    const ResultPtr groups = PGUSE(nullptr, Value(stmt::activeGroups));
    if (groups) {
        for (int row = 0; row < groups->rows(); ++row) {
            const QString caption = groups->cell(row, 0).toDisplayString();
            const int item = row + 1;
            m_mnu->addAction(caption, this, [this, item] { artGrp(m_cMnu, item); });
        }
    }
    PGCLOSE(groups);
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
    // The conditions carry placeholders of their own: they are filled before they go in.
    setQueryParam(m_qry, u"Filter", Value(TQuery::from(m_qry)->expand(filter)));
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
    const Value q = newQuery(stmt::producers, {{QStringLiteral("Buffer"), Value(buffer)}});
    const ResultPtr rows = PGUSE(nullptr, q);
    const Value picked = PSELECT(windowValue(this), windowValue(m_f.edtProizv),
                                 rows ? Value(ObjectPtr(rows)) : Value());
    PGCLOSE(rows);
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
    setQueryParam(m_qry, u"Filter", Value(TQuery::from(m_qry)->expand(stmt::oneItem)));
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
    m_printParams = printItems(this, m_qry, m_brw->getSort(), maska);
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
    const Value q = newQuery(stmt::details, {{QStringLiteral("Maska"), Value(maska)},
                                            {QStringLiteral("Sifra"), m_ds->get(Value("id"))},
                                            {QStringLiteral("Dekl"), Value(bool(m_win[0]))},
                                            {QStringLiteral("Info"), Value(bool(m_win[1]))},
                                            {QStringLiteral("Foto"), Value(bool(m_win[2]))}});
    const ResultPtr r = PGUSE(nullptr, q);
    if (!r)
        return;
    const auto text = [&](const char *column) {
        return r->exist() ? r->fieldGet(Value(QString::fromLatin1(column))).toDisplayString() : QString();
    };
    if (m_win[0])
        m_objText[0]->setPlainText(text("dekl"));
    if (m_win[1])
        m_objText[1]->setPlainText(text("info"));
    if (m_win[2] && m_objFoto)
        m_objFoto->setData(QByteArray::fromHex(text("foto").toLatin1()));
    PGCLOSE(r);
}

} // namespace zpv::artikli
