#pragma once
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// An HTTP server on 127.0.0.1 at a free port, for the life of a test. `Answer` serves every GET;
// a handler that hangs waits in Hang(), which the destructor releases so the server can stop.
// It is listening once constructed, and can be torn down at any point after that.
class LoopbackServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer() {
        _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Handler answer;
            {
                std::lock_guard<std::mutex> guard(_lock);
                _ifNoneMatch.push_back(request.get_header_value("If-None-Match"));
                answer = Answer;
            }
            if (answer) answer(request, response);
        });
        _port = _server.bind_to_any_port("127.0.0.1"); // bound and listening from here on
        if (_port <= 0) throw std::runtime_error("the loopback server could not bind a port");
        _thread = std::thread([this] {
            _server.listen_after_bind();
            _loopEnded = true;
        });
        // stop() does nothing until the accept loop runs, so a server torn down before then would
        // leave its thread in accept() for good.
        while (!_server.is_running() && !_loopEnded) std::this_thread::yield();
        if (!_server.is_running()) {
            _thread.join();
            throw std::runtime_error("the loopback server could not accept connections");
        }
    }
    ~LoopbackServer() {
        {
            std::lock_guard<std::mutex> guard(_lock);
            _released = true;
        }
        _wake.notify_all();
        _server.stop();
        _thread.join();
    }

    std::string Url(const std::string& path = "/config.json") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }
    // Set before the fetch that it should serve.
    void Serve(Handler answer) {
        std::lock_guard<std::mutex> guard(_lock);
        Answer = std::move(answer);
    }
    // For a handler that never answers: blocks until the server is torn down.
    void Hang() {
        std::unique_lock<std::mutex> lock(_lock);
        _wake.wait(lock, [this] { return _released; });
    }
    // The If-None-Match of every request so far ("" when it had none), oldest first.
    std::vector<std::string> Requests() {
        std::lock_guard<std::mutex> guard(_lock);
        return _ifNoneMatch;
    }

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _loopEnded{false};
    std::mutex _lock;
    std::condition_variable _wake;
    bool _released = false;
    Handler Answer;
    std::vector<std::string> _ifNoneMatch;
};
