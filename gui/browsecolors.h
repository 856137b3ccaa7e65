#pragma once

#include "gui/modina_export.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>

namespace zpv::gui {

// The ten colours of a grid's scheme, in the order of the columns of root.qbrwcolor.
struct MODINA_EXPORT ColorScheme
{
    enum Slot { PanBg, HdrBg, HdrFg, FutBg, FutFg, DatBg, DatEx, DatFg, SelBg, SelFg, Count };
    std::array<QColor, Count> colors;

    QColor operator[](Slot s) const { return colors[s]; }
    // Rows are numbered from 1 in the data set's current order: odd rows get dat_ex.
    QColor rowBackground(int recNo) const { return recNo % 2 == 0 ? colors[DatBg] : colors[DatEx]; }

    static ColorScheme builtIn();
    // The ten stored texts "{r,g,b}"; nullopt when one of them does not hold three components.
    static std::optional<ColorScheme> fromTexts(const std::array<QString, Count> &texts);
};

// "{r,g,b}" with components 0..255, blanks allowed; parsed, never evaluated.
MODINA_EXPORT std::optional<QColor> parseRgbText(const QString &text);

// The scheme named `name` from root.qbrwcolor over the process connection; the built-in colours
// when the table or the row is missing or a statement fails.
MODINA_EXPORT ColorScheme loadColorScheme(const QString &name);

// The SQL grid's three colours by exact (case-sensitive) name: cursor row, even rows, odd rows.
struct MODINA_EXPORT ShadeScheme
{
    QColor cursor;
    QColor even;
    QColor odd;
    static ShadeScheme byName(const QString &name);
};

} // namespace zpv::gui
