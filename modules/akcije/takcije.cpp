#include "modules/akcije/takcije.h"

#include "gui/message.h"
#include "modules/akcije/akcijesql.h"
#include "modules/akcije/takcijeedit.h"

#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"

#include "db/shownquery.h"
#include "db/tpgtable.h"
#include "gui/arkon/clipboard.h"
#include "gui/arkon/rowlist.h"
#include "gui/arkon/tquery.h"
#include "gui/arkon/ttype.h"
#include "gui/arkon/windowplace.h"
#include "gui/membername.h"
#include "gui/tdsbrowse.h"
#include "gui/ticon.h"
#include "platform/gui/fonts.h"

#include <QMenu>

namespace zpv::akcije {

using namespace sifarnik;

namespace {

constexpr int kCtrlA = 1;
constexpr int kCtrlC = 3;
constexpr int kCtrlD = 4;
constexpr int kTab = 9;
constexpr int kSpace = 32;
constexpr int kPlus = 43;
constexpr int kMinus = 45;

const QString kCopyLead = QStringLiteral("Kopiraj u ");

int number(const Value &v)
{
    return v.isNumber() ? int(v.number()) : v.text().trimmed().toInt();
}

} // namespace

TAkcije::TAkcije(QWidget *owner, QPoint pos, QSize size)
    : gui::TDialog(owner, pos, size)
    , m_klijent(currentFirm())
{
    setClassName(QStringLiteral("TAkcije"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QStringLiteral("Uslovi i Akcije"));
    m_qryObj = newQuery(sql::objekti, {{QStringLiteral("Klijent"), Value(m_klijent)}});
    m_dsObj = newCursor(m_qryObj);
    m_qryAkc = newQuery(sql::akcije, {{QStringLiteral("Klijent"), Value(m_klijent)},
                                      {QStringLiteral("Objekat"), Value(QString())}});
    m_dsAkc = newCursor(m_qryAkc, QStringLiteral("akcije"));
}

TAkcije::~TAkcije() = default;

void TAkcije::create()
{
    m_mnuAkc = gui::named(new QMenu(QStringLiteral("Akcije"), this), "MnuAkc");
    gui::named(newLabel(this, QStringLiteral("Malorpodajni objekat"), {4, 412}, {624, 20}), "LblObj");
    m_brwObj = gui::named(newGrid(this, m_dsObj,
                                  {QStringLiteral("RED"),
                                   {"sifra", "naziv", "adresa", "mesto"},
                                   {Value(3), Value(30), Value(30), Value(30)}},
                                  {4, 268}, {624, 144}),
                          "BrwObj");
    m_brwObj->itemMarked = block([this](std::span<const Value>) { markObject(m_dsObj->recNo()); });
    m_brwObj->create();
    auto *lblAkc = gui::named(newLabel(this, QStringLiteral("Akcije / Uslovi prodaje"), {4, 236}, {624, 32}),
                              "LblAkc");
    gui::named(newIcon(lblAkc, 701, {444, 4}, [this] { add(); }), "IcoAdd");
    gui::named(newIcon(lblAkc, 702, {472, 4}, [this] { upd(); }), "IcoUpd");
    gui::named(newIcon(lblAkc, 703, {500, 4}, [this] { del(); }), "IcoDel");
    gui::named(newMenuIcon(lblAkc, 651, {548, 4}, m_mnuAkc), "IcoAkc");
    gui::named(newIcon(lblAkc, 652, {596, 4}, [this] { prn(); }), "IcoPrn");
    m_brwAkc = gui::named(newGrid(this, m_dsAkc,
                                  {QStringLiteral("BLUE"),
                                   {"sel", "id", "por", "naziv", "tip", "proc", "kom", "stt"},
                                   {Value(), Value(QStringLiteral("9999")), Value(QStringLiteral("9999")),
                                    Value(40), Value(1), Value(QStringLiteral("999.999")), Value(), Value()}},
                                  {4, 4}, {624, 232}),
                          "BrwAkc");
    m_brwAkc->itemSelected = block([this](std::span<const Value>) { brwKey(kSpace); });
    m_brwAkc->keyBoard = block([this](std::span<const Value> a) { brwKey(keyOf(a)); });
    m_brwAkc->create();
    onFormLoad();
}

void TAkcije::onFormLoad()
{
    for (int r = 1; r <= m_dsObj->rowCount(); ++r) {
        const QString code = m_dsObj->cell(r, m_dsObj->colPos(QStringLiteral("sifra"))).text().trimmed();
        QAction *a = m_mnuAkc->addAction(kCopyLead + code);
        const int item = r;
        connect(a, &QAction::triggered, this, [this, item] { akc(item); });
    }
    m_dsObj->goTop();
    // The first object's rules show as soon as the window opens.
    markObject(1);
}

void TAkcije::markObject(int row)
{
    QString code;
    if (row >= 1 && row <= m_dsObj->rowCount()) {
        m_dsObj->goTo(row);
        code = cursorText(*m_dsObj, QStringLiteral("sifra"));
    }
    setQueryParam(m_qryAkc, u"Objekat", Value(code));
    m_dsAkc->refresh();
    m_dsAkc->goTop();
    if (m_brwAkc)
        m_brwAkc->refreshAll();
}

void TAkcije::openEditor(bool isNew)
{
    if (m_dsObj->rowCount() == 0) {
        gui::warning(QStringLiteral("Firma nema aktivan maloprodajni objekat."));
        return;
    }
    TAkcijeEdit editor(desktop(), this);
    TType &in = *TType::from(editor.inpParam());
    in.set(u"Tip", Value(isNew ? QStringLiteral("I") : QStringLiteral("U")));
    in.set(u"Objekat", Value(cursorText(*m_dsObj, QStringLiteral("sifra"))));
    in.set(u"Maska", Value(cursorText(*m_dsObj, QStringLiteral("maska"))));
    if (!isNew)
        in.set(u"Sifra", m_dsAkc->get(Value(QStringLiteral("id"))));
    editor.create();
    centerOn(&editor, this);
    if (editor.showModal() == 1) {
        if (isNew)
            m_dsAkc->append(editor.outParam());
        else
            m_dsAkc->update(editor.outParam());
    }
    m_brwAkc->refreshAll();
}

void TAkcije::add()
{
    openEditor(true);
}

void TAkcije::upd()
{
    if (m_dsAkc->rowCount() > 0)
        openEditor(false);
}

void TAkcije::del()
{
    if (m_dsAkc->rowCount() == 0)
        return;
    const QString text = QStringLiteral("Obrisati Akciju [")
                         + QString::number(number(m_dsAkc->get(Value(QStringLiteral("id"))))) + QStringLiteral("] ")
                         + cursorText(*m_dsAkc, QStringLiteral("naziv"));
    if (gui::ask(text, QStringLiteral("Upitnik"), this)) {
        m_dsAkc->remove();
        m_brwAkc->refreshAll();
    }
}

QList<int> TAkcije::markedCodes() const
{
    QList<int> codes;
    const int sel = m_dsAkc->colPos(QStringLiteral("sel"));
    const int id = m_dsAkc->colPos(QStringLiteral("id"));
    for (int r = 1; r <= m_dsAkc->rowCount(); ++r) {
        if (m_dsAkc->cell(r, sel).logical())
            codes << number(m_dsAkc->cell(r, id));
    }
    return codes;
}

void TAkcije::brwKey(int key)
{
    const int rows = m_dsAkc->rowCount();
    const int recNo = m_dsAkc->recNo();
    const int sel = m_dsAkc->colPos(QStringLiteral("sel"));
    const auto markAll = [&](const std::function<bool(bool)> &to) {
        for (int r = 1; r <= rows; ++r)
            m_dsAkc->setCell(r, sel, Value(to(m_dsAkc->cell(r, sel).logical())));
    };
    switch (key) {
    case kCtrlA:
        markAll([](bool) { return true; });
        break;
    case kCtrlC:
        izvoz();
        break;
    case kCtrlD:
        markAll([](bool) { return false; });
        break;
    case kTab:
        markAll([](bool on) { return !on; });
        break;
    case kSpace:
        if (rows > 0)
            m_dsAkc->setCell(recNo, sel, Value(!m_dsAkc->cell(recNo, sel).logical()));
        break;
    case kPlus:
    case kMinus: {
        if (rows == 0)
            break;
        const int por = number(m_dsAkc->get(Value(QStringLiteral("por"))));
        // Rules are numbered from 1: the key never takes one below that.
        if (key == kMinus && por <= 1)
            break;
        if (shownWrite(nullptr, key == kPlus ? sql::poredakGore : sql::poredakDole,
                       {boundText(queryParam(m_qryAkc, u"Klijent")),
                        boundText(queryParam(m_qryAkc, u"Objekat")),
                        QString::number(number(m_dsAkc->get(Value(QStringLiteral("id")))))}))
            m_dsAkc->set(QStringLiteral("por"), Value(double(por + (key == kPlus ? 1 : -1))));
        break;
    }
    default:
        break;
    }
    if (rows > 0)
        m_dsAkc->goTo(recNo);
    m_brwAkc->refreshAll();
}

int TAkcije::izvoz()
{
    const QList<int> codes = markedCodes();
    if (codes.isEmpty()) {
        gui::warning(QStringLiteral("Nije označena nijedna akcija."));
        return 0;
    }
    QStringList list;
    for (int c : codes)
        list << QString::number(c);
    const QString objekat = cursorText(*m_dsObj, QStringLiteral("sifra"));
    const auto rows = shownQuery(nullptr, sql::izvoz, {m_klijent, objekat, boundArray(list)});
    if (!rows)
        return 0;
    const Result<Value> vrsta = shownValue(
        nullptr, QStringLiteral("select vrsta from magacini where klijent=$1 and sifra=$2"),
        {m_klijent, objekat});
    if (!vrsta)
        return 0;
    RowList out;
    out.header = {m_klijent, objekat, cursorText(*m_dsObj, QStringLiteral("maska")),
                  QStringLiteral("AKC"), vrsta.value().text().trimmed()};
    out.columns = {"rbroj", "sifra", "poredak", "tip", "naziv", "poruka", "tekst", "upiti", "uslov", "iznos",
                   "kombinuj", "status"};
    const TResult &r = *rows.value();
    int counter = 0;
    for (int row = 0; row < r.rows(); ++row) {
        QStringList line{QString::number(++counter)};
        for (int col = 1; col < out.columns.size(); ++col) {
            const int f = r.fieldNumber(Value(out.columns[col])) - 1;
            const QString raw = r.rawText(row, f);
            line << (r.group(f) == PgTypeGroup::Logical ? (raw == u"t" ? QStringLiteral("true") : QStringLiteral("false"))
                                                          : raw);
        }
        out.rows << line;
    }
    clipboardPut(rowListText(out));
    gui::inform(QStringLiteral("Kopirano ") + QString::number(counter) + QStringLiteral(" stavki."),
                QStringLiteral("Paznja"));
    return counter;
}

int TAkcije::akc(int item)
{
    const QList<QAction *> actions = m_mnuAkc->actions();
    if (item < 1 || item > actions.size())
        return 0;
    const QString caption = actions[item - 1]->text();
    if (!caption.contains(kCopyLead))
        return 0;
    const QString target = caption.mid(kCopyLead.size());
    const QString objekat = cursorText(*m_dsObj, QStringLiteral("sifra"));
    const QList<int> codes = markedCodes();
    m_dsAkc->goTop();
    int copied = 0;
    for (int code : codes) {
        if (shownWrite(nullptr, sql::kopija, {m_klijent, objekat, target, QString::number(code)}))
            ++copied;
    }
    if (target == objekat) {
        m_dsAkc->refresh();
        m_dsAkc->goTop();
    }
    m_brwAkc->refreshAll();
    gui::inform(QStringLiteral("Uspesno kopirano ") + QString::number(copied) +
                    QStringLiteral(" uslova !"),
                QStringLiteral("Obavestenje"));
    return copied;
}

bool TAkcije::getMember(QStringView name, Value &out) const
{
    if (name.compare(u"QryObj", Qt::CaseInsensitive) == 0) {
        out = m_qryObj;
        return true;
    }
    if (name.compare(u"QryAkc", Qt::CaseInsensitive) == 0) {
        out = m_qryAkc;
        return true;
    }
    if (name.compare(u"DsObj", Qt::CaseInsensitive) == 0) {
        out = Value(ObjectPtr(m_dsObj));
        return true;
    }
    if (name.compare(u"DsAkc", Qt::CaseInsensitive) == 0) {
        out = Value(ObjectPtr(m_dsAkc));
        return true;
    }
    return gui::TDialog::getMember(name, out);
}

bool TAkcije::setMember(QStringView name, const Value &value)
{
    return gui::TDialog::setMember(name, value);
}

bool TAkcije::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    if (name.compare(u"BrwKey", Qt::CaseInsensitive) == 0) {
        brwKey(args.empty() ? 0 : number(args[0]));
        result = Value();
        return true;
    }
    if (name.compare(u"Akc", Qt::CaseInsensitive) == 0) {
        // Called as the menu's action: (menu, item).
        result = Value(double(akc(args.size() > 1 ? number(args[1]) : args.empty() ? 0 : number(args[0]))));
        return true;
    }
    if (name.compare(u"Create", Qt::CaseInsensitive) == 0) {
        result = gui::createCall(*this, args);
        return true;
    }
    result = Value();
    return runOperation(name, {{u"OnFormLoad", [this] { onFormLoad(); }},
                               {u"Add", [this] { add(); }},
                               {u"Upd", [this] { upd(); }},
                               {u"Del", [this] { del(); }},
                               {u"Prn", [this] { prn(); }}})
           || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::akcije
