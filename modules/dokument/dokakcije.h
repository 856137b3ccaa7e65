#pragma once

// Reading the kind's action rows (qakcije) for the window's actions and key forms.

#include "platform/result.h"
#include "platform/value.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

namespace zpv::dokument {

// The first column of the first row of a statement on an action row (an empty text when there
// is no row). A statement the server refuses is an error naming the action, with the
// server's words: the action then ends with that message.
Result<Value> readActionValue(const QString &code, const QString &sql, const QStringList &params);

} // namespace zpv::dokument
