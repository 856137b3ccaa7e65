#include "modules/artikli/tarteditnew.h"

#include "db/tpostgre.h"
#include "db/tresult.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"
#include "modules/artikli/formkit.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace zpv::artikli {

namespace {

void label(QWidget *parent, const QString &text, int y)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    gui::placeChild(l, {8, y}, {110, 20});
}

TDsListBox *codeList(QWidget *parent, const QString &statement, int y)
{
    auto *list = new TDsListBox(parent);
    list->setMember(u"Query", Value(statement));
    gui::placeChild(list, {124, y}, {220, 20});
    return list;
}

} // namespace

TArtEditNew::TArtEditNew(QWidget *owner)
    : gui::TDialog(owner, QPoint(300, 200), QSize(380, 330))
{
    setClassName(QStringLiteral("TArtEditNew"));
    setFont(gui::platformFont(u"8.Arial"));
}

void TArtEditNew::create()
{
    setTitle(QStringLiteral("Unos"));
    label(this, QStringLiteral("Org. šifra"), 264);
    m_org = new gui::TEditString(this, {124, 264}, {70, 20});
    m_org->setLength(6);
    m_org->setPicture(QStringLiteral("@N"));
    label(this, QStringLiteral("Naziv"), 236);
    m_naziv = new gui::TEditString(this, {124, 236}, {220, 20});
    m_naziv->setLength(artLength());
    label(this, QStringLiteral("Barkod"), 208);
    m_barkod = new gui::TEditString(this, {124, 208}, {110, 20});
    m_barkod->setLength(13);
    m_barkod->setPicture(QStringLiteral("@N"));
    label(this, QStringLiteral("Jed. mere"), 180);
    m_jm = codeList(this, QStringLiteral("select sifra||' '||naziv as naziv, sifra from artikli_jm order by sifra;"), 180);
    label(this, QStringLiteral("Tip"), 152);
    m_tip = codeList(this, QStringLiteral("select sifra||' '||naziv as naziv, sifra from artikli_tip order by sifra;"), 152);
    label(this, QStringLiteral("Tarifa"), 124);
    m_tarifa = codeList(this, QStringLiteral("select sifra||' '||stopa||'% '||naziv as naziv, sifra from tarife order by sifra;"), 124);
    label(this, QStringLiteral("Neto masa"), 96);
    m_masa = new gui::TEditNumber(this, {124, 96}, {90, 20});
    m_masa->setPicture(QStringLiteral("9999.999"));
    label(this, QStringLiteral("Aktivan"), 68);
    m_status = new QCheckBox(this);
    m_status->setChecked(true);
    gui::placeChild(m_status, {124, 68}, {20, 20});
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    gui::placeChild(m_ok, {124, 12}, {100, 26});
    m_cancel = new QPushButton(QStringLiteral("Odustani"), this);
    gui::placeChild(m_cancel, {236, 12}, {100, 26});
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (save())
            setModalResult(Value(1));
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] { setModalResult(Value(2)); });
    for (gui::TEditString *e : {m_org, m_naziv, m_barkod})
        e->create();
    m_masa->create();
    m_jm->setData(Value("Kom"));
    m_tip->setData(Value("R"));
    m_tarifa->setData(Value(1));
    if (!adding())
        load();
}

bool TArtEditNew::getMember(QStringView name, Value &out) const
{
    if (sameName(name, u"Maska"))
        out = Value(inpMaska);
    else if (sameName(name, u"Mode"))
        out = Value(inpMode);
    else if (sameName(name, u"Sifra"))
        out = Value(inpSifra);
    else
        return gui::TDialog::getMember(name, out);
    return true;
}

bool TArtEditNew::setMember(QStringView name, const Value &value)
{
    if (sameName(name, u"Maska"))
        inpMaska = value.toDisplayString();
    else if (sameName(name, u"Mode"))
        inpMode = value.toDisplayString();
    else if (sameName(name, u"Sifra"))
        inpSifra = value.toDisplayString();
    else
        return gui::TDialog::setMember(name, value);
    return true;
}

bool TArtEditNew::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    result = Value();
    return answerCreate(name, this, [this] { create(); }, result)
        || gui::TDialog::callMethod(name, args, result);
}

void TArtEditNew::load()
{
    auto r = defaultConnection()->query(
        QStringLiteral("select orgsifra, naziv, barkod, jm, tip, tarifa, tez_neto, status from artikli "
                       "where maska=$1 and sifra=$2;"),
        {inpMaska, inpSifra});
    if (!r || !(*r)->exist())
        return;
    const TResult &row = **r;
    m_org->setData(row.fieldGet(Value("orgsifra")));
    m_naziv->setData(row.fieldGet(Value("naziv")));
    m_barkod->setData(row.fieldGet(Value("barkod")));
    m_jm->setData(Value(row.fieldGet(Value("jm")).toDisplayString()), false);
    m_tip->setData(Value(row.fieldGet(Value("tip")).toDisplayString()), false);
    m_tarifa->setData(row.fieldGet(Value("tarifa")), false);
    m_masa->setData(row.fieldGet(Value("tez_neto")));
    m_status->setChecked(row.fieldGet(Value("status")).logical());
    setTitle(row.fieldGet(Value("orgsifra")).toDisplayString().trimmed() + u' '
             + row.fieldGet(Value("naziv")).toDisplayString().trimmed() + QStringLiteral(" : Ispravka"));
}

bool TArtEditNew::save()
{
    const QStringList values = {
        inpMaska,
        m_org->text().trimmed(),
        m_naziv->text().trimmed(),
        m_barkod->text().trimmed(),
        m_jm->getData().toDisplayString().trimmed(),
        m_tarifa->getData().toDisplayString().trimmed(),
        m_tip->getData().toDisplayString().trimmed(),
        QString::number(m_masa->getData().number(), 'f', 3),
        m_status->isChecked() ? QStringLiteral("true") : QStringLiteral("false"),
        inpSifra};
    const QString statement = adding()
        ? QStringLiteral("insert into artikli (maska, orgsifra, naziv, barkod, jm, tarifa, tip, tez_neto, status) "
                         "values ($1, $2, $3, $4, $5, nullif($6,'')::int, $7, $8::numeric, $9::bool) returning sifra;")
        : QStringLiteral("update artikli set orgsifra=$2, naziv=$3, barkod=$4, jm=$5, tarifa=nullif($6,'')::int, "
                         "tip=$7, tez_neto=$8::numeric, status=$9::bool where maska=$1 and sifra=$10 "
                         "returning sifra;");
    QStringList params = values;
    if (adding())
        params.removeLast();
    auto r = defaultConnection()->query(statement, params);
    if (!r) {
        message((adding() ? QStringLiteral("Neuspesan upis artikla") : QStringLiteral("Neuspesna ispravka artikla"))
                    + u'\n' + r.error().detail,
                QStringLiteral("Upozorenje"));
        return false;
    }
    if (!(*r)->exist()) {
        message(QStringLiteral("Neuspesna ispravka artikla\nZapis više ne postoji."), QStringLiteral("Upozorenje"));
        return false;
    }
    if (adding())
        inpSifra = (*r)->fieldGet(Value("sifra")).toDisplayString();
    return true;
}

} // namespace zpv::artikli
