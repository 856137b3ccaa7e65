#include "modules/blagajna/tblagkomnaplata.h"

#include "gui/button.h"
#include "gui/message.h"
#include "modules/sifarnik/formkit.h"

#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/teditnumber.h"
#include "gui/widgetpart.h"
#include "platform/gui/colors.h"
#include "platform/gui/fonts.h"
#include "platform/gui/keys.h"
#include "platform/gui/placement.h"
#include "platform/codeblock.h"
#include "platform/dyncall.h"
#include "platform/moneyround.h"
#include "platform/picture.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zpv::blagajna {

using namespace sifarnik;

namespace {

constexpr int kWhite = -2;
constexpr int kBlue = 1;
constexpr int kRed = 2;
constexpr int kPink = 3;
constexpr int kCyan = 5;

const QString kPicture = QStringLiteral("99,999,999.99");

// Pressed after the key's own handling is over, as a posted press.
void postPress(QPushButton *b)
{
    b->setFocus();
    QMetaObject::invokeMethod(b, &QPushButton::click, Qt::QueuedConnection);
}

} // namespace

TBlagKomNaplata::TBlagKomNaplata(QWidget *parent, QWidget *owner, QPoint pos, QSize size)
    : gui::TDialog(owner ? owner : parent, pos, size)
    , m_inpParam(TType::newObject())
    , m_outParam(TType::newObject())
{
    setClassName(QStringLiteral("TBlagKomNaplata"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QStringLiteral("Priznanica"));
}

// The fields lose their focus while the dialog goes: their blocks must not reach it then.
TBlagKomNaplata::~TBlagKomNaplata()
{
    for (gui::TEditNumber *f : {m_edtIznos, m_edtGot, m_edtCek, m_edtKar}) {
        if (f) {
            f->valid = Value();
            f->keyBoard = Value();
        }
    }
}

gui::TEditNumber *TBlagKomNaplata::numberField(const char *name, QPoint at)
{
    auto *f = gui::named(new gui::TEditNumber(this, at, {100, 24}), name);
    f->setFont(gui::platformFont(u"10.MS Sans Serif Bold"));
    f->valid = makeBlock([this](std::span<const Value>) { return Value(provera()); });
    f->keyBoard = block([this](std::span<const Value> a) {
        if (keyOf(a) == gui::key::End)
            naplata();
    });
    return f;
}

void TBlagKomNaplata::create()
{
    const LabelLook label{"8.MS Sans Serif Bold", -1, -1, Qt::AlignRight | Qt::AlignVCenter};
    const LabelLook shown{"10.MS Sans Serif Bold", -1, -1, Qt::AlignRight | Qt::AlignVCenter};
    m_infKomitent = gui::named(newLabel(this, QString(), {4, 168}, {400, 20},
                                        {"12.MS Sans Serif Bold", -1, kBlue, Qt::AlignCenter}),
                               "InfKomitent");
    m_infDug = gui::named(newLabel(this, QString(), {4, 144}, {400, 20},
                                   {"10.MS Sans Serif Bold", -1, kRed, Qt::AlignCenter}),
                          "InfDug");
    gui::named(new gui::TBoxRaised(this, {4, 136}, {400, 4}), "StatLine1");
    m_lblIznos = gui::named(newLabel(this, QStringLiteral("Plaća se (F2):"), {4, 108}, {80, 24}, label), "LblIznos");
    m_edtIznos = numberField("EdtIznos", {88, 108});
    m_edtIznos->setPicture(kPicture);
    gui::named(newLabel(this, QStringLiteral("Uplaćeno:"), {4, 76}, {80, 24}, label), "LblUplata");
    m_infUplata = gui::named(newLabel(this, QStringLiteral("0.00"), {88, 76}, {100, 24}, shown), "InfUplata");
    gui::named(newLabel(this, QStringLiteral("Povraćaj:"), {4, 44}, {80, 24}, label), "LblPovracaj");
    m_infPovracaj = gui::named(newLabel(this, QStringLiteral("0.00"), {88, 44}, {100, 24}, shown), "InfPovracaj");
    showFlags();
    gui::named(newLabel(this, QStringLiteral("Gotovina (F5):"), {200, 108}, {100, 24}, label), "LblGot");
    m_edtGot = numberField("EdtGot", {304, 108});
    gui::named(newLabel(this, QStringLiteral("Ček (F6):"), {200, 76}, {100, 24}, label), "LblCek");
    m_edtCek = numberField("EdtCek", {304, 76});
    gui::named(newLabel(this, QStringLiteral("Kartica (F7):"), {200, 44}, {100, 24}, label), "LblKar");
    m_edtKar = numberField("EdtKar", {304, 44});
    gui::named(new gui::TBoxRaised(this, {4, 32}, {400, 4}), "StatLine2");
    m_chkStampa = gui::named(newCheck(this, QStringLiteral("Štampa priznanice"), {8, 8}, {120, 20}, true),
                             "ChkStampa");
    m_btnOk = gui::named(gui::newButton(this, QStringLiteral("END - Ok"), {152, 4}), "BtnOk");
    connect(m_btnOk, &QPushButton::clicked, this, [this] { naplata(); });
    m_btnCancel = gui::named(gui::newButton(this, QStringLiteral("ESC - Odustani"), {304, 4},
                                            {100, 24}, u"8.MS Sans Serif"),
                             "BtnCancel");
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { setModalResult(Value(2)); });
    for (QPushButton *b : {m_btnOk, m_btnCancel})
        b->setAutoDefault(true); // Enter on a button presses it
    for (QWidget *f : {static_cast<QWidget *>(m_edtIznos), static_cast<QWidget *>(m_edtGot),
                       static_cast<QWidget *>(m_edtCek), static_cast<QWidget *>(m_edtKar),
                       static_cast<QWidget *>(m_chkStampa), static_cast<QWidget *>(m_btnOk),
                       static_cast<QWidget *>(m_btnCancel)})
        f->setFocusPolicy(Qt::StrongFocus);
    for (gui::TEditNumber *f : {m_edtIznos, m_edtGot, m_edtCek, m_edtKar})
        f->create();
    setTabOrder(m_edtIznos, m_edtGot);
    setTabOrder(m_edtGot, m_edtCek);
    setTabOrder(m_edtCek, m_edtKar);
    setTabOrder(m_edtKar, m_chkStampa);
    setTabOrder(m_chkStampa, m_btnOk);
    setTabOrder(m_btnOk, m_btnCancel);
    onFormLoad();
}

void TBlagKomNaplata::onFormLoad()
{
    const TType &in = *TType::from(m_inpParam);
    m_infKomitent->setText(in.get(u"Komitent").text());
    m_infDug->setText(in.get(u"Dug").text());
    const Value dug(roundMoney(in.get(u"Iznos").number()));
    m_edtIznos->setData(dug);
    m_edtGot->setData(dug);
    m_edtCek->setData(Value(0.0));
    m_edtKar->setData(Value(0.0));
    provera();
}

bool TBlagKomNaplata::provera()
{
    const double iznos = roundMoney(m_edtIznos->getData().number());
    const double got = roundMoney(m_edtGot->getData().number());
    const double cek = roundMoney(m_edtCek->getData().number());
    const double kar = roundMoney(m_edtKar->getData().number());
    const double uplata = roundMoney(got + cek + kar);
    const double dug = roundMoney(TType::from(m_inpParam)->get(u"Iznos").number());
    m_iznosOk = iznos > 0 && iznos <= dug;
    gui::setBackground(m_lblIznos, m_iznosOk ? kWhite : kPink);
    m_infUplata->setText(transformValue(Value(uplata), kPicture).trimmed());
    // Change is given back in cash only: no part may be negative, and cheque and card together
    // may not exceed the amount.
    const bool dijelovi = got >= 0 && cek >= 0 && kar >= 0 && roundMoney(cek + kar) <= iznos;
    m_uplataOk = dijelovi && uplata >= iznos;
    gui::setBackground(m_infPovracaj, !m_uplataOk ? kPink : uplata > iznos ? kCyan : kWhite);
    m_infPovracaj->setText(transformValue(Value(roundMoney(uplata - iznos)), kPicture).trimmed());
    showFlags();
    return true;
}

// Scripts read the two flags where the dialog has always kept them: the Cargo of LblIznos
// (amount valid) and of InfPovracaj (payment sufficient).
void TBlagKomNaplata::showFlags()
{
    zpv::setMember(gui::partValue(m_lblIznos, "XbpStatic"), u"Cargo", Value(m_iznosOk));
    zpv::setMember(gui::partValue(m_infPovracaj, "XbpStatic"), u"Cargo", Value(m_uplataOk));
}

void TBlagKomNaplata::naplata()
{
    provera();
    if (m_iznosOk && m_uplataOk) {
        TType &out = *TType::from(m_outParam);
        out.set(u"Got", Value(roundMoney(m_edtGot->getData().number())));
        out.set(u"Cek", Value(roundMoney(m_edtCek->getData().number())));
        out.set(u"Kar", Value(roundMoney(m_edtKar->getData().number())));
        out.set(u"Izn", Value(roundMoney(m_edtIznos->getData().number())));
        out.set(u"Prn", Value(m_chkStampa->isChecked()));
        setModalResult(Value(1));
        return;
    }
    gui::warning(m_iznosOk ? QStringLiteral("Nevalidan iznos placanja")
                           : QStringLiteral("Nevalidan iznos za uplatu"),
                 QStringLiteral("Upozorenje"));
}

void TBlagKomNaplata::keyBoard(int key)
{
    switch (key) {
    case gui::key::Esc:
        postPress(m_btnCancel);
        break;
    case gui::key::End:
        postPress(m_btnOk);
        break;
    case gui::key::fn(2):
        m_edtIznos->setFocus();
        break;
    case gui::key::fn(5):
        m_edtGot->setFocus();
        break;
    case gui::key::fn(6):
        m_edtCek->setFocus();
        break;
    case gui::key::fn(7):
        m_edtKar->setFocus();
        break;
    default:
        break;
    }
}

void TBlagKomNaplata::keyPressEvent(QKeyEvent *event)
{
    keyBoard(gui::platformKeyCode(event));
    gui::TDialog::keyPressEvent(event);
}

const DynTable<TBlagKomNaplata> &TBlagKomNaplata::names()
{
    static const DynTable<TBlagKomNaplata> table(
        {{"InpParam", [](const TBlagKomNaplata &w) { return w.m_inpParam; }, nullptr},
         {"OutParam", [](const TBlagKomNaplata &w) { return w.m_outParam; }, nullptr}},
        {{"Create", gui::createCall<TBlagKomNaplata>},
         {"OnFormLoad", dynCall<&TBlagKomNaplata::onFormLoad>},
         {"KeyBoard", dynCall<&TBlagKomNaplata::keyBoard>},
         {"Provera", dynCall<&TBlagKomNaplata::provera>},
         {"Naplata", dynCall<&TBlagKomNaplata::naplata>}});
    return table;
}

bool TBlagKomNaplata::getMember(QStringView name, Value &out) const
{
    return names().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TBlagKomNaplata::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return names().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::blagajna
