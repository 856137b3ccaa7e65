#include "platform/socketwait.h"

#if defined(_WIN32)
#  include <winsock2.h>
#else
#  include <poll.h>
#endif

namespace zpv {

namespace {

bool waitSocket(qintptr socket, bool write, int timeoutMs)
{
    if (socket < 0)
        return false;
#if defined(_WIN32)
    WSAPOLLFD fd{};
    fd.fd = SOCKET(socket);
    fd.events = write ? POLLWRNORM : POLLRDNORM;
    return WSAPoll(&fd, 1, timeoutMs) > 0;
#else
    pollfd fd{};
    fd.fd = int(socket);
    fd.events = write ? POLLOUT : POLLIN;
    return ::poll(&fd, 1, timeoutMs) > 0;
#endif
}

} // namespace

bool waitSocketReadable(qintptr socket, int timeoutMs)
{
    return waitSocket(socket, false, timeoutMs);
}

bool waitSocketWritable(qintptr socket, int timeoutMs)
{
    return waitSocket(socket, true, timeoutMs);
}

} // namespace zpv
