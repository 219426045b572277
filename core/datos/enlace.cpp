/*
 * Finds a connection's socket by comparing the process's sockets before and after the opening,
 * then probes it without consuming any bytes. A caller takes sockets() before connecting, hands
 * that list to nuevo() afterwards and keeps the result for quieto(). No state is held here, and
 * failures come back as an empty list, an unknown Socket or false.
 */
#include "core/datos/enlace.h"

#include <algorithm>

#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <cstdlib>

namespace enlace {

std::vector<Descriptor> sockets()
{
    std::vector<Descriptor> r;
    DIR *d = opendir("/proc/self/fd");
    if (!d)
        return r;
    const int propio = dirfd(d);
    while (const dirent *e = readdir(d)) {
        char *fin = nullptr;
        const long fd = std::strtol(e->d_name, &fin, 10);
        // Skips "." and "..", where strtol parses no digits.
        if (fin == e->d_name || *fin != '\0' || fd == propio)
            continue;
        struct stat st {};
        if (fstat(int(fd), &st) == 0 && S_ISSOCK(st.st_mode))
            r.push_back({int(fd), quint64(st.st_ino)});
    }
    closedir(d);
    return r;
}

namespace {
bool alServidor(int fd, int puerto)
{
    int tipo = 0;
    socklen_t n = sizeof tipo;
    if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &tipo, &n) != 0 || tipo != SOCK_STREAM)
        return false;
    sockaddr_storage otro{};
    socklen_t largo = sizeof otro;
    if (getpeername(fd, reinterpret_cast<sockaddr *>(&otro), &largo) != 0)
        return false;
    switch (otro.ss_family) {
    // A local socket has no port to compare.
    case AF_UNIX: return true;
    case AF_INET: return ntohs(reinterpret_cast<const sockaddr_in &>(otro).sin_port) == puerto;
    case AF_INET6: return ntohs(reinterpret_cast<const sockaddr_in6 &>(otro).sin6_port) == puerto;
    default: return false;
    }
}
}

Socket nuevo(const std::vector<Descriptor> &antes, int puerto)
{
    Socket hallado;
    int hallados = 0;
    for (const Descriptor &d : sockets()) {
        // Matched by inode because descriptor numbers are reused: fd 12 with inode 900 before and
        // 950 now counts as new.
        const bool estaba = std::any_of(antes.begin(), antes.end(), [&](const Descriptor &a) { return a.inodo == d.inodo; });
        if (estaba || !alServidor(d.fd, puerto))
            continue;
        hallado = {d.fd, d.inodo};
        ++hallados;
    }
    return hallados == 1 ? hallado : Socket{};
}

bool quieto(const Socket &s)
{
    if (!s.conocido())
        return false;
    struct stat st {};
    if (fstat(s.fd, &st) != 0 || !S_ISSOCK(st.st_mode) || quint64(st.st_ino) != s.inodo)
        return false;
    pollfd p{s.fd, short(POLLIN | POLLRDHUP), 0};
    // The zero timeout never blocks; poll also reports POLLERR and POLLHUP unasked, and its own
    // failure (-1) gives false too.
    return poll(&p, 1, 0) == 0;
}

}
