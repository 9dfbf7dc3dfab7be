/*
 * Runs HTTP requests through one libcurl multi handle without blocking the caller. Send builds an
 * easy handle and files its Transfer under that handle in transfers_; Poll advances the transfers,
 * turns each finished one into an HttpResponse and then calls its completion. The Transfer owns
 * the memory libcurl reads and writes during the request, so it has to outlive the easy handle's
 * use of it.
 */
#include "engine/net/curl_http_client.h"

#include <curl/curl.h>

#include <vector>

namespace engine {

struct CurlHttpClient::Transfer {
    HttpRequest request;
    Completion done;
    std::string body;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

// Returning any number other than the bytes received would make libcurl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // Transfers still running are dropped without their completions.
    for (auto& [easy, transfer] : transfers_) {
        // Each easy handle leaves the multi handle before it is cleaned up, and the multi handle
        // goes last. The header list is freed only once no handle refers to it.
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(transfer->headers);
    }
    curl_multi_cleanup(multi_);
}

void CurlHttpClient::Send(HttpRequest request, Completion done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    CURL* easy = curl_easy_init();
    // The Transfer sits on the heap, so the addresses given to libcurl below stay valid when the
    // unique_ptr moves into the map.
    Transfer& t = *transfer;
    curl_easy_setopt(easy, CURLOPT_URL, t.request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t.body);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.error);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(t.request.timeoutMilliseconds));
    // Keeps libcurl from using signals for timeouts, which could disturb other threads of the
    // process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
    if (t.request.method == HttpRequest::Method::Post) {
        t.headers = curl_slist_append(nullptr, "Content-Type: application/json");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
        // The explicit size lets a body containing zero bytes go out whole. libcurl does not copy
        // POSTFIELDS, so request.body must stay unchanged until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.request.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.request.body.c_str());
    }
    curl_multi_add_handle(multi_, easy);
    transfers_.emplace(easy, std::move(transfer));
}

void CurlHttpClient::Poll(int waitMilliseconds) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    if (waitMilliseconds > 0 && !transfers_.empty()) {
        curl_multi_poll(multi_, nullptr, 0, waitMilliseconds, nullptr);
        // Handles whatever activity ended the wait, so a request that finishes now is reported in
        // this same Poll.
        curl_multi_perform(multi_, &running);
    }
    std::vector<std::pair<std::unique_ptr<Transfer>, HttpResponse>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL* easy = message->easy_handle;
        auto found = transfers_.find(easy);
        HttpResponse response;
        // CURLE_OK means an answer arrived, whatever its status: a 404 comes through here with its
        // body and an empty error.
        if (message->data.result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            response.status = static_cast<int>(status);
            response.body = std::move(found->second->body);
        } else {
            // The buffer holds the more detailed message when libcurl wrote one; otherwise the
            // general text for the result code serves.
            response.error = found->second->error[0] != '\0'
                                 ? found->second->error
                                 : curl_easy_strerror(message->data.result);
        }
        // The message must not be read after this call, which invalidates it; the result was used
        // above.
        curl_multi_remove_handle(multi_, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(found->second->headers);
        finished.emplace_back(std::move(found->second), std::move(response));
        transfers_.erase(found);
    }
    // Completions run after the bookkeeping, so one may send the next request.
    for (auto& [transfer, response] : finished) {
        if (transfer->done)
            transfer->done(response);
    }
}

}  // namespace engine
