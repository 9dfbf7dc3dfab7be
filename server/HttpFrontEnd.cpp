#include "server/HttpFrontEnd.h"

#include <httplib.h>

namespace board {
namespace {

void Send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, "application/json");
}

std::string Param(const httplib::Request& req, const char* name) {
    return req.has_param(name) ? req.get_param_value(name) : "";
}

}  // namespace

HttpFrontEnd::HttpFrontEnd(BoardService& service, int threads,
                           std::function<Reply(const std::string&)> submit)
    : server_(std::make_unique<httplib::Server>()) {
    if (!submit)
        submit = [&service](const std::string& body) { return service.Submit(body); };
    httplib::Server& s = *server_;
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    s.set_tcp_nodelay(true);
    // A client keeps its connection for as many requests as it likes (the default closes it
    // after five, and the reconnects queue up behind the listen backlog).
    s.set_keep_alive_max_count(100000);
    s.set_socket_options([this](socket_t sock) {
        const int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening_ = sock;
    });
    s.set_payload_max_length(BoardService::kMaxBody);
    s.set_read_timeout(10, 0);
    s.set_write_timeout(10, 0);
    s.set_default_headers({{"Access-Control-Allow-Origin", "*"},
                           {"Access-Control-Allow-Headers", "Content-Type"},
                           {"Access-Control-Allow-Methods", "GET, POST, OPTIONS"}});
    // Errors httplib answers itself (an oversized body, a request it cannot read, no such
    // endpoint) get a reason like every other refusal.
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty())
            return;
        const char* reason = res.status == 413   ? "too_large"
                             : res.status == 404 ? "not_found"
                                                 : "malformed";
        res.set_content(std::string("{\"status\":\"refused\",\"reason\":\"") + reason + "\"}",
                        "application/json");
    });
    s.Options(R"(/v1/.*)",
              [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    s.Get("/v1/health", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"ok\":true}", "application/json");
    });
    s.Post("/v1/players", [&service](const httplib::Request& req, httplib::Response& res) {
        Send(res, service.NewPlayer(req.body));
    });
    s.Post(R"(/v1/players/([^/]+)/name)",
           [&service](const httplib::Request& req, httplib::Response& res) {
               Send(res, service.Rename(req.matches[1], req.body));
           });
    s.Post("/v1/tickets", [&service](const httplib::Request& req, httplib::Response& res) {
        Send(res, service.NewTicket(req.body));
    });
    s.Post("/v1/rounds", [submit](const httplib::Request& req, httplib::Response& res) {
        Send(res, submit(req.body));
    });
    s.Get(R"(/v1/rounds/([^/]+))", [&service](const httplib::Request& req, httplib::Response& res) {
        Send(res, service.Round(req.matches[1]));
    });
    s.Get(R"(/v1/boards/([^/]+)/([^/]+)/top)",
          [&service](const httplib::Request& req, httplib::Response& res) {
              Send(res, service.Top(req.matches[1], req.matches[2], Param(req, "n")));
          });
    s.Get(R"(/v1/boards/([^/]+)/([^/]+)/around/([^/]+))", [&service](const httplib::Request& req,
                                                                     httplib::Response& res) {
        Send(res, service.Around(req.matches[1], req.matches[2], req.matches[3], Param(req, "n")));
    });
}

HttpFrontEnd::~HttpFrontEnd() = default;

int HttpFrontEnd::Bind(const std::string& host, int port) {
    const int bound = port == 0 ? server_->bind_to_any_port(host.c_str())
                                : (server_->bind_to_port(host.c_str(), port) ? port : -1);
    // The library listens with a backlog of five: connections opened at once beyond that wait
    // a second for the handshake to be retried. Listening again only makes the queue longer.
    if (bound >= 0 && listening_ >= 0)
        ::listen(listening_, SOMAXCONN);
    return bound;
}

bool HttpFrontEnd::Serve() {
    return server_->listen_after_bind();
}

void HttpFrontEnd::Stop() {
    server_->stop();
}

}  // namespace board
