#pragma once
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

// A usage-event collector on 127.0.0.1 at a free port: it takes NDJSON batches by POST and
// counts each batch id once, as a real collector that deduplicates would. Each answer can be set
// beforehand: a status (with a Retry-After), a stall until the collector is torn down, and
// whether the batch is kept even so (it arrived; only the answer was lost). It answers a browser's
// CORS preflight for the headers the game sends.
class LoopbackCollector {
public:
    struct Answer {
        int Status = 200;
        std::string RetryAfter;
        bool Keeps = false; // the batch counts though the answer says otherwise
        bool Stalls = false;
    };
    struct Batch {
        std::string Id;
        std::string Dropped;
        std::string Encoding;
        std::vector<nlohmann::json> Lines;
    };

    explicit LoopbackCollector(std::string allowedHeaders) : _allowedHeaders(std::move(allowedHeaders)) {
        _server.Post("/events", [this](const httplib::Request& request, httplib::Response& response) { Take(request, response); });
        _server.Options("/events", [this](const httplib::Request&, httplib::Response& response) {
            response.status = 204;
            response.set_header("Access-Control-Allow-Origin", "*");
            response.set_header("Access-Control-Allow-Methods", "POST");
            response.set_header("Access-Control-Allow-Headers", _allowedHeaders);
            response.set_header("Access-Control-Max-Age", "86400");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        if (_port <= 0) throw std::runtime_error("the collector could not bind a port");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) std::this_thread::yield();
    }
    ~LoopbackCollector() {
        {
            std::lock_guard<std::mutex> guard(_lock);
            _released = true;
        }
        _wake.notify_all();
        _server.stop();
        _thread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/events"; }
    int Port() const { return _port; }
    // The answers to the next requests, in order; after them every batch gets a plain 200.
    void Then(int status) { Then(Answer{status, "", false, false}); }
    void Then(Answer answer) {
        std::lock_guard<std::mutex> guard(_lock);
        _answers.push_back(std::move(answer));
    }
    // The batches counted, once per id, in the order they first arrived.
    std::vector<Batch> Batches() {
        std::lock_guard<std::mutex> guard(_lock);
        return _batches;
    }
    int Requests() {
        std::lock_guard<std::mutex> guard(_lock);
        return _requests;
    }

private:
    void Take(const httplib::Request& request, httplib::Response& response) {
        Answer answer;
        std::unique_lock<std::mutex> lock(_lock);
        ++_requests;
        if (!_answers.empty()) {
            answer = _answers.front();
            _answers.pop_front();
        }
        if (answer.Status / 100 == 2 || answer.Keeps) Count(request);
        if (answer.Stalls) {
            _wake.wait(lock, [this] { return _released; });
            return;
        }
        response.status = answer.Status;
        if (!answer.RetryAfter.empty()) response.set_header("Retry-After", answer.RetryAfter);
    }

    void Count(const httplib::Request& request) {
        Batch batch{request.get_header_value("X-Batch-Id"), request.get_header_value("X-Dropped-Events"), {}, {}};
        if (!_ids.insert(batch.Id).second) return;
        batch.Encoding = request.get_header_value("Content-Encoding");
        const std::string& body = request.body; // httplib has undone the gzip, or refused a bad stream
        size_t start = 0;
        while (start < body.size()) {
            size_t end = body.find('\n', start);
            if (end == std::string::npos) end = body.size();
            batch.Lines.push_back(nlohmann::json::parse(body.substr(start, end - start)));
            start = end + 1;
        }
        _batches.push_back(std::move(batch));
    }

    std::string _allowedHeaders;
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _lock;
    std::condition_variable _wake;
    bool _released = false;
    std::deque<Answer> _answers;
    std::set<std::string> _ids;
    std::vector<Batch> _batches;
    int _requests = 0;
};
