#include "platform/socketwait.h"

#if defined(_WIN32)
#  include <winsock2.h>
#else
#  include <poll.h>
#endif

namespace zpv {

bool waitSocketReadable(qintptr socket, int timeoutMs)
{
    if (socket < 0)
        return false;
#if defined(_WIN32)
    WSAPOLLFD fd{};
    fd.fd = SOCKET(socket);
    fd.events = POLLRDNORM;
    return WSAPoll(&fd, 1, timeoutMs) > 0;
#else
    pollfd fd{};
    fd.fd = int(socket);
    fd.events = POLLIN;
    return ::poll(&fd, 1, timeoutMs) > 0;
#endif
}

} // namespace zpv
