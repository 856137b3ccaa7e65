#pragma once

// Memory for the table loaders' rows that outlives a cursor: a long list's values and texts
// take tens of megabytes, and faulting fresh pages in and handing them back to the system cost
// more than converting the cells. Blocks and text buffers a cursor lets go are kept, up to a
// bound, for the next load. Private to the database library.

#include "db/tpgtable.h"

#include <QString>

namespace zpv::detail {

// How many values a kept block holds.
size_t rowBlockValues();
// count values, NIL unless nil is false (then the caller makes every one of them before the
// block can go); a kept block's memory when count is more than an eighth of one.
RowBlock newRowBlock(size_t count, bool nil = true);

// A buffer of units UTF-16 units for many cells' texts: a kept one no text refers to any more,
// or a new one. Only the caller writes into it; the texts it hands out share it.
QString textBuffer(qsizetype units);

} // namespace zpv::detail
