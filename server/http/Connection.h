#pragma once

#include "http/ConnectionHost.h"
#include "http/EventLoop.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace velmira {

// One client connection: reads a request, answers it, then reads the next.
// Every step is a callback on its loop; nothing waits on the client.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    using Clock = std::chrono::steady_clock;
    using Socket = boost::asio::ip::tcp::socket;

    Connection(ConnectionHost& host, EventLoop& loop, Socket socket, std::string remote, bool fromProxy);

    // On the loop's thread, once it owns the connection.
    void start();
    // Closes the connection when its state's deadline has passed; `pressed`
    // (short of room) shortens the wait of those that have not been served.
    void sweep(Clock::time_point now, bool pressed);
    void close();

private:
    enum class State { Idle, Reading, Busy, Writing, Lingering, Closed };
    using Message = boost::beast::http::request<boost::beast::http::string_body>;

    struct Request {
        std::string method;
        std::string path;
        ConnectionHost::Route route = ConnectionHost::Route::Unknown;
        // A file's request keeps the headers that choose its answer.
        std::string target;
        std::string acceptEncoding;
        std::string ifNoneMatch;
        bool keepAlive = true;
        Clock::time_point start;
        std::string id;
    };

    void nextRequest();
    void parse();
    void read();
    void received(boost::system::error_code ec, size_t n);
    bool checkHead();
    bool holdClient(const Message& message);
    void releaseClient();
    void dispatch();
    void serveFile();
    ConnectionHost::Done replyLater();
    void reply(int status, std::string body, bool closing);
    void reply(int status, HttpBody body, bool closing, const std::string& fileHeaders = {});
    void refuse(int status, std::string body);
    void linger();
    void drop();
    void log(int status);

    ConnectionHost& host_;
    EventLoop& loop_;
    Socket socket_;
    const std::string remote_;
    const bool fromProxy_;
    std::string client_; // the forwarded client of the request in hand
    bool holdingClient_ = false;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    bool headChecked_ = false;
    Request request_;
    std::string head_;
    HttpBody body_ = std::make_shared<const std::string>();
    State state_ = State::Idle;
    Clock::time_point started_;
    Clock::time_point deadline_;
    size_t lingered_ = 0;
    size_t served_ = 0; // requests answered on this connection
};

} // namespace velmira
