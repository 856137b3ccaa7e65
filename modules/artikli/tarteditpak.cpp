// The page "Pakovanje" of the item options dialog: four packaging levels in one grid.
#include "db/pgquery.h"
#include "db/shownquery.h"
#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/membername.h"
#include "gui/message.h"
#include "gui/teditnumber.h"
#include "modules/artikli/editkit.h"
#include "modules/artikli/editsql.h"
#include "modules/sifarnik/formkit.h"
#include "modules/artikli/tartedit.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace zpv::artikli {

using namespace sifarnik;

namespace {

struct Level
{
    const char *code;
    const char *caption;
    int y;
};
constexpr Level kLevels[] = {{"JP", "Jed.Pak", 136}, {"KP", "Kom.Pak", 112}, {"TP", "Trs.Pak", 88}, {"ZP", "Zav.Pak", 64}};

gui::TEditNumber *number(QWidget *page, QPoint at, QSize size, const char *picture)
{
    auto *field = new gui::TEditNumber(page, at, size);
    field->setPicture(QString::fromLatin1(picture));
    field->create();
    return field;
}

Value orZero(const Value &v)
{
    return v.isNil() ? Value(0) : v;
}

double numberOf(gui::TEditNumber *field)
{
    return field ? field->getData().number() : 0;
}

} // namespace

void TArtEdit::createPak(QWidget *page)
{
    const LabelLook head{"8.MS Sans Serif", 15, 10, Qt::AlignRight | Qt::AlignVCenter};
    LabelLook centred = head;
    centred.align = Qt::AlignCenter;
    gui::named(newLabel(page, QStringLiteral("Jed.Mere"), {64, 160}, {64, 20}, centred), "LblPakJm");
    gui::named(newLabel(page, QStringLiteral("Br. Jm"), {132, 160}, {40, 20}, head), "LblPakKom");
    gui::named(newLabel(page, QStringLiteral("Neto "), {178, 160}, {50, 20}, head), "LblPakNeto");
    gui::named(newLabel(page, QStringLiteral("Bruto "), {232, 160}, {50, 20}, head), "LblPakBruto");
    gui::named(newLabel(page, QStringLiteral("X dim"), {292, 160}, {32, 20}, head), "LblPakX");
    gui::named(newLabel(page, QStringLiteral("Y dim"), {328, 160}, {32, 20}, head), "LblPakY");
    gui::named(newLabel(page, QStringLiteral("Z dim"), {364, 160}, {32, 20}, head), "LblPakZ");
    for (int i = 0; i < 4; ++i) {
        const Level &level = kLevels[i];
        PakRow &row = m_pak[size_t(i)];
        // The members of a row: ChkPakJp, LstPakJmJp, EdtPakKomKp, EdtPakNetoJp, EdtPakBrutoJp, ...
        const QString lv = QString::fromLatin1(level.code).left(1) + QString::fromLatin1(level.code).mid(1).toLower();
        row.chk = gui::named(newCheck(page, QString::fromLatin1(level.caption), {4, level.y}, {56, 20}, i == 0), u"ChkPak" + lv);
        row.chk->setAutoFillBackground(true);
        row.jm = gui::named(new QComboBox(page), u"LstPakJm" + lv);
        row.jm->setFont(gui::platformFont(u"8.Courier New CE"));
        gui::placeChild(row.jm, {64, level.y}, {64, 20});
        if (i > 0)
            row.kom = gui::named(number(page, {132, level.y}, {50, 20}, "999.9999"), u"EdtPakKom" + lv);
        else
            row.neto = gui::named(number(page, {178, level.y}, {50, 20}, "9999.999"), u"EdtPakNeto" + lv);
        row.bruto = gui::named(number(page, {232, level.y}, {50, 20}, "9999.999"), u"EdtPakBruto" + lv);
        row.x = gui::named(number(page, {292, level.y}, {32, 20}, "9999"), u"EdtPakX" + lv);
        row.y = gui::named(number(page, {328, level.y}, {32, 20}, "9999"), u"EdtPakY" + lv);
        row.z = gui::named(number(page, {364, level.y}, {32, 20}, "9999"), u"EdtPakZ" + lv);
    }
    gui::named(newLabel(page,
             QStringLiteral("Napomena: Polje 'Br.Kom' sadrzi broj kolicinskih jedinica manjeg pakovanja. Neto i Bruto "
                            "masa se popunjavaju u Kg, a X,Y i Z dimenzije u milimetrima."),
             {8, 8}, {264, 48}, {"8.MS Sans Serif", -1, 2, Qt::AlignLeft | Qt::AlignTop, true}),
               "LblPakHlp");
    m_pakOk = gui::newButton(page, QStringLiteral("Primeni"), {292, 20}, {100, 24}, {}, "BtnPakOk",
                             [this] { pakApply(); });
}

void TArtEdit::loadPak()
{
    for (PakRow &row : m_pak)
        row.jm->clear();
    auto units = shownQuery(nullptr, QStringLiteral("select * from artikli_jm order by sifra;"));
    auto levels = shownQuery(nullptr, stmt::pakLevels.join(u' '), itemKey());
    if (!units || !levels || !(*levels)->exist())
        return;
    const TResult &u = **units;
    const TResult &l = **levels;
    auto field = [&l](const QString &name) { return l.fieldGet(Value(name)); };
    for (int i = 0; i < 4; ++i) {
        PakRow &row = m_pak[size_t(i)];
        const QString prefix = QString::fromLatin1(kLevels[i].code).toLower() + u'_';
        const QString stored = field(prefix + QStringLiteral("jm")).toDisplayString();
        int selected = -1;
        for (int n = 0; n < u.rows(); ++n) {
            const QString code = u.fieldGet(Value("sifra"), n + 1).toDisplayString();
            const QString name = u.fieldGet(Value("naziv"), n + 1).toDisplayString().trimmed();
            const bool match = !field(prefix + QStringLiteral("jm")).isNil() && code == stored;
            if (match)
                selected = n;
            row.jm->addItem(code + (match ? QStringLiteral(" * ") : QStringLiteral("   ")) + name);
        }
        row.jm->setCurrentIndex(selected);
        if (i == 0) {
            row.neto->setData(orZero(field(QStringLiteral("jp_neto"))));
        } else {
            row.chk->setChecked(field(prefix.left(2)).logical());
            row.kom->setData(orZero(field(prefix + QStringLiteral("kom"))));
        }
        row.bruto->setData(orZero(field(prefix + QStringLiteral("bruto"))));
        row.x->setData(orZero(field(prefix + u'x')));
        row.y->setData(orZero(field(prefix + u'y')));
        row.z->setData(orZero(field(prefix + u'z')));
    }
}

void TArtEdit::pakApply()
{
    QList<std::pair<QString, QStringList>> statements;
    for (int i = 0; i < 4; ++i) {
        const PakRow &row = m_pak[size_t(i)];
        const double x = numberOf(row.x), y = numberOf(row.y), z = numberOf(row.z);
        const auto number = [](double d) { return boundText(Value(d)); };
        const QString jm = row.jm->currentText().left(3);
        const QStringList dimensions{number(x), number(y), number(z), number(x * y * z)};
        if (i == 0) {
            const QStringList unit =
                itemKey(QStringList{jm, number(numberOf(row.bruto)), number(numberOf(row.neto))} +
                        dimensions);
            statements.append({stmt::pakItem, unit});
            statements.append({stmt::pakUnit, unit});
            continue;
        }
        const QString level = QString::fromLatin1(kLevels[i].code);
        statements.append({stmt::pakRemove, itemKey({level})});
        if (row.chk->isChecked())
            statements.append(
                {stmt::pakInsert, itemKey(QStringList{level, jm, number(numberOf(row.kom)),
                                                      number(numberOf(row.bruto))} +
                                          dimensions)});
    }
    if (!writeAll(statements)) {
        gui::warning(QStringLiteral("Akcija nije uspela !"), QString());
        return;
    }
    gui::inform(QStringLiteral("Pakovanja artikla uspesno upisana."), QString());
    m_updated = true;
}

} // namespace zpv::artikli
