#include "sdk/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/PrivateFiles.h"
#include "engine/time/Time.h"

namespace {

constexpr size_t BUFFER_SIZE = 16 * 1024;
// Static storage, so the buffer outlives the stream even if the C library flushes it at exit.
char buffer[BUFFER_SIZE];
std::FILE* file = nullptr;
std::string openPath;
bool unflushed = false;
bool closesAtExit = false;

void Fail(const char* what) {
    Engine::Diagnostics::Error("analytics log " + openPath + ": " + what + " (" + std::strerror(errno) +
                               "); its events are dropped from now on");
    std::fclose(file); // it may try the buffered bytes once more; the result no longer matters
    file = nullptr;
    unflushed = false;
}

void Flush() {
    if (!file || !unflushed) return;
    unflushed = false;
    if (std::fflush(file) != 0) Fail("cannot write");
}

// Flushes once a frame, after every component's per-frame hook has had its say.
class EndOfFrameFlush : public Engine::Component {
protected:
    void LateUpdate() override { Flush(); }
};
Engine::Ref<EndOfFrameFlush> flusher;

} // namespace

void EventLog::Open(const std::string& path) {
    Close();
    // The player's own data, and never written through a symlink someone left in its place.
    const int fd = Engine::OpenPrivateFile(path, O_WRONLY | O_APPEND);
    std::FILE* opened = fd >= 0 ? fdopen(fd, "a") : nullptr;
    if (!opened) {
        if (fd >= 0) ::close(fd);
        Engine::Diagnostics::Error("analytics log " + path + ": cannot open (" + std::strerror(errno) +
                                   "); events are not written");
        return;
    }
    std::setvbuf(opened, buffer, _IOFBF, BUFFER_SIZE);
    file = opened;
    openPath = path;
    if (!closesAtExit) closesAtExit = std::atexit(&EventLog::Close) == 0;
    if (!flusher) {
        Engine::GameObject* object = Engine::GameObject::Create("EventLog");
        Engine::SceneManager::DontDestroyOnLoad(object);
        flusher = object->AddComponent<EndOfFrameFlush>();
    }
}

void EventLog::Append(std::string_view service, std::string_view name, const nlohmann::ordered_json& parameters,
                      std::optional<double> valueToSum) {
    if (!file) return;
    nlohmann::ordered_json record;
    record["service"] = service;
    record["name"] = name;
    record["parameters"] = parameters;
    record["value_to_sum"] = valueToSum ? nlohmann::ordered_json(*valueToSum) : nlohmann::ordered_json(nullptr);
    record["time"] = Engine::Time::TimeSinceStart();
    // Names come from callers; bytes that are not UTF-8 must not throw here.
    std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    line += '\n';
    if (std::fwrite(line.data(), 1, line.size(), file) != line.size()) {
        Fail("cannot write");
        return;
    }
    unflushed = true;
}

void EventLog::Close() {
    Flush();
    if (!file) return;
    std::fclose(file);
    file = nullptr;
}
