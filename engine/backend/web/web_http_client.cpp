/*
 * Passes requests to the page's fetch under rising ids and holds each completion in pending_ until
 * Poll matches an answer to it.
 */
#include "engine/backend/web/web_http_client.h"

#include <cstdlib>
#include <vector>

#include "engine/backend/web/web_js.h"

namespace engine {

void WebHttpClient::Send(HttpRequest request, Completion done) {
    const int id = nextId_++;
    pending_.emplace(id, std::move(done));
    tx_http_send(id, request.method == HttpRequest::Method::Post ? 1 : 0, request.url.c_str(),
                 request.body.c_str(), request.timeoutMilliseconds);
}

void WebHttpClient::Poll(int) {
    std::vector<std::pair<Completion, HttpResponse>> finished;
    int id = 0, status = 0;
    char* text = nullptr;
    while (tx_http_take(&id, &status, &text) != 0) {
        HttpResponse response;
        // A 404 is still an answer, so its text becomes the body; with status 0 the text is the
        // reason and becomes the error.
        response.status = status;
        (status != 0 ? response.body : response.error) = text != nullptr ? text : "";
        std::free(text);
        text = nullptr;
        const auto found = pending_.find(id);
        if (found == pending_.end())
            continue;
        finished.emplace_back(std::move(found->second), std::move(response));
        pending_.erase(found);
    }
    // Completions run after their entries have left pending_, so one may call Send again without
    // disturbing the loop above.
    for (auto& [done, response] : finished) {
        if (done)
            done(response);
    }
}

}  // namespace engine
