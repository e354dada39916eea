#pragma once

#include <httplib.h>

#include <chrono>

namespace server {

// The library's HTTP server, with a deadline for reading each request: its line, headers and body must all
// arrive within the deadline of its first byte, however slowly they trickle in, or the connection is answered
// 400 and closed. The per-read time-out alone lets a client that sends a byte now and then hold a thread for
// ever. Keep-alive waits end when the server stops.
class DeadlineHttpServer : public httplib::Server {
public:
    void SetRequestDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }
    // After binding: lets the kernel hold this many connections not yet accepted. The library listens with a
    // backlog of 5, and a burst of clients beyond it waits out the kernel's connect retries of a second or more.
    void SetBacklog(int connections);

private:
    bool process_and_close_socket(socket_t sock) override;
    // Until the next request's first byte (true), the keep-alive time-out or the server's stop.
    bool WaitForRequest(socket_t sock) const;

    std::chrono::milliseconds m_deadline{std::chrono::seconds(15)};
};

} // namespace server
