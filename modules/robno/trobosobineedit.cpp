#include "modules/robno/trobosobineedit.h"

#include "modules/sifarnik/formkit.h"

#include "gui/arkon/ttype.h"
#include "gui/frames.h"
#include "gui/membername.h"
#include "gui/teditnumber.h"
#include "platform/dyncall.h"
#include "platform/dyntable.h"
#include "platform/gui/fonts.h"
#include "platform/gui/placement.h"
#include "gui/button.h"

#include <QCheckBox>
#include <QPushButton>

namespace zpv::robno {

using namespace sifarnik;

namespace {

struct NumberField
{
    const char *label;
    const char *edit;
    const char *caption;
    const char16_t *member;
    const char *tip;
};
const NumberField kNumbers[] = {{"LblMin", "EdtMin", "Minimalna", u"MinKol", "Broj nedelja"},
                                {"LblOpt", "EdtOpt", "Optimalna", u"OptKol", "Broj nedelja"},
                                {"LblMax", "EdtMax", "Maksimalna", u"MaxKol", "Broj nedelja"},
                                {"LblAlarm", "EdtAlarm", "Alarm", u"Alarm", "Broj komada"}};

struct Flag
{
    const char *name;
    const char *caption;
    const char16_t *member;
};
const Flag kFlags[] = {{"ChkUlaz", "Dozvoljen ulaz", u"Ulaz"},
                       {"ChkIzlaz", "Dozvoljen izlaz", u"Izlaz"},
                       {"ChkStatus", "Dozvoljen promet", u"Status"}};

} // namespace

TRobOsobineEdit::TRobOsobineEdit(QWidget *owner)
    : gui::TDialog(owner, QPoint(449, 262), QSize(320, 350))
    , m_inpParam(TType::newObject())
    , m_outParam(TType::newObject())
{
    setClassName(QStringLiteral("TRobOsobineEdit"));
    setFont(gui::platformFont(u"8.Arial"));
    setTitle(QStringLiteral("Ispravka osobine"));
}

void TRobOsobineEdit::create()
{
    const QSize area = size();
    auto *grpKol = gui::named(new gui::TBoxGroup(this, {4, area.height() - 144}, {area.width() - 8, 140}),
                              "GrpKol");
    grpKol->setTitle(QStringLiteral("Kolicine"));
    for (int i = 0; i < 4; ++i) {
        const int y = i < 3 ? 96 - i * 26 : 8; // the alarm set apart below the limits
        gui::named(newLabel(grpKol, QString::fromLatin1(kNumbers[i].caption), {12, y}, {80, 20},
                            {"8.MS Sans Serif", -1, -1, Qt::AlignLeft | Qt::AlignVCenter}),
                   kNumbers[i].label);
        m_edt[i] = gui::named(new gui::TEditNumber(grpKol, {100, y}, {80, 20}), kNumbers[i].edit);
        m_edt[i]->setPicture(QStringLiteral("999,999.999"));
        m_edt[i]->setToolTip(QString::fromLatin1(kNumbers[i].tip));
        m_edt[i]->setFocusPolicy(Qt::StrongFocus);
    }
    auto *grpStatus = gui::named(new gui::TBoxGroup(this, {4, area.height() - 268}, {area.width() - 8, 120}),
                                 "GrpStatus");
    grpStatus->setTitle(QStringLiteral("Statusi"));
    for (int i = 0; i < 3; ++i)
        m_chk[i] = gui::named(newCheck(grpStatus, QString::fromLatin1(kFlags[i].caption), {12, 76 - i * 30},
                                       {168, 20}),
                              kFlags[i].name);
    gui::newButton(this, QStringLiteral("Primeni"), {4, 6}, {80, 24}, {}, "BtnPrimeni",
                   [this] { primeni(1); });
    gui::newButton(this, QStringLiteral("Primeni na sve"), {88, 6}, {80, 24}, {}, "BtnPrimeniSve",
                   [this] { primeni(8); });
    gui::newButton(this, QStringLiteral("Zatvori"), {area.width() - 104, 6}, {100, 24}, {},
                   "BtnKraj", [this] { setModalResult(Value(2)); });
    onFormLoad();
}

void TRobOsobineEdit::onFormLoad()
{
    const TType &in = *TType::from(m_inpParam);
    for (int i = 0; i < 4; ++i)
        m_edt[i]->setData(Value(in.get(kNumbers[i].member).number()));
    for (int i = 0; i < 3; ++i)
        m_chk[i]->setChecked(in.get(kFlags[i].member).logical());
}

void TRobOsobineEdit::primeni(int result)
{
    TType &out = *TType::from(m_outParam);
    for (int i = 0; i < 4; ++i)
        out.set(kNumbers[i].member, Value(m_edt[i]->getData().number()));
    for (int i = 0; i < 3; ++i)
        out.set(kFlags[i].member, Value(m_chk[i]->isChecked()));
    setModalResult(Value(result));
}

namespace {

const DynTable<TRobOsobineEdit> &bindings()
{
    static const DynTable<TRobOsobineEdit> table(
        {{"InpParam", [](const TRobOsobineEdit &w) { return w.inpParam(); }, nullptr},
         {"OutParam", [](const TRobOsobineEdit &w) { return w.outParam(); }, nullptr}},
        {{"Create", gui::createCall<TRobOsobineEdit>},
         {"OnFormLoad", dynCall<&TRobOsobineEdit::onFormLoad>},
         {"Primeni", [](TRobOsobineEdit &w, std::span<const Value> a) {
              w.primeni(arg(a, 0).toInt());
              return Value();
          }}});
    return table;
}

} // namespace

bool TRobOsobineEdit::getMember(QStringView name, Value &out) const
{
    return bindings().get(*this, name, out) || gui::TDialog::getMember(name, out);
}

bool TRobOsobineEdit::setMember(QStringView name, const Value &value)
{
    return bindings().set(*this, name, value) || gui::TDialog::setMember(name, value);
}

bool TRobOsobineEdit::callMethod(QStringView name, std::span<const Value> args, Value &result)
{
    return bindings().call(*this, name, args, result) || gui::TDialog::callMethod(name, args, result);
}

} // namespace zpv::robno
