#include "modules/zarade/tzarknetobr.h"

#include "gui/button.h"
#include "modules/zarade/zaradeform.h"
#include "modules/zarade/zaraderules.h"
#include "modules/zarade/zaradesql.h"

#include "modules/radnici/radnicifoto.h"
#include "modules/radnici/traddosije.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/ttype.h"
#include "gui/icons.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "gui/widgetpart.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"

#include <QImage>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

namespace zpv::zarade {

using namespace sifarnik;

namespace {

constexpr int kCode = Qt::UserRole + 1;
constexpr int kIcon = Qt::UserRole + 2;

// The columns both line grids show, with their widths and pictures.
GridSpec lineGrid(const QString &scheme, const QString &quantity)
{
    return {scheme,
            {u"id"_qs, u"naziv"_qs, u"t"_qs, u"vp"_qs, quantity, u"cena"_qs, u"prc"_qs, u"iznos"_qs},
            {3, 28, 1, 3, Value(u"999"_qs), Value(u"9,999.9999"_qs), Value(u"999"_qs),
             Value(u"9,999,999.99"_qs)}};
}

QString dateText(const Value &v)
{
    return v.date().isValid() ? v.date().toString(u"dd.MM.yyyy"_qs) : QString();
}

} // namespace

TZarKnetObr::TZarKnetObr(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), m_firm(currentFirm()),
      m_inpParam(TType::newObject()), m_ownParam(TType::newObject())
{
    setClassName(u"TZarKnetObr"_qs);
    setTitle(u"Karnet radnika"_qs);
    setFont(gui::platformFont(u"8.Arial"));
}

TZarKnetObr::~TZarKnetObr() = default;

void TZarKnetObr::create()
{
    if (m_created)
        return;
    m_created = true;
    buildTree();
    buildLists();
    buildTotals();
    buildPanel();
    onFormLoad();
}

void TZarKnetObr::buildTree()
{
    m_edtTrazi = gui::named(new gui::TEditString(this, {4, 576}, {220, 24}), "EdtTrazi");
    m_edtTrazi->create();
    m_edtTrazi->keyBoard = block([this](std::span<const Value> a) {
        if (keyOf(a) == gui::key::Enter)
            trazi();
    });
    gui::named(newIcon(this, 653, {236, 572}, [this] { trazi(); }, {32, 32}, u"Pretraga radnika"_qs),
               "IcoTrazi");
    m_tree = gui::named(new QTreeWidget(this), "TreeRad");
    gui::placeChild(m_tree, {4, 4}, {264, 564});
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setFont(gui::platformFont(u"8.Courier New CE"));
    gui::setBackground(m_tree, -47);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { odaberi(item); });
    // One branch open at a time.
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        QTreeWidgetItem *parent = item->parent() ? item->parent() : m_tree->invisibleRootItem();
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->child(i) != item)
                parent->child(i)->setExpanded(false);
    });
}

void TZarKnetObr::buildPanel()
{
    m_infFoto = gui::named(new QStackedWidget(this), "InfFoto");
    gui::placeChild(m_infFoto, {270, 438}, {124, 164});
    m_fotoIcon = new QLabel(m_infFoto);
    m_fotoIcon->setAlignment(Qt::AlignCenter);
    m_fotoIcon->setPixmap(gui::pixmap(505, {32, 32}));
    m_foto = new radnici::PhotoArea(m_infFoto);
    m_infFoto->addWidget(m_fotoIcon);
    m_infFoto->addWidget(m_foto);

    const LabelLook rightLabel{"8.MS Sans Serif Bold", -1, -1, Qt::AlignRight | Qt::AlignVCenter};
    const LabelLook leftLabel{"8.MS Sans Serif Bold", -1, -1, Qt::AlignLeft | Qt::AlignVCenter};
    const LabelLook value{"8.MS Sans Serif Bold", 0, 1, Qt::AlignLeft | Qt::AlignVCenter};
    struct Row
    {
        int y;
        const char *label, *caption, *value;
    };
    const Row first[] = {{580, "LblSifra", "Šifra", "InfSifra"},     {552, "LblIme", "Ime i Prezime", "InfIme"},
                         {524, "LblUgovor", "Ugovor", "InfUgovor"},  {496, "LblObracun", "Obračun", "InfObracun"},
                         {468, "LblAngaz", "Angažovanje", "InfAngaz"}, {440, "LblNorma", "Normativ", "InfNorma"}};
    for (const Row &r : first) {
        LabelLook look = rightLabel;
        if (r.y == 580) {
            look.background = -2;
            look.foreground = 1;
        }
        gui::named(newLabel(this, QString::fromUtf8(r.caption), {404, r.y}, {80, 20}, look), r.label);
        gui::named(newLabel(this, QString(), {488, r.y}, {152, 20}, value), r.value);
    }
    gui::named(newIcon(this, 651, {648, 440}, [this] { normativ(); }, {24, 24}, u"Ispravka norme vremena"_qs),
               "IcoNorma");
    const Row second[] = {{580, "LblMinuli", "Minuli rad", "InfMinuli"},
                          {552, "LblKoef", "Koeficijent", "InfKoef"},
                          {524, "LblCena", "Cena rada", nullptr},
                          {496, "LblProsek", "Prosek 3/12", nullptr},
                          {468, "LblOlaksica", "Olak/Benef", "InfOlaksica"}};
    for (const Row &r : second) {
        gui::named(newLabel(this, QString::fromUtf8(r.caption), {648, r.y}, {80, 20}, leftLabel), r.label);
        if (r.value)
            gui::named(newLabel(this, QString(), {732, r.y}, {152, 20}, value), r.value);
    }
    const auto number = [this](QPoint at, int width, const char *name) {
        auto *f = gui::named(new gui::TEditNumber(this, at, {width, 20}), name);
        f->setPicture(u"999,999.999999"_qs);
        f->create();
        return f;
    };
    m_edtCena = number({732, 524}, 124, "EdtCena");
    m_edtPrsNtd = number({732, 496}, 74, "EdtPrsNtd");
    m_edtProsek = number({810, 496}, 74, "EdtProsek");
    gui::named(newIcon(this, 651, {860, 524}, [this] { prosek(); }, {24, 24}, u"Kalkulisanje novog proseka"_qs),
               "IcoProsek");
    auto *btnIzmeni =
        gui::named(gui::newButton(this, u"Primeni izmenu"_qs, {732, 436}, {152, 24}), "BtnIzmeni");
    btnIzmeni->setToolTip(u"Primeni izmene na obracun"_qs);
    connect(btnIzmeni, &QPushButton::clicked, this, [this] { izmeni(); });
}

void TZarKnetObr::buildLists()
{
    const Params empty = {{u"Klijent"_qs, Value(m_firm)}, {u"Godina"_qs, Value(QString())},
                          {u"Mesec"_qs, Value(QString())}, {u"Radnik"_qs, Value(QString())}};
    m_qryCas = newQuery(sql::hourLines, empty);
    m_dsCas = newCursor(m_qryCas, u"karnet_dok_stav"_qs);
    m_brwCas = gui::named(newGrid(this, m_dsCas, lineGrid(u"GRAY"_qs, u"cas"_qs), {272, 244}, {572, 168}), "BrwCas");
    m_brwCas->footter = true;
    m_brwCas->create();
    gui::named(newBar(this, u"Obračun časova"_qs, {272, 412}, {612, 20}, "10.MS Sans Serif Bold"), "LblCas");
    const std::pair<const char *, std::function<void()>> cas[] = {
        {"IcoCasAdd", [this] { casAdd(); }}, {"IcoCasUpd", [this] { casUpd(); }},
        {"IcoCasDel", [this] { casDel(); }}, {"IcoCasCfg", [this] { casCfg(); }}};
    const int casY[] = {380, 340, 300, 248};
    const int pictures[] = {701, 702, 703, 651};
    const QString casTips[] = {u"Unos casova"_qs, u"Ispravka casova"_qs, u"Brisanje casova"_qs,
                               u"Rekalkulisanje zarade po osnovu casova"_qs};
    for (int i = 0; i < 4; ++i)
        gui::named(newIcon(this, pictures[i], {852, casY[i]}, cas[i].second, {32, 32}, casTips[i]), cas[i].first);

    m_qryDod = newQuery(sql::allowanceLines, empty);
    m_dsDod = newCursor(m_qryDod, u"karnet_dok_dodatak"_qs);
    m_brwDod = gui::named(newGrid(this, m_dsDod, lineGrid(u"BLUE"_qs, u"kol"_qs), {272, 76}, {572, 144}), "BrwDod");
    m_brwDod->footter = true;
    m_brwDod->create();
    gui::named(newBar(this, u"Obračun dodataka"_qs, {272, 220}, {612, 20}, "10.MS Sans Serif Bold"), "LblDod");
    const std::pair<const char *, std::function<void()>> dod[] = {
        {"IcoDodAdd", [this] { dodAdd(); }}, {"IcoDodUpd", [this] { dodUpd(); }},
        {"IcoDodDel", [this] { dodDel(); }}, {"IcoDodCfg", [this] { dodCfg(); }}};
    const int dodY[] = {188, 152, 116, 80};
    const QString dodTips[] = {u"Unos dodataka"_qs, u"Ispravka dodataka"_qs, u"Brisanje dodataka"_qs,
                               u"Kalkulisanje zarade po osnovu dodataka"_qs};
    for (int i = 0; i < 4; ++i)
        gui::named(newIcon(this, pictures[i], {852, dodY[i]}, dod[i].second, {32, 32}, dodTips[i]), dod[i].first);
}

void TZarKnetObr::buildTotals()
{
    m_infUku = totalLine(this, u"3) Ukupan iznos zarade (1+2)"_qs, 52, 1, "LblUku", "InfUku");
    m_infObu = totalLine(this, u"4) Ukupan iznos obustava"_qs, 28, 3, "LblObu", "InfObu");
    m_infIsp = totalLine(this, u"5) Za isplatu (3-4)"_qs, 4, 2, "LblIsp", "InfIsp");
    // A user looking for the tax finds where it is: the month pays net amounts.
    const QString neto = u"Zarada se obračunava u neto iznosu: porez i doprinosi obračunavaju se na "
                         u"dokumentima isplate (800/801)."_qs;
    m_infIsp->setToolTip(neto);
    if (QWidget *bar = findChild<QWidget *>(u"LblIsp"_qs))
        bar->setToolTip(neto);
    auto *btn = gui::named(gui::newButton(m_infObu->parentWidget(), u"uredi ..."_qs, {556, 0},
                                          {52, 20}, u"8.MS Sans Serif"),
                           "BtnObu");
    btn->setToolTip(u"Uredjivanje obustava"_qs);
    connect(btn, &QPushButton::clicked, this, [this] { obustave(); });
}

void TZarKnetObr::onFormLoad()
{
    const TType &in = *TType::from(m_inpParam);
    setTitle(u"Karnet radnika za "_qs + in.get(u"Mesec").text() + u'/' + in.get(u"Godina").text());
    addEmployees(m_tree->invisibleRootItem(), sql::withoutGroup, QString());
    load();
}

QTreeWidgetItem *TZarKnetObr::groupNode(QTreeWidgetItem *parent, const QString &caption)
{
    auto *node = new QTreeWidgetItem(parent, {caption});
    node->setIcon(0, gui::icon(505));
    return node;
}

// The month's employees of one group (or, with no group, those without one) under `parent`.
void TZarKnetObr::addEmployees(QTreeWidgetItem *parent, const QString &query, const QString &group)
{
    QStringList params = keys(3);
    if (!group.isEmpty())
        params << group;
    const Result<ResultPtr> read = shownQuery(nullptr, query, params);
    if (!read)
        return;
    const TResult &rows = *read.value();
    for (int r = 1; r <= rows.rows(); ++r) {
        const QString code = rows.fieldGet(Value(u"sifra"_qs), r).text().trimmed();
        const QString name = rows.fieldGet(Value(u"naziv"_qs), r).text();
        auto *node = new QTreeWidgetItem(parent, {group.isEmpty() ? name : code + u' ' + name.trimmed()});
        const int icon = rows.fieldGet(Value(u"pol"_qs), r).text().trimmed() == u"M" ? 506 : 507;
        node->setIcon(0, gui::icon(icon));
        node->setData(0, kIcon, icon);
        node->setData(0, kCode, code);
    }
}

void TZarKnetObr::load()
{
    subLoad(nullptr, QString(), QString(), false);
}

// The groups under one group (the top level for none): a group with employees gets its node
// with them; one with subgroups gets its node (its own or a new one) and they go under it.
void TZarKnetObr::subLoad(QTreeWidgetItem *parent, const QString &code, const QString &name, bool hasEmployees)
{
    QTreeWidgetItem *node = parent ? parent : m_tree->invisibleRootItem();
    if (parent && !hasEmployees)
        node = groupNode(parent, u'[' + code + u"] "_qs + name.trimmed());
    const bool top = code.isEmpty() && !parent;
    const Result<ResultPtr> read =
        shownQuery(nullptr, top ? sql::groupsTop : sql::groupsUnder,
                   top ? QStringList{m_firm} : QStringList{m_firm, code});
    if (!read)
        return;
    const TResult &groups = *read.value();
    for (int g = 1; g <= groups.rows(); ++g) {
        const QString gCode = groups.fieldGet(Value(u"sifra"_qs), g).text().trimmed();
        const QString gName = groups.fieldGet(Value(u"naziv"_qs), g).text().trimmed();
        const bool employees = groups.fieldGet(Value(u"brrad"_qs), g).logical();
        QTreeWidgetItem *own = nullptr;
        if (employees) {
            own = groupNode(node, u'[' + gCode + u"] "_qs + gName);
            addEmployees(own, sql::groupEmployees, gCode);
        }
        if (groups.fieldGet(Value(u"submeni"_qs), g).logical())
            subLoad(employees ? own : node, gCode, gName, employees);
    }
}

bool TZarKnetObr::hasEmployee() const
{
    return !own(u"Radnik").isEmpty();
}

QString TZarKnetObr::own(QStringView name) const
{
    return TType::from(m_ownParam)->get(name).text().trimmed();
}

double TZarKnetObr::ownNumber(QStringView name) const
{
    return TType::from(m_ownParam)->get(name).number();
}

void TZarKnetObr::setInfo(const char *member, const QString &text)
{
    if (auto *l = findChild<QLabel *>(QString::fromLatin1(member)))
        l->setText(text);
}

QString TZarKnetObr::shown(const char *member) const
{
    const auto *l = findChild<QLabel *>(QString::fromLatin1(member));
    return l ? l->text() : QString();
}

bool TZarKnetObr::showsPhoto() const
{
    return m_infFoto->currentWidget() == m_foto;
}

void TZarKnetObr::showPhoto(const QString &code, int icon)
{
    const Result<QByteArray> bytes = radnici::readPhoto(m_firm, code);
    const QImage image = bytes && !bytes.value().isEmpty() ? QImage::fromData(bytes.value()) : QImage();
    if (!image.isNull()) {
        m_foto->setImage(image);
        m_infFoto->setCurrentWidget(m_foto);
        return;
    }
    // No photo, or bytes that are no picture: the man or woman of the node.
    m_fotoIcon->setPixmap(gui::pixmap(icon, {32, 32}));
    m_infFoto->setCurrentWidget(m_fotoIcon);
}

void TZarKnetObr::odaberi(QTreeWidgetItem *item)
{
    if (!item || !item->data(0, kCode).isValid())
        return;
    const QString code = item->data(0, kCode).toString();
    showPhoto(code, item->data(0, kIcon).toInt());

    const QStringList params = keys(3) << code;
    const Value row = firstRow(sql::employeeMonth, params);
    const auto num = [&row](QStringView c) { return numberText(member(row, c)); };
    setInfo("InfSifra", rowText(row, u"sifra"));
    setInfo("InfIme", rowText(row, u"naziv"));
    setInfo("InfUgovor", rowText(row, u"ugovor") + u" ("_qs + dateText(member(row, u"ugovor_od")) + u" - "_qs
                             + dateText(member(row, u"ugovor_do")) + u')');
    setInfo("InfObracun", num(u"obracun_dana") + u"d "_qs + num(u"obracun_rdana") + u"rd "_qs
                              + num(u"obracun_rsati") + u"rs"_qs);
    setInfo("InfAngaz", num(u"angazovanje") + u'%');
    setInfo("InfNorma", num(u"norma_dana") + u"rd "_qs + num(u"norma_sati") + u"rs"_qs);
    setInfo("InfKoef", num(u"koef"));
    setInfo("InfMinuli", num(u"minuli"));
    setInfo("InfOlaksica", rowText(row, u"olak") + u" / "_qs + rowText(row, u"benef"));
    m_edtCena->setData(Value(member(row, u"cena").number()));
    m_edtPrsNtd->setData(Value(member(row, u"prsntd").number()));
    m_edtProsek->setData(Value(member(row, u"prosek").number()));

    TType &o = *TType::from(m_ownParam);
    o.set(u"Radnik", Value(rowText(row, u"sifra")));
    o.set(u"Naziv", Value(rowText(row, u"naziv")));
    o.set(u"Karnet", Value(rowText(row, u"karnet")));
    o.set(u"Ugovor", Value(rowText(row, u"ugovor")));
    o.set(u"ObracunOd", member(row, u"obracun_od"));
    o.set(u"ObracunDo", member(row, u"obracun_do"));
    o.set(u"Cena", Value(member(row, u"cena").number()));
    o.set(u"PrsNtd", Value(member(row, u"prsntd").number()));
    o.set(u"Prosek", Value(member(row, u"prosek").number()));
    o.set(u"MinCena", Value(member(row, u"mincena").number()));
    const Result<Value> obu = shownValue(nullptr, sql::deductionTotal, params);
    o.set(u"Obu", Value(obu ? obu.value().number() : 0.0));
    totals(false, true);
}

// The lists of the marked employee re-read (the hour list unless it is to be walked as held),
// their footers, the totals 1) to 5) and the employee record's sums.
void TZarKnetObr::totals(bool hoursAsHeld, bool footerCaptions)
{
    const TType &in = *TType::from(m_inpParam);
    TType &o = *TType::from(m_ownParam);
    for (const Value &q : {m_qryCas, m_qryDod}) {
        setQueryParam(q, u"Godina", in.get(u"Godina"));
        setQueryParam(q, u"Mesec", in.get(u"Mesec"));
        setQueryParam(q, u"Radnik", Value(own(u"Radnik")));
    }
    if (!hoursAsHeld)
        m_dsCas->refresh();
    m_dsDod->refresh();
    const LineTotals t = lineTotals(*m_dsCas, *m_dsDod);
    m_dsCas->goTop();
    m_dsDod->goTop();
    if (footerCaptions) {
        m_brwCas->setCaption(u"F"_qs, u"id"_qs, Value(u"1)"_qs));
        m_brwCas->setCaption(u"F"_qs, u"naziv"_qs, Value(u"Zarada po osnovu casova"_qs));
        m_brwDod->setCaption(u"F"_qs, u"id"_qs, Value(u"2)"_qs));
        m_brwDod->setCaption(u"F"_qs, u"naziv"_qs, Value(u"Zarada po osnovu dodataka"_qs));
    }
    m_brwCas->setCaption(u"F"_qs, u"iznos"_qs, Value(t.hoursAmount));
    m_brwDod->setCaption(u"F"_qs, u"iznos"_qs, Value(t.allowances));
    o.set(u"Cas", Value(t.hours));
    o.set(u"Izn", Value(t.hoursAmount));
    o.set(u"Dod", Value(t.allowances));
    m_infUku->setText(amountText(t.hoursAmount + t.allowances));
    m_infObu->setText(amountText(ownNumber(u"Obu")));
    m_infIsp->setText(amountText(t.hoursAmount + t.allowances - ownNumber(u"Obu")));
}

void TZarKnetObr::trazi()
{
    const QStringList words = searchWords(m_edtTrazi->getData().text());
    if (words.isEmpty())
        return;
    if (QTreeWidgetItem *found = subTrazi(m_tree->invisibleRootItem(), words))
        m_tree->setCurrentItem(found);
}

QTreeWidgetItem *TZarKnetObr::subTrazi(QTreeWidgetItem *parent, const QStringList &words) const
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *node = parent->child(i);
        if (captionMatches(node->text(0), words))
            return node;
        if (QTreeWidgetItem *below = subTrazi(node, words))
            return below;
    }
    return nullptr;
}

QStringList TZarKnetObr::keys(int count) const
{
    const TType &in = *TType::from(m_inpParam);
    return QStringList{m_firm, boundText(in.get(u"Godina")), boundText(in.get(u"Mesec")),
                       own(u"Radnik"), own(u"Karnet")}
        .first(count);
}

Value TZarKnetObr::lineOffer(const QStringList &lines) const
{
    const TType &in = *TType::from(m_inpParam);
    return newQuery(lines, {{u"Klijent"_qs, Value(m_firm)},
                            {u"Godina"_qs, in.get(u"Godina")},
                            {u"Mesec"_qs, in.get(u"Mesec")},
                            {u"Radnik"_qs, Value(own(u"Radnik"))},
                            {u"Karnet"_qs, Value(own(u"Karnet"))}});
}

bool TZarKnetObr::getMember(QStringView name, Value &out) const
{
    const std::pair<const char16_t *, Value> members[] = {
        {u"InpParam", m_inpParam},
        {u"OwnParam", m_ownParam},
        {u"QryCas", m_qryCas},
        {u"DsCas", Value(ObjectPtr(m_dsCas))},
        {u"QryDod", m_qryDod},
        {u"DsDod", Value(ObjectPtr(m_dsDod))},
        // The marked employee's photo, as the platform's bitmap in the photo area.
        {u"BmpFoto", m_foto ? gui::partValue(m_foto, "XbpBitmap") : Value()},
    };
    for (const auto &[member, value] : members) {
        if (name.compare(QStringView(member), Qt::CaseInsensitive) == 0) {
            out = value;
            return true;
        }
    }
    return gui::TDialog::getMember(name, out);
}

bool TZarKnetObr::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (name.compare(u"Create", Qt::CaseInsensitive) == 0) {
        result = gui::createCall(*this, args);
        return true;
    }
    result = Value();
    if (name.compare(u"Odaberi", Qt::CaseInsensitive) == 0) {
        odaberi(m_tree->currentItem());
        return true;
    }
    // (node, group code, group name, has employees): a script's node is not a tree item of
    // this window, so the subgroups go under the root.
    if (name.compare(u"SubLoad", Qt::CaseInsensitive) == 0) {
        const auto at = [&args](size_t i) { return i < args.size() ? args[i] : Value(); };
        subLoad(m_tree->invisibleRootItem(), at(1).text().trimmed(), at(2).text().trimmed(), at(3).logical());
        return true;
    }
    // (node, words): the caption of the first node under the root that holds every word.
    if (name.compare(u"SubTrazi", Qt::CaseInsensitive) == 0) {
        QStringList words;
        if (args.size() > 1 && args[1].isArray()) {
            for (int i = 0; i < args[1].size(); ++i)
                words << args[1].at(i).text().trimmed();
        }
        if (QTreeWidgetItem *found = subTrazi(m_tree->invisibleRootItem(), words))
            result = Value(found->text(0));
        return true;
    }
    if (name.compare(u"ImgDraw", Qt::CaseInsensitive) == 0) {
        if (m_foto)
            m_foto->update();
        return true;
    }
    return runOperation(name, {{u"OnFormLoad", [this] { onFormLoad(); }},
                               {u"Load", [this] { load(); }},
                               {u"Trazi", [this] { trazi(); }},
                               {u"Normativ", [this] { normativ(); }},
                               {u"Prosek", [this] { prosek(); }},
                               {u"Izmeni", [this] { izmeni(); }},
                               {u"Obustave", [this] { obustave(); }},
                               {u"CasAdd", [this] { casAdd(); }},
                               {u"CasUpd", [this] { casUpd(); }},
                               {u"CasDel", [this] { casDel(); }},
                               {u"CasCfg", [this] { casCfg(); }},
                               {u"DodAdd", [this] { dodAdd(); }},
                               {u"DodUpd", [this] { dodUpd(); }},
                               {u"DodDel", [this] { dodDel(); }},
                               {u"DodCfg", [this] { dodCfg(); }}})
           || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::zarade
