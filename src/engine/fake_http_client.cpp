/*
 * Plays the HTTP server without a network. Sending records the request, files its callback under a
 * fresh id and may pick an answer at once, but the answer only lands in a ready list. Pump later
 * matches ready answers to waiting callbacks by id and runs them, so no callback fires from inside
 * Send, Cancel or Complete. A request waits until a Pump delivers its answer.
 */
#include "engine/fake_http_client.h"

#include <algorithm>

namespace engine {

HttpRequestId FakeHttpClient::Send(HttpRequest request, HttpCallback on_done) {
    HttpRequestId id = m_next_id++;
    // The request is copied here, not moved, because the responder below still reads it.
    m_sent.push_back({id, request, false});
    m_waiting.push_back({id, std::move(on_done)});
    // A queued answer wins and the responder is then not called at all for this request.
    if (!m_queued.empty()) {
        m_ready.emplace_back(id, std::move(m_queued.front()));
        m_queued.pop_front();
    } else if (m_responder) {
        if (auto answer = m_responder(request)) {
            m_ready.emplace_back(id, std::move(*answer));
        }
    }
    return id;
}

// Cancelling is just another answer: the callback still runs, at the next Pump, with the Cancelled
// kind. If an answer is already ready, Complete refuses this one and the earlier answer is
// delivered.
void FakeHttpClient::Cancel(HttpRequestId id) {
    Complete(id, Failure(HttpResultKind::Cancelled));
}

bool FakeHttpClient::Complete(HttpRequestId id, HttpResponse response) {
    bool waiting = std::any_of(m_waiting.begin(), m_waiting.end(), [id](const Waiting& w) { return w.id == id; });
    bool already = std::any_of(m_ready.begin(), m_ready.end(), [id](const auto& r) { return r.first == id; });
    if (!waiting || already) {
        return false;
    }
    m_ready.emplace_back(id, std::move(response));
    return true;
}

bool FakeHttpClient::CompleteOldest(HttpResponse response) {
    // Returns in the first pass, so only the oldest unanswered request is settled; with none
    // pending the loop is skipped.
    for (HttpRequestId id : Pending()) {
        return Complete(id, std::move(response));
    }
    return false;
}

std::vector<HttpRequestId> FakeHttpClient::Pending() const {
    std::vector<HttpRequestId> out;
    for (const auto& w : m_waiting) {
        bool ready = std::any_of(m_ready.begin(), m_ready.end(), [&w](const auto& r) { return r.first == w.id; });
        if (!ready) {
            out.push_back(w.id);
        }
    }
    return out;
}

void FakeHttpClient::Pump(int) {
    // Taking the whole batch first keeps the loop valid when a callback sends or completes
    // requests; those answers wait for the next Pump.
    auto ready = std::move(m_ready);
    m_ready.clear();
    for (auto& [id, response] : ready) {
        auto it = std::find_if(m_waiting.begin(), m_waiting.end(), [id = id](const Waiting& w) { return w.id == id; });
        if (it == m_waiting.end()) {
            continue;
        }
        // The callback is moved out and its entry erased before the call, since a callback that
        // sends grows m_waiting and would invalidate the iterator.
        HttpCallback callback = std::move(it->on_done);
        m_waiting.erase(it);
        for (auto& s : m_sent) {
            if (s.id == id) {
                s.settled = true;
            }
        }
        if (callback) {
            callback(response);
        }
    }
}

// Still counts requests whose answer is ready but not yet pumped, unlike Pending.
size_t FakeHttpClient::InFlight() const {
    return m_waiting.size();
}

HttpResponse FakeHttpClient::Ok(std::string body, long status) {
    HttpResponse r;
    // A status of 404 gives ProtocolError and 204 gives Success; the body is kept either way.
    r.kind = status >= 400 ? HttpResultKind::ProtocolError : HttpResultKind::Success;
    r.status = status;
    r.body = std::move(body);
    return r;
}

HttpResponse FakeHttpClient::Failure(HttpResultKind kind, long status) {
    HttpResponse r;
    r.kind = kind;
    r.status = status;
    r.error = HttpResultKindName(kind);
    return r;
}

} // namespace engine
