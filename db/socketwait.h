#pragma once

namespace zpv::detail {

// Waits until the socket has data to read or the time is up. The wait loop of a statement
// needs it between its busy ticks.
// The only operating-system call of the library, kept in this one file.
bool waitReadable(int socket, int timeoutMs);

} // namespace zpv::detail
