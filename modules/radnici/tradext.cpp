#include "modules/radnici/tradext.h"

#include "db/pgwrite.h"
#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "db/tresult.h"
#include "gui/arkon/ttype.h"
#include "gui/controlsupport.h"
#include "gui/icons.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/tdsbrowse.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "modules/radnici/radnicisql.h"
#include "modules/radnici/tradniciugovorrtf.h"
#include "modules/radnici/ugovoridialogs.h"
#include "modules/radnici/ugovorisql.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "platform/dyncall.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"

#include <QStyle>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>

namespace zpv::radnici {

using namespace sifarnik;

namespace {

constexpr int kGroupPicture = 505;
constexpr int kManPicture = 506;
constexpr int kWomanPicture = 507;

ResultPtr rowsOf(const QString &query, const QStringList &params)
{
    const Result<ResultPtr> r = shownQuery(nullptr, query, params);
    return r ? r.value() : ResultPtr();
}

QString textAt(const TResult &r, int row, const char *column)
{
    const int c = r.fnumber(QString::fromLatin1(column));
    return c < 0 ? QString() : r.cell(row, c).text();
}

bool logicalAt(const TResult &r, int row, const char *column)
{
    const int c = r.fnumber(QString::fromLatin1(column));
    return c >= 0 && r.cell(row, c).logical();
}

QTreeWidgetItem *groupNode(QTreeWidgetItem *parent, const QString &sifra, const QString &naziv)
{
    auto *item = new QTreeWidgetItem(parent, {u'[' + sifra + u"] "_qs + naziv.trimmed()});
    item->setIcon(0, gui::icon(kGroupPicture));
    return item;
}

// Every record a dialog returns, as the column names and values of a row write.
void unpackRecord(const Value &record, QStringList &names, ValueList &values)
{
    const TType *t = TType::from(record);
    for (int i = 0; t && i < t->count(); ++i) {
        names << t->nameAt(i).toLower();
        values.push_back(t->valueAt(i));
    }
}

} // namespace

TRadExt::TRadExt(QWidget *owner, QPoint lowerLeft, QSize outer)
    : gui::TDialog(owner, lowerLeft, outer), m_firm(currentFirm())
{
    setClassName(u"TRadExt"_qs);
    setTitle(u"Ugovori o radu, obustave, dokumenta"_qs);
    setFont(gui::platformFont(u"8.Arial"));
    build();
}

TRadExt::~TRadExt() = default;

void TRadExt::build()
{
    m_edtTrazi = gui::named(new gui::TEditString(this, {4, 576}, {220, 24}), "EdtTrazi");
    m_edtTrazi->setLength(30);
    m_edtTrazi->keyBoard = block([this](std::span<const Value> a) {
        if (keyOf(a) == gui::key::Enter)
            trazi();
    });
    gui::named(sifarnik::newIcon(this, 653, {236, 572}, [this] { trazi(); }, {32, 32}), "IcoTrazi");

    m_tree = gui::named(new QTreeWidget(this), "TreeRad");
    gui::placeChild(m_tree, {4, 4}, {264, 564});
    m_tree->setFont(gui::platformFont(u"8.Courier New CE"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setMouseTracking(true);
    m_tree->setFocusPolicy(Qt::StrongFocus);
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *previous) {
                singleExpand(current, previous);
                odaberi(current);
            });

    m_infRad = gui::named(newLabel(this, QString(), {272, 572}, {612, 32},
                                   {"8.MS Sans Serif Bold", 0, 2, Qt::AlignLeft | Qt::AlignTop, true}),
                          "InfRad");

    const auto strip = [this](const QString &caption, int y, const char *name) {
        return gui::named(new ListBar(this, caption, {272, y}, {612, 32}, "10.MS Sans Serif Bold Italic"),
                          name);
    };
    const auto icons = [](QWidget *bar, const char *list, const std::function<void()> (&actions)[4]) {
        static const int pictures[] = {701, 702, 703, 652};
        static const char *suffix[] = {"Add", "Upd", "Del", "Prn"};
        for (int i = 0; i < 4; ++i)
            gui::named(newIcon(bar, pictures[i], {500 + 28 * i, 4}, actions[i], {24, 24}),
                       QString::fromLatin1(list) + QString::fromLatin1(suffix[i]));
    };

    QWidget *infUgo = strip(u"Ugovori o radu"_qs, 536, "InfUgo");
    const std::function<void()> ugo[4] = {[this] { ugoAdd(); }, [this] { ugoUpd(); },
                                          [this] { ugoDel(); }, [this] { ugoPrn(); }};
    icons(infUgo, "IcoUgo", ugo);
    m_qryUgo = newQuery(sql::contractList, {{"Klijent", Value(m_firm)}, {"Radnik", Value(QString())}});
    m_dsUgo = newCursor(m_qryUgo, u"radnici_ugovori"_qs);
    m_brwUgo = gui::named(newGrid(this, m_dsUgo,
                                  {u"RED"_qs,
                                   {u"broj"_qs, u"status"_qs, u"datum"_qs, u"t"_qs, u"csd"_qs, u"iznos"_qs,
                                    u"ugo"_qs, u"ugo_naziv"_qs, u"ras_datum"_qs, u"ras_osnov"_qs},
                                   {6, 8, Value(), 1, 3, Value(u"999,999.99"_qs), 3, 60, Value(), 45}},
                                  {272, 384}, {612, 152}),
                          "BrwUgo");

    QWidget *infObu = strip(u"Obustave"_qs, 348, "InfObu");
    const std::function<void()> obu[4] = {[this] { obuAdd(); }, [this] { obuUpd(); },
                                          [this] { obuDel(); }, [this] { obuPrn(); }};
    icons(infObu, "IcoObu", obu);
    m_qryObu = newQuery(sql::deductionList, {{"Klijent", Value(m_firm)}, {"Radnik", Value(QString())}});
    m_dsObu = newCursor(m_qryObu, u"radnici_obustave"_qs);
    m_brwObu = gui::named(newGrid(this, m_dsObu,
                                  {u"BLUE"_qs,
                                   {u"stt"_qs, u"broj"_qs, u"datum"_qs, u"naziv"_qs, u"t"_qs, u"v"_qs,
                                    u"entitet"_qs},
                                   {Value(), 6, Value(), 40, 1, 1, 20}},
                                  {272, 196}, {612, 152}),
                          "BrwObu");

    // The documents area has its place and nothing more.
    QWidget *infDok = strip(u"Dokumenta"_qs, 156, "InfDok");
    const QPixmap infoIcon = style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24);
    static const char *dok[] = {"IcoDokAdd", "IcoDokUpd", "IcoDokDel", "IcoDokPrn"};
    for (int i = 0; i < 4; ++i) {
        auto *pic = gui::named(new QLabel(infDok), dok[i]);
        pic->setPixmap(infoIcon);
        gui::placeChild(pic, {500 + 28 * i, 4}, {24, 24});
    }
    m_brwDok = gui::named(new QTextEdit(this), "BrwDok");
    gui::placeChild(m_brwDok, {272, 4}, {612, 152});
    m_brwDok->setFocusPolicy(Qt::StrongFocus);
}

void TRadExt::create()
{
    if (m_created)
        return;
    m_created = true;
    m_edtTrazi->create();
    for (auto *icon : findChildren<gui::TIcon *>())
        icon->create();
    m_brwUgo->create();
    m_brwObu->create();
    onFormLoad();
}

void TRadExt::onFormLoad()
{
    // Single expand: marking a node opens it and closes the branch marked before.
    m_tree->setAnimated(false);
    m_tree->setExpandsOnDoubleClick(false);
    addEmployees(m_tree->invisibleRootItem(), sql::ungroupedEmployees, QString());
    load();
}

void TRadExt::load()
{
    addGroups(m_tree->invisibleRootItem(), sql::topGroups, QString());
}

void TRadExt::subLoad(QTreeWidgetItem *node, const QString &sifra, const QString &naziv, bool brRad)
{
    QTreeWidgetItem *parent = brRad ? node : groupNode(node, sifra, naziv);
    addGroups(parent, sql::childGroups, sifra);
}

void TRadExt::addGroups(QTreeWidgetItem *parent, const QString &query, const QString &pripada)
{
    const ResultPtr r =
        rowsOf(query, pripada.isEmpty() ? QStringList{m_firm} : QStringList{m_firm, pripada});
    if (!r)
        return;
    for (int row = 0; row < r->rows(); ++row) {
        const QString sifra = textAt(*r, row, "sifra");
        const QString naziv = textAt(*r, row, "naziv");
        const bool brRad = logicalAt(*r, row, "brrad");
        QTreeWidgetItem *node = parent;
        if (brRad) {
            node = groupNode(parent, sifra, naziv);
            addEmployees(node, sql::groupEmployees, sifra);
        }
        if (logicalAt(*r, row, "submeni"))
            subLoad(node, sifra, naziv, brRad);
    }
}

void TRadExt::addEmployees(QTreeWidgetItem *parent, const QString &query, const QString &grupa)
{
    const ResultPtr r =
        rowsOf(query, grupa.isEmpty() ? QStringList{m_firm} : QStringList{m_firm, grupa});
    if (!r)
        return;
    for (int row = 0; row < r->rows(); ++row) {
        const QString sifra = textAt(*r, row, "sifra");
        QString caption = sifra + u' ' + textAt(*r, row, "naziv");
        if (!grupa.isEmpty())
            caption = caption.trimmed();
        auto *item = new QTreeWidgetItem(parent, {caption});
        item->setIcon(0, gui::icon(textAt(*r, row, "pol") == u"M" ? kManPicture : kWomanPicture));
        item->setData(0, Qt::UserRole, sifra);
    }
}

void TRadExt::singleExpand(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    const auto isAncestorOf = [](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        for (; b; b = b->parent())
            if (a == b)
                return true;
        return false;
    };
    for (QTreeWidgetItem *p = previous; p; p = p->parent())
        if (!isAncestorOf(p, current))
            p->setExpanded(false);
    for (QTreeWidgetItem *p = current; p; p = p->parent())
        p->setExpanded(true);
}

QString TRadExt::markedEmployee() const
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

void TRadExt::odaberi(QTreeWidgetItem *item)
{
    const QString code = item ? item->data(0, Qt::UserRole).toString() : QString();
    if (code.isEmpty())
        return;
    const ResultPtr r = rowsOf(sql::employeeInfo, {m_firm, code});
    const auto f = [&r](const char *column) {
        return r && r->exist() ? textAt(*r, 0, column).trimmed() : QString();
    };
    const QString sifra = r && r->exist() ? textAt(*r, 0, "sifra") : QString();
    m_infRad->setText(sifra + u' ' + f("ime") + u" ("_qs + f("roditelj") + u") "_qs + f("prezime")
                      + u" Jmbg:"_qs + f("jmbg") + u"\r\nAdresa:"_qs + f("adresa") + u',' + f("mesto")
                      + u" Tel:"_qs + f("telefon") + u" Mail:"_qs + f("mail"));
    m_shown = code;
    m_shownName = f("ime") + u" ("_qs + f("roditelj") + u") "_qs + f("prezime");
    m_shownJmbg = f("jmbg");
    setQueryParam(m_qryUgo, u"Radnik", Value(code));
    m_dsUgo->refresh();
    setQueryParam(m_qryObu, u"Radnik", Value(code));
    m_dsObu->refresh();
}

void TRadExt::trazi()
{
    QString text = m_edtTrazi->getData().text().trimmed();
    text.replace(u' ', u';');
    if (text.isEmpty())
        return;
    const QStringList words = text.split(u';');
    QTreeWidgetItem *hit = subTrazi(m_tree->invisibleRootItem(), words);
    if (hit) {
        m_tree->setCurrentItem(hit);
        m_tree->scrollToItem(hit);
    }
}

QTreeWidgetItem *TRadExt::subTrazi(QTreeWidgetItem *node, const QStringList &words)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem *child = node->child(i);
        const QString caption = child->text(0).toUpper();
        const bool match = std::all_of(words.begin(), words.end(), [&caption](const QString &w) {
            return caption.contains(w.toUpper());
        });
        if (match)
            return child;
        if (QTreeWidgetItem *deeper = subTrazi(child, words))
            return deeper;
    }
    return nullptr;
}

void TRadExt::ugoAdd()
{
    const QString code = markedEmployee();
    if (code.isEmpty())
        return;
    const Value rec = contractDialog(std::array{sysMember(u"SysApp", u"DeskTop"), windowValue(this),
                                                Value(u"I"_qs), Value(code)});
    if (!TType::from(rec))
        return;
    TType::from(rec)->set(u"Klijent", Value(m_firm));
    TType::from(rec)->set(u"Radnik", Value(code));
    if (!m_dsUgo->append(rec))
        gui::warning(u"Neuspeo pokusaj unosa Ugovora o radu."_qs);
}

void TRadExt::ugoUpd()
{
    const QString code = markedEmployee();
    if (m_dsUgo->rowCount() == 0 || code.isEmpty())
        return;
    const Value rec = contractDialog(std::array{sysMember(u"SysApp", u"DeskTop"), windowValue(this),
                                                Value(u"U"_qs), Value(code),
                                                Value(cursorText(*m_dsUgo, u"broj"_qs))});
    if (TType::from(rec) && !m_dsUgo->update(rec))
        gui::warning(u"Neuspeo pokusaj ispravke Ugovora o radu."_qs);
}

void TRadExt::ugoDel()
{
    if (m_dsUgo->rowCount() == 0 || markedEmployee().isEmpty())
        return;
    if (gui::ask(u"Obrisati Ugovor o radu ["_qs + cursorText(*m_dsUgo, u"broj"_qs) + u"] "_qs +
                     cursorText(*m_dsUgo, u"ugo_naziv"_qs) + u" ?"_qs,
                 QStringLiteral("Paznja"), this))
        m_dsUgo->remove();
}

void TRadExt::ugoPrn()
{
    if (m_dsUgo->rowCount() == 0)
        return;
    openContractDocument(this, m_shown, m_shownName, m_shownJmbg, cursorText(*m_dsUgo, u"broj"_qs));
}

void TRadExt::obuAdd()
{
    const QString code = markedEmployee();
    if (code.isEmpty())
        return;
    const Value rec = deductionDialog(std::array{sysMember(u"SysApp", u"DeskTop"), windowValue(this),
                                                 Value(u"I"_qs), Value(code)});
    if (!TType::from(rec))
        return;
    TType::from(rec)->set(u"Klijent", Value(m_firm));
    TType::from(rec)->set(u"Radnik", Value(code));
    QStringList names;
    ValueList values;
    unpackRecord(rec, names, values);
    // One box: the refusal and the server's words under it.
    const auto written = appendRow(nullptr, u"radnici_obustave"_qs, names, values);
    if (!written) {
        gui::warning(u"Neuspeo pokusaj unosa Obustave.\r\n"_qs + written.error().message);
        return;
    }
    if (!m_dsObu->appendRead(written.value().value_or(0)))
        m_dsObu->sendEvent(int(TableChange::Append));
}

void TRadExt::obuUpd()
{
    if (m_dsObu->rowCount() == 0 || markedEmployee().isEmpty())
        return;
    const Value rec = deductionDialog(std::array{sysMember(u"SysApp", u"DeskTop"), windowValue(this),
                                                 Value(u"U"_qs), Value(markedEmployee()),
                                                 Value(cursorText(*m_dsObu, u"broj"_qs))});
    if (TType::from(rec) && !m_dsObu->update(rec))
        gui::warning(u"Neuspeo pokusaj ispravke Obustave."_qs);
}

void TRadExt::obuDel()
{
    if (m_dsObu->rowCount() == 0 || markedEmployee().isEmpty())
        return;
    if (gui::ask(u"Obrisati Obustavu ["_qs + cursorText(*m_dsObu, u"broj"_qs) + u"] "_qs +
                     cursorText(*m_dsObu, u"naziv"_qs) + u" ?"_qs,
                 QStringLiteral("Paznja"), this))
        m_dsObu->remove();
}

const DynTable<TRadExt> &TRadExt::names()
{
    static const DynTable<TRadExt> table(
        {{"QryUgo", [](const TRadExt &w) { return w.m_qryUgo; }, nullptr},
         {"DsUgo", [](const TRadExt &w) { return Value(ObjectPtr(w.m_dsUgo)); }, nullptr},
         {"QryObu", [](const TRadExt &w) { return w.m_qryObu; }, nullptr},
         {"DsObu", [](const TRadExt &w) { return Value(ObjectPtr(w.m_dsObu)); }, nullptr},
         {"DsDok", [](const TRadExt &) { return Value(); }, nullptr},
         {"QryDok", [](const TRadExt &) { return Value(); }, nullptr}},
        {{"Create", gui::createCall<TRadExt>},
         {"OnFormLoad", dynCall<&TRadExt::onFormLoad>},
         {"Load", dynCall<&TRadExt::load>},
         {"Odaberi", [](TRadExt &w, std::span<const Value>) { w.odaberi(w.m_tree->currentItem()); return Value(); }},
         // (node, group code, group name, has employees): a script's node is no item of this
         // window's tree, so the subgroups go under the root.
         {"SubLoad", [](TRadExt &w, std::span<const Value> a) {
              w.subLoad(w.m_tree->invisibleRootItem(), arg(a, 1).text().trimmed(), arg(a, 2).text().trimmed(),
                        arg(a, 3).logical());
              return Value();
          }},
         {"Trazi", dynCall<&TRadExt::trazi>},
         // (node, words): the caption of the first node under the root holding every word.
         {"SubTrazi", [](TRadExt &w, std::span<const Value> a) {
              QStringList words;
              const Value list = arg(a, 1);
              for (int i = 0; i < list.size(); ++i)
                  words << list.at(i).text().trimmed();
              const QTreeWidgetItem *hit = subTrazi(w.m_tree->invisibleRootItem(), words);
              return hit ? Value(hit->text(0)) : Value();
          }},
         {"UgoAdd", dynCall<&TRadExt::ugoAdd>},
         {"UgoUpd", dynCall<&TRadExt::ugoUpd>},
         {"UgoDel", dynCall<&TRadExt::ugoDel>},
         {"UgoPrn", dynCall<&TRadExt::ugoPrn>},
         {"ObuAdd", dynCall<&TRadExt::obuAdd>},
         {"ObuUpd", dynCall<&TRadExt::obuUpd>},
         {"ObuDel", dynCall<&TRadExt::obuDel>},
         {"ObuPrn", dynCall<&TRadExt::obuPrn>}});
    return table;
}

bool TRadExt::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TRadExt::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::radnici
