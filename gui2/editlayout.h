#pragma once

#include "gui2/modina2_export.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

namespace zpv::modina2 {

// The field kinds of the edit dialog, in the order their prefixes are tried.
enum class FieldKind { Text, Number, Logical, Date, ServiceLength, Time, Array, Query, Select,
                       Entity, Count };

// The kind a field name's prefix chooses: the first kind whose three-letter word contains the
// name's first three characters, lower-cased ("" and "t" give Text, "nu" Number). Count when
// none does.
MODINA2_EXPORT FieldKind fieldKindForName(const QString &name);
MODINA2_EXPORT QString fieldKindWord(FieldKind kind);

// What the layout needs of one row's control.
struct LayoutInput
{
    FieldKind kind = FieldKind::Text;
    // Text: Length; Number: length of the picture; Array/Query: GetMaxLength().
    int measure = 0;
    // The control's current width (selectors are made 300 wide).
    int width = 0;
};

struct RowGeometry
{
    QPoint labelPos;   // platform coordinates, lower-left corner inside the panel
    QSize labelSize;
    QPoint controlPos;
    QSize controlSize;
};

struct DialogGeometry
{
    std::vector<RowGeometry> rows;
    QPoint panelPos;
    QSize panelSize;
    QSize dialogSize; // outer size
};

// Stacks the rows top to bottom in the panel and sizes panel and dialog; `charWidth` is the
// average character width of the controls' font.
MODINA2_EXPORT DialogGeometry layoutEditDialog(const std::vector<LayoutInput> &rows,
                                               int charWidth, bool aligned);

} // namespace zpv::modina2
