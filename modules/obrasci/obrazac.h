#pragma once

#include "modules/obrasci/obrasci_export.h"

#include "platform/result.h"
#include "platform/value.h"

namespace zpv::obrasci {

// The three statements: which template row they read, their position lists and base numbers.
enum class Vrsta { BilansStanja, BilansUspeha, Aneks };

// Position record elements, 1-based as the evaluation text addresses them.
enum Element {
    Kind = 1,
    Key = 2,
    Formula = 3, // condition of an account position, formula of a derived one
    Previous = 4,
    Current = 5,
};

// The position lists of one build: a balance sheet has assets (base 0) and liabilities (base
// 100); the income statement (base 200) and the annex (base 600) have one list.
struct Obrazac
{
    Value first = Value::array();
    Value second = Value::array(); // balance sheet liabilities only
};

// The settings row of the statement's template ("bs", "bu", "aneks").
OBRASCI_EXPORT QString templateCode(Vrsta v);

// Reads the section OBRAZAC of a template's INI text into position records: kind, key
// expression, condition or formula, previous value 0, current value 0, then group and name
// (annex: column, mode, group, name). A missing section gives no positions. An entry with fewer
// fields than the statement needs, or more than 99 asset positions, refuses the template.
OBRASCI_EXPORT Result<Obrazac> readTemplate(const QString &ini, Vrsta v);

// RECURRAZVOJ: the formula of the position at `place` (1-based) with every reference to a
// derived position replaced by IIF((x)>0,(x),0) of its own expansion. A cycle between derived
// positions, a reference outside the list, a reference that is not "A" and three digits, an
// expansion nested deeper than 12 levels or longer than 200000 characters refuse it, naming
// the positions.
OBRASCI_EXPORT Result<QString> expandFormula(const Value &list, int place, int base);

// RAZVOJNIZA: every derived position's formula replaced by its expansion, in list order.
OBRASCI_EXPORT Result<void> expandList(Value &list, int base);

// The text the evaluator runs for an expanded formula: each reference "Annn" becomes a read
// of element 5 of the list named (aAopAkt[007,5]); for the balance sheet's assets the index is
// the three digits as written, otherwise the number less the base, three digits.
OBRASCI_EXPORT QString evaluationText(const QString &formula, const QString &listName, int base);

// The position record's text element (1-based); "" where the record is shorter.
OBRASCI_EXPORT QString element(const Value &position, int n);

} // namespace zpv::obrasci
