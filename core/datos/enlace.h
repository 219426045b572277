#pragma once

#include <QtGlobal>

#include <vector>

// The socket a connection to the server travels on. The driver does not give it out, so it is found
// among the process's descriptors when the connection opens: the one socket that opening added whose
// other end is the server's port (or a local socket). Knowing it, a write can see without a round trip
// that the server has closed the connection while it sat idle (restart, KILL, wait_timeout): the
// server's close lands in the socket as an end of stream or a reset.
namespace enlace {

struct Socket {
    int fd = -1;
    quint64 inodo = 0; // tells this socket from a later one that reuses its descriptor number
    bool conocido() const { return fd >= 0; }
};

// Every socket descriptor the process holds, with its inode.
struct Descriptor {
    int fd;
    quint64 inodo;
};
std::vector<Descriptor> sockets();

// The socket an opening added: among those not in `antes`, the single stream socket connected to
// `puerto` (TCP) or to a local path. Unknown when there is none or more than one (another thread
// connected at the same moment).
Socket nuevo(const std::vector<Descriptor> &antes, int puerto);

// True when the socket is still the one found at the opening and nothing is waiting on it: no end of
// stream, no reset, no bytes. Between statements the server sends nothing, so anything there means it
// closed the connection (or something is out of step); false also when the socket is not known.
bool quieto(const Socket &s);

}
