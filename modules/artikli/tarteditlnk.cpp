// The page "Veze" of the item options dialog: links to items of other catalogues.
#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/arkon/textfuncs.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/talert.h"
#include "gui/tbrwselect.h"
#include "gui/tdslistbox.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "modules/artikli/editkit.h"
#include "modules/artikli/editsql.h"
#include "modules/sifarnik/codebookcontext.h"
#include "modules/sifarnik/formkit.h"
#include "modules/artikli/tartedit.h"
#include "platform/codeblock.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "platform/sqltext.h"

#include <QLabel>
#include <QListWidget>

namespace zpv::artikli {

using namespace sifarnik;

namespace {

bool askUpitnik(QWidget *owner, const QString &title, const QString &text)
{
    return gui::alertBox(owner, title, text, {QStringLiteral("~Ne"), QStringLiteral("~Da")}) == 2;
}

// A line is "[catalogue.code] orgcode name": the target's keys stand at fixed places.
QString lineCatalogue(const QString &line)
{
    return line.mid(1, 6);
}

QString lineItem(const QString &line)
{
    return line.mid(8, 6);
}

} // namespace

void TArtEdit::createLnk(QWidget *page)
{
    const LabelLook bold{"8.MS Sans Serif Bold", -1, -1, Qt::AlignLeft | Qt::AlignVCenter};
    gui::named(newLabel(page, QStringLiteral("Šifarnik"), {4, 164}, {52, 20}, bold), "LblLnkMaska");
    m_lnk.maska = gui::named(new TDsListBox(page), "LstLnkMaska");
    m_lnk.maska->setMember(u"Query", Value(templateText(stmt::otherCatalogues)));
    gui::placeChild(m_lnk.maska, {4, 144}, {160, 20});
    gui::named(newLabel(page, QStringLiteral("Artikal"), {4, 120}, {52, 20}, bold), "LblLnkArt");
    m_lnk.art = gui::named(new gui::TEditString(page, {4, 100}, {100, 20}), "EdtLnkArt");
    m_lnk.art->setLength(20);
    m_lnk.art->valid = makeBlock([this](std::span<const Value> a) {
        return Value(pArtikal(a.empty() ? QString() : a[0].toDisplayString()));
    });
    m_lnk.art->create();
    m_lnk.search = gui::named(newIcon(page, 653, {108, 100}, [] {}), "IcoLnkArt");
    m_lnk.infArt = gui::named(newLabel(page, {}, {4, 56}, {160, 40}, {"8.MS Sans Serif", -1, -1, Qt::AlignLeft | Qt::AlignTop, true}), "InfLnkArt");
    m_lnk.del = gui::named(newIcon(page, 703, {4, 12}, [this] { lnkDel(); }, {32, 32}), "IcoLnkDel");
    m_lnk.delAll = gui::named(newIcon(page, 706, {44, 12}, [this] { lnkDelAll(); }, {32, 32}), "IcoLnkDelAll");
    m_lnk.add = gui::named(newIcon(page, 701, {132, 12}, [this] { lnkAdd(); }, {32, 32}), "IcoLnkAdd");
    m_lnk.lista = gui::named(new QListWidget(page), "LstLnk");
    m_lnk.lista->setFont(gui::platformFont(u"8.MS Sans Serif"));
    gui::placeChild(m_lnk.lista, {168, 28}, {232, 156});
    connect(m_lnk.lista, &QListWidget::itemSelectionChanged, this, [this] { lnkOdaberi(); });
    m_lnk.konv = gui::named(newLabel(page, {}, {168, 4}, {232, 20}, {"8.MS Sans Serif", -1, -1, Qt::AlignLeft | Qt::AlignVCenter}), "InfLnkKonv");
}

void TArtEdit::loadLnk()
{
    m_lnk.maska->setMember(u"Maska", Value(maska));
    m_lnk.maska->setData(Value());
    m_lnk.art->setData(Value(QString()));
    m_lnk.infArt->clear();
    m_lnkCargo = Value();
    m_lnk.lista->clear();
    auto r = shownQuery(nullptr, stmt::lnkList, itemKey());
    if (!r)
        return;
    const TResult &rows = **r;
    for (int i = 0; i < rows.rows(); ++i) {
        auto text = [&](const char *name) { return rows.fieldGet(Value(QString::fromLatin1(name)), i + 1).toDisplayString(); };
        m_lnk.lista->addItem(u'[' + text("maska") + u'.' + text("id") + QStringLiteral("] ") + text("sifra") + u' '
                             + text("naziv").trimmed());
    }
}

bool TArtEdit::pArtikal(const QString &text)
{
    const QString buffer = text.trimmed();
    if (buffer.isEmpty()) {
        m_lnkCargo = Value();
        m_lnk.infArt->clear();
        return true;
    }
    const QString catalogue = m_lnk.maska->getData().toDisplayString();
    const Result<ResultPtr> found =
        shownQuery(nullptr, stmt::lnkSearch, {catalogue, buffer, sql::likeEscaped(buffer)});
    if (!found) {
        m_lnkCargo = Value();
        m_lnk.infArt->clear();
        return false;
    }
    const ResultPtr &rows = found.value();
    const Value picked =
        PSELECT(windowValue(this), windowValue(m_lnk.art), rows ? Value(ObjectPtr(rows)) : Value());
    const bool ok = member(picked, u"Ok").logical();
    if (!ok) {
        m_lnkCargo = Value();
        m_lnk.infArt->clear();
        return false;
    }
    auto field = [&picked](QStringView name) { return member(picked, name).toDisplayString(); };
    m_lnk.art->setData(Value(field(u"Sifra")));
    m_lnkCargo = Value::list(Value(catalogue), Value(field(u"Id")));
    m_lnk.infArt->setText(QStringLiteral("ID:") + field(u"Id") + QStringLiteral(" Sifra:") + field(u"Sifra") + u'\n'
                          + field(u"Naziv").trimmed() + QStringLiteral(" / ") + field(u"Jm"));
    return true;
}

void TArtEdit::lnkAdd()
{
    if (m_lnkCargo.isNil() || m_lnkCargo.size() < 2) {
        gui::warning(QStringLiteral("Nevalidno odabran artikal"), QStringLiteral("Upozorenje"));
        return;
    }
    const QString odrMaska = m_lnkCargo.at(0).toDisplayString();
    const QString odrSifra = m_lnkCargo.at(1).toDisplayString();
    // One link per target catalogue: the deletes find a link by it, so a second one is refused.
    const Result<Value> into = shownValue(nullptr, stmt::lnkInto, {maska, m_sifra, odrMaska});
    if (!into)
        return;
    const Value &existing = into.value();
    if (!existing.isNil() && !existing.toDisplayString().trimmed().isEmpty()) {
        gui::warning(QStringLiteral("Artikal je već povezan sa artiklom ") +
                         existing.toDisplayString().trimmed() + QStringLiteral(" iz šifarnika ") +
                         odrMaska + QStringLiteral(".\nObrišite tu vezu pre nove."),
                     QStringLiteral("Upozorenje"));
        return;
    }
    QList<std::pair<QString, QStringList>> statements{
        {stmt::lnkAdd, {maska, m_sifra, odrMaska, odrSifra}}};
    if (askUpitnik(this, QStringLiteral("Pitanje"), QStringLiteral("Dodati obostranu vezu")))
        statements.append({stmt::lnkAdd, {odrMaska, odrSifra, maska, m_sifra}});
    if (writeAll(statements))
        loadLnk();
}

void TArtEdit::lnkDel()
{
    const int row = markedRow(m_lnk.lista);
    if (row < 0)
        return;
    const QString line = m_lnk.lista->item(row)->text();
    if (!askUpitnik(this, QStringLiteral("Upitnik"), QStringLiteral("Obrisati povezani artikal;") + line + u'?'))
        return;
    const bool both = askUpitnik(this, QStringLiteral("Upitnik"), QStringLiteral("Obrisati obostranu vezu?"));
    const QStringList link{maska, m_sifra, lineCatalogue(line), lineItem(line)};
    QList<std::pair<QString, QStringList>> statements{{stmt::lnkDel, link}};
    if (both)
        statements.append({stmt::lnkDelMirror, link});
    if (writeAll(statements))
        delete m_lnk.lista->takeItem(row);
}

void TArtEdit::lnkDelAll()
{
    if (!askUpitnik(this, QStringLiteral("Upitnik"), QStringLiteral("Obrisati sve povezane artikle?")))
        return;
    const bool both = askUpitnik(this, QStringLiteral("Upitnik"), QStringLiteral("Obrisati obostrane veze?"));
    const QStringList item{maska, m_sifra};
    QList<std::pair<QString, QStringList>> statements{{stmt::lnkDelAll, item}};
    if (both)
        statements.append({stmt::lnkDelAllMirror, item});
    if (writeAll(statements))
        m_lnk.lista->clear();
}

void TArtEdit::lnkOdaberi()
{
    const int row = markedRow(m_lnk.lista);
    if (row < 0)
        return;
    const QString line = m_lnk.lista->item(row)->text();
    auto r =
        shownQuery(nullptr, stmt::lnkRatio, {maska, m_sifra, lineCatalogue(line), lineItem(line)});
    if (!r || !(*r)->exist()) {
        m_lnk.konv->clear();
        return;
    }
    const TResult &v = **r;
    const double izv = v.fieldGet(Value("izvmasa")).number();
    const double odr = v.fieldGet(Value("odrmasa")).number();
    m_lnk.konv->setText(u'(' + ntrim(izv) + u'[' + v.fieldGet(Value("izvjm")).toDisplayString().trimmed() + QStringLiteral("]) / (")
                        + ntrim(odr) + u'[' + v.fieldGet(Value("odrjm")).toDisplayString().trimmed() + QStringLiteral("]) = ")
                        + ntrim(odr != 0 ? izv / odr : 0));
}

} // namespace zpv::artikli
