#pragma once

#include "http/AccessLog.h"
#include "http/HttpServer.h"

#include <boost/asio/any_io_executor.hpp>

#include <functional>
#include <string>

namespace velmira {

// What a connection asks of the server that accepted it, and all it asks.
class ConnectionHost {
public:
    enum class Route { Unknown, Endpoint, File };

    struct Answer {
        int status = 404;
        HttpBody body;
        // A file's own head lines, each ending in CRLF; a POST's reply is form-encoded.
        std::string headers;
    };
    // Runs on the connection's event loop.
    using Done = std::function<void(Answer)>;

    virtual const HttpLimits& limits() const = 0;
    virtual bool stopping() const = 0;
    virtual Route route(std::string_view method, const std::string& path) const = 0;
    // The body that refuses an endpoint's request too large to read.
    virtual const std::string& refused() const = 0;
    // A POST to an endpoint, as its handler is given it.
    struct Call {
        std::string path;
        std::string body;
        // Who asks: behind the trusted proxy, the address it forwards.
        std::string client;
        // What the handler's log lines carry, as the request's access-log line does.
        std::string id;
    };
    // Answers the call at once or from the work pool, then posts to `loop`.
    virtual void answer(Call call, const boost::asio::any_io_executor& loop, Done done) = 0;
    // Answers a GET or HEAD of a file, from the work pool; the request's texts live until `done`.
    virtual void answerFile(const HttpFileRequest& request, const boost::asio::any_io_executor& loop,
                            Done done) = 0;
    // A forwarded client's share of its address's cap, held for one request.
    virtual bool holdClient(const std::string& address) = 0;
    virtual void releaseClient(const std::string& address) = 0;
    virtual void closed(const std::string& remote, bool counted) = 0;
    virtual void finished(const AccessRecord& record, Route route) = 0;

protected:
    ~ConnectionHost() = default;
};

} // namespace velmira
