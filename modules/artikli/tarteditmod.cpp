// The page "Modifikatori" of the item options dialog: the item's modifiers.
#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "modules/artikli/editkit.h"
#include "modules/artikli/editsql.h"
#include "modules/sifarnik/formkit.h"
#include "modules/artikli/tartedit.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QListWidget>

namespace zpv::artikli {

using namespace sifarnik;

namespace {

// "oo. cc name": the order in two places, the code at 5 and 6, the name from 8 on.
QString modLine(int order, const QString &code, const QString &name)
{
    return QString::number(order).rightJustified(2, u' ') + QStringLiteral(". ") + code + u' ' + name;
}

QString lineCode(const QString &line)
{
    return line.mid(4, 2);
}

} // namespace

void TArtEdit::createMod(QWidget *page)
{
    const LabelLook bold{"8.MS Sans Serif Bold", -1, -1, Qt::AlignRight | Qt::AlignVCenter};
    gui::named(newLabel(page, QStringLiteral("Poredak"), {8, 160}, {48, 20}, bold), "LblModPor");
    m_mod.por = gui::named(new gui::TEditNumber(page, {56, 160}, {32, 20}), "EdtModPor");
    m_mod.por->setPicture(QStringLiteral("99"));
    m_mod.por->create();
    gui::named(newLabel(page, QStringLiteral("Naziv"), {96, 160}, {40, 20}, bold), "LblModNaziv");
    m_mod.naziv = gui::named(new gui::TEditString(page, {136, 160}, {160, 20}), "EdtModNaziv");
    m_mod.naziv->setLength(10);
    m_mod.naziv->create();
    m_mod.add = gui::named(newIcon(page, 701, {304, 160}, [this] { modAdd(); }), "IcoModAdd");
    m_mod.upd = gui::named(newIcon(page, 702, {340, 160}, [this] { modUpd(); }), "IcoModUpd");
    m_mod.lista = gui::named(new QListWidget(page), "LstMod");
    m_mod.lista->setFont(gui::platformFont(u"8.MS Sans Serif"));
    gui::placeChild(m_mod.lista, {8, 8}, {356, 144});
    connect(m_mod.lista, &QListWidget::itemSelectionChanged, this, [this] { modOdaberi(); });
    m_mod.del = gui::named(newIcon(page, 703, {372, 128}, [this] { modDel(); }), "IcoModDel");
    m_mod.delAll = gui::named(newIcon(page, 706, {372, 92}, [this] { modDelAll(); }), "IcoModDelAll");
    m_mod.ref = gui::named(newIcon(page, 655, {372, 56}, [this] { loadMod(); }), "IcoModRef");
}

void TArtEdit::loadMod()
{
    m_mod.lista->clear();
    auto r = shownQuery(nullptr, stmt::modList, itemKey());
    if (!r)
        return;
    const TResult &rows = **r;
    for (int i = 0; i < rows.rows(); ++i)
        m_mod.lista->addItem(modLine(rows.fieldGet(Value("poredak"), i + 1).toInt(),
                                     rows.fieldGet(Value("mod"), i + 1).toDisplayString(),
                                     rows.fieldGet(Value("naziv"), i + 1).toDisplayString().trimmed()));
}

void TArtEdit::modAdd()
{
    const QString name = m_mod.naziv->text().trimmed();
    if (name.isEmpty())
        return;
    auto r = shownQuery(nullptr, stmt::modNext, itemKey());
    if (!r || !(*r)->exist())
        return;
    const int highestOrder = (*r)->fieldGet(Value("poredak")).toInt();
    const int highestCode = (*r)->fieldGet(Value("mod")).toDisplayString().trimmed().toInt();
    if (highestCode >= 99) {
        gui::warning(
            QStringLiteral("Artikal već ima modifikator sa šifrom 99; nova šifra ne postoji."),
            QStringLiteral("Upozorenje"));
        return;
    }
    const QString code = QString::number(highestCode + 1).rightJustified(2, u'0');
    const int typed = m_mod.por->getData().toInt();
    // The order column shows two places: the next order stops at 99.
    const int order = typed != 0 ? typed : std::min(highestOrder + 1, 99);
    if (!write(stmt::modAdd, itemKey({code, QString::number(order), name})))
        return;
    m_mod.lista->addItem(modLine(order, code, name));
}

void TArtEdit::modUpd()
{
    const int row = markedRow(m_mod.lista);
    if (row < 0)
        return;
    const QString code = lineCode(m_mod.lista->item(row)->text());
    const int order = m_mod.por->getData().toInt();
    const Value name = m_mod.naziv->getData();
    if (!write(stmt::modUpd, itemKey({code, QString::number(order), boundText(name)})))
        return;
    m_mod.lista->item(row)->setText(modLine(order, code, name.toDisplayString()));
}

void TArtEdit::modDel()
{
    const int row = markedRow(m_mod.lista);
    if (row < 0)
        return;
    if (write(stmt::modDel, itemKey({lineCode(m_mod.lista->item(row)->text())})))
        delete m_mod.lista->takeItem(row);
}

void TArtEdit::modDelAll()
{
    if (write(stmt::modDelAll, itemKey(), false))
        m_mod.lista->clear();
}

void TArtEdit::modOdaberi()
{
    const int row = markedRow(m_mod.lista);
    if (row < 0)
        return;
    const QString line = m_mod.lista->item(row)->text();
    m_mod.por->setData(Value(line.left(2).trimmed().toInt()));
    m_mod.naziv->setData(Value(line.mid(7)));
}

} // namespace zpv::artikli
