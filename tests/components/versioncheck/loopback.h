// Sockets of the test servers: they listen on 127.0.0.1 only, and every wait on them is
// bounded, so a test never hangs on a peer.
#pragma once

#include <string>

// A listening socket on 127.0.0.1 and a free port; -1 when none could be made.
int ListenOnLoopback(unsigned& port);
// A port of 127.0.0.1 on which nothing listens.
unsigned UnusedLoopbackPort();
// Waits up to `timeoutMs` for a connection on the listening socket; -1 when none came.
int AcceptWithin(int listener, int timeoutMs);
// Waits up to `timeoutMs` for data; appends what came to `into`. False when the
// connection closed or broke.
bool ReadWithin(int connection, std::string& into, int timeoutMs);
// Writes all of `bytes`; false when the connection broke.
bool WriteAll(int connection, const std::string& bytes);
