#pragma once

// What the goods windows read of their item filter panel, control by control.

#include "modules/robno/nabavkarules.h"
#include "modules/robno/trobfilter.h"

#include "gui/arkon/tquery.h"
#include "gui/membername.h"
#include "gui/tarlistbox.h"
#include "gui/tdslistbox.h"
#include "gui/teditnumber.h"
#include "gui/teditstring.h"

#include <QCheckBox>

namespace zpv::robno::panel {

template<typename C>
C *control(const TRobFilter *f, const char *name)
{
    return qobject_cast<C *>(gui::memberChild(f, QString::fromLatin1(name)));
}

inline bool ticked(const TRobFilter *f, const char *name)
{
    auto *c = control<QCheckBox>(f, name);
    return c && c->isChecked();
}

inline QString text(const TRobFilter *f, const char *name)
{
    auto *e = control<gui::TEditString>(f, name);
    return e ? e->getData().text().trimmed() : QString();
}

inline Value listValue(const TRobFilter *f, const char *name)
{
    auto *l = control<gui::TArListBox>(f, name);
    return l ? l->getData() : Value();
}

inline QString listText(const TRobFilter *f, const char *name)
{
    const Value v = listValue(f, name);
    return v.isNil() ? QString() : v.toDisplayString().trimmed();
}

inline double number(const TRobFilter *f, const char *name)
{
    auto *e = control<gui::TEditNumber>(f, name);
    return e ? e->getData().number() : 0;
}

inline int state(const TRobFilter *f, const char *name)
{
    auto *b = control<TriStateBox>(f, name);
    return b ? b->state() : 2;
}

// The parameters both searches share: the code list, then each text and list condition that
// is ticked and not empty (else false and an empty text), then type and tariff as they stand.
inline void setItemParams(TQuery &q, const TRobFilter *f)
{
    CodeList codes;
    if (ticked(f, "ChkSifra"))
        codes = codeList(text(f, "EdtSifra"));
    q.setParam(u"ChkSifra", Value(codes.sifra));
    q.setParam(u"SifLista", Value(codes.sifra ? codes.list : QStringLiteral("'x'")));
    q.setParam(u"ChkOrg", Value(codes.org));
    q.setParam(u"OrgLista", Value(codes.org ? codes.list : QStringLiteral("'x'")));
    const auto textParam = [&](const char16_t *chk, const char16_t *par, const char *box, const QString &v) {
        const bool on = ticked(f, box) && !v.isEmpty();
        q.setParam(chk, Value(on));
        q.setParam(par, Value(on ? v : QString()));
    };
    textParam(u"ChkNaziv", u"Naziv", "ChkNaziv", text(f, "EdtNaziv"));
    textParam(u"ChkBarkod", u"Barkod", "ChkBarkod", text(f, "EdtBarkod"));
    textParam(u"ChkGrupa", u"Grupa", "ChkGrupa", listText(f, "LstGrupa"));
    textParam(u"ChkProizv", u"Proizv", "ChkProizv", listText(f, "LstProizv"));
    q.setParam(u"ChkTip", Value(ticked(f, "ChkTip")));
    q.setParam(u"Tip", Value(listText(f, "LstTip")));
    q.setParam(u"ChkTarifa", Value(ticked(f, "ChkTarifa")));
    const Value tarifa = listValue(f, "LstTarifa");
    q.setParam(u"Tarifa", tarifa.isNil() ? Value(0) : tarifa);
    for (const char *box : {"SttUlaz", "SttIzlaz", "SttObj", "SttGen"})
        q.setParam(QString::fromLatin1(box), Value(state(f, box)));
}

} // namespace zpv::robno::panel
