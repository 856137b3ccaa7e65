#pragma once

#include "platform/export.h"

#include <QtGlobal>

namespace zpv {

// Waits until the socket has data to read or the time is up. False on time-out, on an error
// and for a negative socket. The database library waits for a statement's result in short
// slices of this.
PLATFORM_EXPORT bool waitSocketReadable(qintptr socket, int timeoutMs);
// The same for room to write (a connection being made).
PLATFORM_EXPORT bool waitSocketWritable(qintptr socket, int timeoutMs);

} // namespace zpv
