#pragma once

// The game's side of the server exchange under test: a recording HTTP server on loopback, and a log of
// the events that the second popup layer passes up to the router.

#include "ShellHarness.h"
#include "common/FormCodec.h"
#include "net/Pop_LoadingClass.h"

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace velmira::test {

struct ReceivedRequest {
    std::string path;
    std::vector<std::string> names; // in the order sent, repeats kept
    FormVars vars;
};

// Records every POST as it arrived and answers each path with a canned body ("result=0" unless told).
class RecordingServer {
public:
    RecordingServer() {
        server_.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res,
                                      const httplib::ContentReader& read) {
            std::string body;
            read([&](const char* data, size_t length) {
                body.append(data, length);
                return true;
            });
            res.set_content(record(req.path, body), "application/x-www-form-urlencoded");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~RecordingServer() {
        server_.stop();
        thread_.join();
    }
    RecordingServer(const RecordingServer&) = delete;
    RecordingServer& operator=(const RecordingServer&) = delete;

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void reply(const std::string& endpoint, std::string body) {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[endpoint] = std::move(body);
    }
    std::vector<ReceivedRequest> received() {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }
    void forget() {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.clear();
    }

private:
    std::string record(const std::string& path, const std::string& body) {
        ReceivedRequest request{path, {}, FormCodec::decode(body)};
        std::size_t start = 0;
        while (start < body.size()) {
            std::size_t end = std::min(body.find('&', start), body.size());
            const std::string pair = body.substr(start, end - start);
            request.names.push_back(FormCodec::unescape(pair.substr(0, pair.find('='))));
            start = end + 1;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(std::move(request));
        auto canned = replies_.find(path.substr(path.rfind('/') + 1));
        return canned == replies_.end() ? "result=0" : canned->second;
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, std::string> replies_;
    std::vector<ReceivedRequest> received_;
};

struct LoggedEvent {
    std::string name;
    Record obj;
};

// The events that loading popups send, caught in the second popup layer on their way to the router.
class LoadingLog {
public:
    explicit LoadingLog(ShellGame& game) : layer_(game.main->popSuperSp) {
        for (const char* name : {"CHANGE_MAINSP_CONTENTSP", "MAKE_POP", "MAKE_SUPER_POP",
                                 "RE_INPUT_KEY_MOUSE", "CHANGE_LOGIN_STATE", "TERMINATE_LOADING",
                                 "REQUIRE_DED_FRIEND_POP", "INTERNET_ERROR", "EXIT_APP"}) {
            ids_.push_back(layer_->addEventListener(name, [this](Event& event) {
                if (!dynamic_cast<Pop_LoadingClass*>(event.target())) {
                    return;
                }
                const auto* user = dynamic_cast<const UserEvent*>(&event);
                events.push_back({event.type(), user ? user->obj() : Record()});
            }));
        }
    }
    ~LoadingLog() {
        for (ListenerId id : ids_) {
            layer_->removeEventListener(id);
        }
    }
    LoadingLog(const LoadingLog&) = delete;
    LoadingLog& operator=(const LoadingLog&) = delete;

    // "NAME scene" for every event, "NAME scene type" for popups.
    std::vector<std::string> summary() const {
        std::vector<std::string> lines;
        for (const auto& event : events) {
            std::string line = event.name + " " + event.obj.text("scene");
            if (event.obj.has("type")) {
                line += " " + event.obj.text("type");
            }
            lines.push_back(line);
        }
        return lines;
    }
    int count(const std::string& name) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const LoggedEvent& event) { return event.name == name; }));
    }

    std::vector<LoggedEvent> events;

private:
    std::shared_ptr<Container> layer_;
    std::vector<ListenerId> ids_;
};

// Asks for a loading popup the way a screen does; from the login bar, which stays when a list loading has
// switched to a scene this build does not have yet.
inline void startLoading(ShellGame& game, const std::string& type) {
    game.sendFromBar("MAKE_SUPER_POP", {{"scene", "LOADING"}, {"desc", ""}, {"type", type}});
}

// Lets every request out report; true when none is left.
inline bool settle(ShellGame& game, int maxMs = 10000) {
    return game.backend.idle(maxMs);
}

} // namespace velmira::test
