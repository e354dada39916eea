/*
 * Runs HTTP requests on one curl multi handle, driven by the caller's Pump. Send either queues a
 * ready-made failure in m_ready or puts a Transfer into m_transfers. Pump moves the bytes, turns
 * each finished transfer into a response and passes it to Finish, which moves callback and
 * response to m_ready; Cancel takes the same way. Callbacks run only at the end of Pump, never
 * inside Send or Cancel.
 */
#include "engine/curl_http_client.h"

#include <curl/curl.h>
#include <mutex>
#include <string_view>

namespace engine {

namespace {

void GlobalInitOnce() {
    // curl's global setup must come before any other use of it; call_once also makes a second
    // client built on another thread wait until it is complete.
    static std::once_flag flag;
    std::call_once(flag, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasHttpScheme(std::string_view url) {
    auto starts = [url](std::string_view prefix) {
        if (url.size() < prefix.size()) {
            return false;
        }
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

// Whatever is not listed counts as a connection error, such as a failed name lookup or a refused
// connection.
HttpResultKind KindOf(CURLcode code) {
    switch (code) {
    case CURLE_OK:
        return HttpResultKind::Success;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpResultKind::Timeout;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return HttpResultKind::TlsError;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return HttpResultKind::InvalidRequest;
    default:
        return HttpResultKind::ConnectionError;
    }
}

} // namespace

// Everything one request needs until it ends. curl keeps raw pointers to this object, its error
// buffer, its header list and the POST body, so it lives on the heap and must not move while its
// handle is in use.
struct CurlHttpClient::Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* header_list = nullptr;
    HttpRequest request;
    HttpResponse response;
    HttpCallback on_done;
    bool too_large = false;
    char error_buffer[CURL_ERROR_SIZE] = {};

    // The easy handle goes first because it still refers to the header list.
    ~Transfer() {
        if (easy) {
            curl_easy_cleanup(easy);
        }
        if (header_list) {
            curl_slist_free_all(header_list);
        }
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        // Checked before appending, so the body never grows past the limit: with a limit of 100
        // and 90 bytes held, a chunk of 20 is refused whole, while one of 10 still fits.
        if (self->response.body.size() + bytes > self->request.max_response_bytes) {
            self->too_large = true;
            return 0; // makes curl stop with a write error
        }
        self->response.body.append(data, bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        // curl passes one header line at a time, not null-terminated and with its line ending,
        // which Trim removes.
        std::string_view line(data, bytes);
        if (line.rfind("HTTP/", 0) == 0) {
            self->response.headers.clear(); // a new status line: an interim answer came before
            return bytes;
        }
        // Splits at the first colon only, so "Date: 10:30" gives "Date" and "10:30". The blank
        // line that closes the headers has no colon and is skipped.
        size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            self->response.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                                std::string(Trim(line.substr(colon + 1))));
        }
        return bytes;
    }
};

CurlHttpClient::CurlHttpClient() {
    GlobalInitOnce();
    m_multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    auto* multi = static_cast<CURLM*>(m_multi);
    // Each easy handle must leave the multi handle before it is cleaned up, and the multi handle
    // goes last. Completions still waiting in m_ready are dropped without calling their callbacks.
    for (auto& [id, transfer] : m_transfers) {
        if (transfer->easy) {
            curl_multi_remove_handle(multi, transfer->easy);
        }
    }
    m_transfers.clear();
    curl_multi_cleanup(multi);
}

HttpRequestId CurlHttpClient::Send(HttpRequest request, HttpCallback on_done) {
    HttpRequestId id = m_next_id++;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = id;
    transfer->request = std::move(request);
    transfer->on_done = std::move(on_done);
    // Refers to the request inside the transfer, not the moved-from parameter, so pointers taken
    // from it below stay valid as long as the transfer does.
    const HttpRequest& req = transfer->request;

    // The method must match exactly: "get" is refused. The failure waits in m_ready, so the caller
    // has the id before its callback can run.
    if (!HasHttpScheme(req.url) || (req.method != "POST" && req.method != "GET")) {
        HttpResponse failed;
        failed.kind = HttpResultKind::InvalidRequest;
        failed.error = "only http(s) GET and POST are supported";
        m_ready.emplace_back(std::move(transfer->on_done), std::move(failed));
        return id;
    }

    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Redirects are not followed: a 302 comes back as Success with its own status and headers.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error_buffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    // Lets Pump get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // Zero or less leaves the whole transfer without a time limit.
    if (req.timeout_ms > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(req.timeout_ms));
    }
    if (!req.ca_file.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, req.ca_file.c_str());
        // The built-in folder of system authorities would still be searched beside the file.
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
    if (req.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // curl does not copy the body, it reads it from the transfer's request while sending. The
        // explicit size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, req.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
        if (!req.content_type.empty()) {
            transfer->header_list =
                curl_slist_append(transfer->header_list, ("Content-Type: " + req.content_type).c_str());
        }
        // No "Expect: 100-continue" round trip for bigger bodies.
        transfer->header_list = curl_slist_append(transfer->header_list, "Expect:");
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    for (const auto& [name, value] : req.headers) {
        std::string line = name;
        line += ": ";
        line += value;
        transfer->header_list = curl_slist_append(transfer->header_list, line.c_str());
    }
    if (transfer->header_list) {
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->header_list);
    }
    curl_multi_add_handle(static_cast<CURLM*>(m_multi), easy);
    m_transfers.emplace(id, std::move(transfer));
    return id;
}

// Finds only transfers still running: an unknown id, or one whose result already waits in m_ready,
// is left as it is.
void CurlHttpClient::Cancel(HttpRequestId id) {
    auto it = m_transfers.find(id);
    if (it == m_transfers.end()) {
        return;
    }
    HttpResponse cancelled;
    cancelled.kind = HttpResultKind::Cancelled;
    cancelled.error = "cancelled";
    Finish(*it->second, std::move(cancelled));
}

void CurlHttpClient::Finish(Transfer& transfer, HttpResponse response) {
    // Copied first, because the erase below destroys the transfer that the reference points to.
    HttpRequestId id = transfer.id;
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), transfer.easy);
    m_ready.emplace_back(std::move(transfer.on_done), std::move(response));
    m_transfers.erase(id);
}

void CurlHttpClient::Pump(int max_wait_ms) {
    auto* multi = static_cast<CURLM*>(m_multi);
    int running = 0;
    if (!m_transfers.empty()) {
        curl_multi_perform(multi, &running);
        // Waits only while something is still running, and returns early on network activity; the
        // second perform then handles what arrived.
        if (max_wait_ms > 0 && running > 0) {
            curl_multi_poll(multi, nullptr, 0, max_wait_ms, nullptr);
            curl_multi_perform(multi, &running);
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* transfer = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (!transfer) {
                continue;
            }
            // Read before Finish, since removing the easy handle from the multi handle makes msg
            // invalid.
            CURLcode code = msg->data.result;
            HttpResponse response = std::move(transfer->response);
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
            // Tested before the curl code, because the refused chunk ends in a write error that
            // KindOf would report as a connection error.
            if (transfer->too_large) {
                response.kind = HttpResultKind::TooLarge;
                response.error =
                    "answer longer than " + std::to_string(transfer->request.max_response_bytes) + " bytes";
                response.body.clear();
            } else {
                response.kind = KindOf(code);
                // A completed exchange with status 400 or above becomes a ProtocolError, for
                // example "HTTP status 404"; its body is kept for the caller.
                if (response.kind == HttpResultKind::Success && response.status >= 400) {
                    response.kind = HttpResultKind::ProtocolError;
                    response.error = "HTTP status " + std::to_string(response.status);
                } else if (code != CURLE_OK) {
                    // The buffer holds the more detailed text, but curl may leave it empty, and
                    // then the general text for the code is used.
                    response.error = transfer->error_buffer[0] ? transfer->error_buffer : curl_easy_strerror(code);
                }
            }
            Finish(*transfer, std::move(response));
        }
    }
    // Callbacks last: they may send new requests.
    auto ready = std::move(m_ready);
    m_ready.clear();
    for (auto& [callback, response] : ready) {
        if (callback) {
            callback(response);
        }
    }
}

// Includes results not yet delivered, so a cancelled request counts until the next Pump. Results
// whose callbacks are just running no longer count.
size_t CurlHttpClient::InFlight() const {
    return m_transfers.size() + m_ready.size();
}

} // namespace engine
