#pragma once

// TCP sockets on the loopback interface, for the tests that speak to a server byte by byte or stand in for
// one.

namespace velmira::test {

// A connection to `port` on 127.0.0.1, from the loopback address `from` when given (another 127.x.y.z) and
// with a receive buffer of `receiveBuffer` bytes when that is above 0; -1 when it could not be made.
int connectLoopback(int port, const char* from = nullptr, int receiveBuffer = 0);

// A socket listening on 127.0.0.1 on a port the kernel picks, which goes to `port`; -1 when it could not be
// made.
int listenLoopback(int backlog, int& port);

} // namespace velmira::test
