// The statement builders, called by name from the statement documents' scripts, and the
// formula expansion they use.
#include "modules/obrasci/izrada.h"
#include "db/shownquery.h"
#include "modules/obrasci/obrazac.h"

#include "gui/talert.h"
#include "platform/functionregistry.h"

using namespace zpv;
using namespace zpv::obrasci;

ZPV_FUNCTION(OBRBS)
{
    buildStatement(Vrsta::BilansStanja, args[0].text(), args[1].text());
}

ZPV_FUNCTION(OBRBU)
{
    buildStatement(Vrsta::BilansUspeha, args[0].text(), args[1].text());
}

ZPV_FUNCTION(OBRAN)
{
    buildStatement(Vrsta::Aneks, args[0].text(), args[1].text());
}

ZPV_FUNCTION(OBREXPORT) {}

// RAZVOJNIZA(list, base): the list with its derived formulas expanded, changed in place; a
// template that cannot be expanded is refused in a box and the list stays as it was.
ZPV_FUNCTION(RAZVOJNIZA)
{
    Value list = args[0];
    result = list;
    if (!list.isArray())
        return;
    // Expanded on a copy of the formulas, so a refusal leaves the list untouched.
    ValueList formulas;
    for (int i = 0; i < list.size(); ++i)
        formulas.push_back(list.at(i).at(Formula - 1));
    if (auto r = expandList(list, args[1].toInt()); !r) {
        for (int i = 0; i < list.size(); ++i)
            if (list.at(i).isArray() && list.at(i).size() >= Formula)
                (*list.at(i).arrayPtr())[Formula - 1] = formulas[size_t(i)];
        showFailure(r.error().message);
    }
}

// RECURRAZVOJ(list, place, base): the expansion of one formula; NIL when it is refused.
ZPV_FUNCTION(RECURRAZVOJ)
{
    auto r = expandFormula(args[0], args[1].toInt(), args[2].toInt());
    if (r)
        result = *r;
    else
        showFailure(r.error().message);
}

ZPV_FUNCTION(KTOSUM)
{
    result = ledgerSum(args[0].text(), args[1].text().trimmed().toUpper());
}
