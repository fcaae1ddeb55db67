/*
 * Binds a loopback TCP socket to a port the kernel picks and keeps it open without listening. It
 * then hands out an HTTP URL for that port, which is chosen once per program, on the first call.
 */
#include "closed_port.h"

#include <QtGlobal>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

namespace {

int BoundPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) qFatal("no socket for a closed port");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port, and getsockname then reads back which one it took.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    qFatal("cannot bind a closed port");
  }
  // The socket stays open, never listening, until the program ends.
  return ntohs(address.sin_port);
}

}  // namespace

QString ClosedLocalUrl() {
  static const int port = BoundPort();
  return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

}  // namespace testing_support
