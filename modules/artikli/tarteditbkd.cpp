// The page "BarKod" of the item options dialog: the barcodes of each packaging level and the
// item's default barcode.
#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/teditstring.h"
#include "gui/ticon.h"
#include "modules/artikli/editkit.h"
#include "modules/artikli/editsql.h"
#include "modules/artikli/itemwindow.h"
#include "modules/sifarnik/formkit.h"
#include "modules/artikli/tartedit.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QComboBox>
#include <QListWidget>

namespace zpv::artikli {

using namespace sifarnik;

namespace {

constexpr int kWidth = 13;

bool isDefaultRow(const QString &row)
{
    return row.endsWith(u'*');
}

} // namespace

void TArtEdit::createBkd(QWidget *page)
{
    const LabelLook look{"8.MS Sans Serif", -1, 10, Qt::AlignLeft | Qt::AlignVCenter};
    gui::named(newLabel(page, QStringLiteral("Pakovanje"), {8, 160}, {56, 20}, look), "LblBkdPak");
    m_bkd.pak = gui::named(new QComboBox(page), "LstBkdPak");
    m_bkd.pak->setFont(gui::platformFont(u"8.Courier New CE"));
    gui::placeChild(m_bkd.pak, {68, 160}, {128, 20});
    connect(m_bkd.pak, &QComboBox::activated, this, [this] { bkdPakSelect(); });
    gui::named(newLabel(page, QStringLiteral("Barkod"), {8, 100}, {56, 20}, look), "LblBkdBarkod");
    m_bkd.barkod = gui::named(new gui::TEditString(page, {68, 100}, {92, 20}), "EdtBkdBarkod");
    m_bkd.barkod->setLength(kWidth);
    m_bkd.barkod->setPicture(QStringLiteral("@N"));
    m_bkd.barkod->create();
    m_bkd.add = gui::named(newIcon(page, 701, {168, 100}, [this] { bkdAdd(); }), "IcoBkdAdd");
    m_bkd.del = gui::named(newIcon(page, 703, {168, 64}, [this] { bkdDel(); }), "IcoBkdDel");
    m_bkd.lista = gui::named(new QListWidget(page), "LstBkdLista");
    m_bkd.lista->setFont(gui::platformFont(u"8.Courier New CE"));
    gui::placeChild(m_bkd.lista, {204, 8}, {160, 172});
    m_bkd.def = gui::named(newIcon(page, 670, {368, 156}, [this] { bkdDef(); }), "IcoBkdDef");
}

QString TArtEdit::levelCode() const
{
    return m_bkd.pak->currentText().left(2);
}

void TArtEdit::fillBkd(const QString &level)
{
    m_bkd.lista->clear();
    auto r = shownQuery(nullptr, stmt::bkdList, itemKey({level}));
    if (!r)
        return;
    const QString current = fitted(inp(u"Barkod").toDisplayString(), kWidth);
    for (int i = 0; i < (*r)->rows(); ++i) {
        const QString code = fitted((*r)->fieldGet(Value("barkod"), i + 1).toDisplayString(), kWidth);
        m_bkd.lista->addItem(code + (code == current ? QStringLiteral(" *") : QString()));
    }
}

void TArtEdit::loadBkd()
{
    m_bkd.pak->clear();
    m_bkd.lista->clear();
    m_bkd.pak->addItems({QStringLiteral("JP - Jedinacno"), QStringLiteral("KP - Komercijalno"),
                         QStringLiteral("TP - Transportno"), QStringLiteral("ZP - Zavrsno")});
    m_bkd.pak->setCurrentIndex(0);
    fillBkd(QStringLiteral("JP"));
}

void TArtEdit::bkdPakSelect()
{
    fillBkd(levelCode());
}

void TArtEdit::bkdAdd()
{
    const QString text = m_bkd.barkod->text().trimmed();
    if (text.isEmpty())
        return;
    if (!barcodeAccepted(text)) {
        gui::warning(barcodeRefusal(text), QStringLiteral("Upozorenje"));
        return;
    }
    if (!write(stmt::bkdAdd, itemKey({text, levelCode()})))
        return;
    m_bkd.lista->addItem(fitted(text, kWidth));
    m_bkd.barkod->setData(Value(QString()));
}

void TArtEdit::bkdDel()
{
    const int row = markedRow(m_bkd.lista);
    if (row < 0)
        return;
    const QString line = m_bkd.lista->item(row)->text();
    if (!askYes(this, QStringLiteral("Obrisati barkod '") + line.left(kWidth).trimmed() + QStringLiteral("' ?")))
        return;
    if (!writeAll(QList<std::pair<QString, QStringList>>{
            {stmt::bkdDel, {maska, line.left(kWidth)}},
            {stmt::bkdDelDefault, itemKey({line.right(1)})}}))
        return;
    if (isDefaultRow(line))
        setInp(u"Barkod", Value(QString()));
    delete m_bkd.lista->takeItem(row);
}

void TArtEdit::bkdDef()
{
    if (levelCode() != QStringLiteral("JP"))
        return;
    const int row = markedRow(m_bkd.lista);
    if (row < 0 || isDefaultRow(m_bkd.lista->item(row)->text()))
        return;
    const QString code = m_bkd.lista->item(row)->text().left(kWidth);
    if (!write(stmt::bkdDef, itemKey({code})))
        return;
    setInp(u"Barkod", Value(code));
    for (int i = 0; i < m_bkd.lista->count(); ++i) {
        QListWidgetItem *item = m_bkd.lista->item(i);
        item->setText(item->text().left(kWidth) + (i == row ? QStringLiteral(" *") : QString()));
    }
    m_updated = true;
}

} // namespace zpv::artikli
