/*
 * Carries one client socket through its requests as a chain of asynchronous steps. nextRequest()
 * resets the per-request state, parse() feeds buffered bytes to the parser and asks read() for
 * more, checkHead() decides on the head alone, and dispatch() passes the finished request to the
 * host, whose answer returns through replyLater() to reply(). After the write the connection
 * starts on the next request or, when it is to end, lingers and closes. state_ and deadline_ tell
 * sweep() what may be cut off, and a callback that finds the state Closed does nothing.
 */
#include "http/Connection.h"

#include "http/HttpText.h"
#include "log/Log.h"

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>

namespace velmira {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

// The deadline an unfinished request gets while the server is short of room.
constexpr auto kPressedDeadline = 1s;
// What a connection closing after a refusal takes in and drops, at most.
constexpr size_t kMaxLinger = 64 * 1024 * 1024;
constexpr auto kLingerTime = 5s;

} // namespace

Connection::Connection(ConnectionHost& host, EventLoop& loop, Socket socket, std::string remote,
                       bool fromProxy)
    : host_(host), loop_(loop), socket_(std::move(socket)), remote_(std::move(remote)), fromProxy_(fromProxy),
      buffer_(host.limits().maxHead + 2 * kReadChunk) {}

void Connection::start() {
    boost::system::error_code ignored;
    socket_.set_option(tcp::no_delay(true), ignored);
    nextRequest();
}

void Connection::sweep(Clock::time_point now, bool pressed) {
    switch (state_) {
    case State::Idle:
        // Short of room, a connection that has not said a word yet gives way;
        // one that has been served is kept, as it could not come back.
        if (host_.stopping() || now >= deadline_ ||
            (pressed && served_ == 0 && now - started_ >= kPressedDeadline)) {
            close();
        }
        break;
    case State::Reading:
        if (now >= deadline_ || (pressed && now - started_ >= kPressedDeadline)) {
            close();
        }
        break;
    case State::Writing:
    case State::Lingering:
        if (now >= deadline_) {
            close();
        }
        break;
    // The host has the request and its answer has no deadline here; reply() sets the next one.
    case State::Busy:
    case State::Closed:
        break;
    }
}

void Connection::close() {
    if (state_ == State::Closed) {
        return;
    }
    // Set before the socket is closed: pending callbacks still run after that and return on seeing
    // it, and a second close() does not give back the connection's place twice.
    state_ = State::Closed;
    boost::system::error_code ignored;
    socket_.close(ignored);
    releaseClient();
    // Holds the object until the end of this function, as erasing it from the loop's connections
    // may drop the last other reference.
    auto self = shared_from_this();
    loop_.connections.erase(self);
    host_.closed(remote_, !fromProxy_);
}

void Connection::nextRequest() {
    auto now = Clock::now();
    // Bytes left from the last read belong to a request the client sent without waiting for the
    // reply, so its deadline runs from now and it is parsed before any new read.
    state_ = buffer_.size() > 0 ? State::Reading : State::Idle;
    if (state_ == State::Idle && host_.stopping()) {
        close();
        return;
    }
    started_ = now;
    deadline_ = now + (state_ == State::Idle ? host_.limits().keepAlive : host_.limits().requestDeadline);
    request_ = Request{};
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(host_.limits().maxHead));
    // Judged from the head, before any of it is read.
    parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
    // Makes put() stop after the head, so that checkHead() runs before body bytes are taken; it
    // turns eager parsing on once the head has passed.
    parser_->eager(false);
    headChecked_ = false;
    parse();
}

void Connection::parse() {
    for (;;) {
        if (parser_->is_done()) {
            dispatch();
            return;
        }
        if (buffer_.size() == 0) {
            read();
            return;
        }
        boost::system::error_code ec;
        size_t used = parser_->put(buffer_.data(), ec);
        buffer_.consume(used);
        if (ec == http::error::need_more) {
            read();
            return;
        }
        if (ec) {
            refuse(ec == http::error::header_limit ? 431 : 400, "");
            return;
        }
        // On false either a refusal is being sent or the 100 Continue callback will call parse()
        // again, so going on here would run a second chain of steps on the same request.
        if (!headChecked_ && parser_->is_header_done() && !checkHead()) {
            return;
        }
        if (used == 0 && !parser_->is_done()) {
            read();
            return;
        }
    }
}

void Connection::read() {
    size_t room = std::min(kReadChunk, buffer_.max_size() - buffer_.size());
    if (room == 0) {
        refuse(431, "");
        return;
    }
    socket_.async_read_some(
        buffer_.prepare(room),
        [self = shared_from_this()](boost::system::error_code ec, size_t n) { self->received(ec, n); });
}

void Connection::received(boost::system::error_code ec, size_t n) {
    if (state_ == State::Closed) {
        return;
    }
    if (ec) {
        close();
        return;
    }
    buffer_.commit(n);
    // The first bytes end the keep-alive wait and start the request's deadline. Later reads leave
    // it alone, so a client sending a byte at a time does not gain time.
    if (state_ == State::Idle) {
        state_ = State::Reading;
        started_ = Clock::now();
        deadline_ = started_ + host_.limits().requestDeadline;
    }
    parse();
}

// False when the request was refused on its head alone, or the body waits
// for a "100 Continue" to go out first.
bool Connection::checkHead() {
    // Set first, so that refuse() keeps the id and start time given here and parse() does not
    // check the head again after a 100 Continue.
    headChecked_ = true;
    auto& message = parser_->get();
    request_.start = Clock::now();
    request_.id = newRequestId();
    request_.method = std::string(message.method_string());
    request_.path = decodedPath(std::string_view(message.target().data(), message.target().size()));
    request_.keepAlive = message.keep_alive();
    if (fromProxy_ && !holdClient(message)) {
        refuse(503, "");
        return false;
    }
    // Chunked bodies are not spoken here; refusing them keeps framing to one rule.
    if (message.find(http::field::transfer_encoding) != message.end()) {
        refuse(400, "");
        return false;
    }
    request_.route = host_.route(request_.method, request_.path);
    if (request_.route == ConnectionHost::Route::File) {
        auto text = [](auto value) { return std::string(value.data(), value.size()); };
        request_.target = text(message.target());
        request_.acceptEncoding = text(message[http::field::accept_encoding]);
        for (auto [field, end] = message.equal_range(http::field::if_none_match); field != end; ++field) {
            request_.ifNoneMatch += (request_.ifNoneMatch.empty() ? "" : ", ") + text(field->value());
        }
    }
    uint64_t length = parser_->content_length().value_or(0);
    // A body of exactly maxBody passes. Above it an endpoint still answers 200 with the host's
    // refusal as the body, and other routes answer 404, before the body is parsed.
    if (length > host_.limits().maxBody) {
        if (request_.route == ConnectionHost::Route::Endpoint) {
            refuse(200, host_.refused());
        } else {
            refuse(404, "");
        }
        return false;
    }
    parser_->body_limit(host_.limits().maxBody);
    parser_->eager(true);
    auto expect = message.find(http::field::expect);
    // The head is already consumed, so what is buffered follows it. A client announcing 100 bytes
    // with 100 here needs no go-ahead; with 40 here it gets one.
    if (expect != message.end() && beast::iequals(expect->value(), "100-continue") &&
        length > buffer_.size()) {
        // Static because async_write() keeps a pointer to the bytes, not a copy; the - 1 leaves
        // out the closing NUL.
        static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
        asio::async_write(socket_, asio::buffer(kContinue, sizeof kContinue - 1),
                          [self = shared_from_this()](boost::system::error_code ec, size_t) {
                              if (self->state_ == State::Closed) {
                                  return;
                              }
                              if (ec) {
                                  self->close();
                              } else {
                                  self->parse();
                              }
                          });
        return false;
    }
    return true;
}

// Behind the trusted proxy the client is the address it forwards, and its
// cap counts that client's requests in flight.
bool Connection::holdClient(const Message& message) {
    auto forwarded = message.find("X-Forwarded-For");
    client_ = forwarded == message.end()
                  ? std::string()
                  : lastForwarded(std::string_view(forwarded->value().data(), forwarded->value().size()));
    if (client_.empty()) {
        return true;
    }
    // On false client_ stays set for the log line, while holdingClient_ stays false so that
    // releaseClient() gives back nothing that was not taken.
    if (!host_.holdClient(client_)) {
        return false;
    }
    holdingClient_ = true;
    return true;
}

void Connection::releaseClient() {
    if (holdingClient_) {
        host_.releaseClient(client_);
        holdingClient_ = false;
    }
    client_.clear();
}

void Connection::dispatch() {
    state_ = State::Busy;
    std::string body = std::move(parser_->get().body());
    switch (request_.route) {
    case ConnectionHost::Route::File:
        serveFile();
        return;
    case ConnectionHost::Route::Unknown:
        reply(404, "", false);
        return;
    case ConnectionHost::Route::Endpoint:
        host_.answer({request_.path, std::move(body), client_.empty() ? remote_ : client_, request_.id},
                     socket_.get_executor(), replyLater());
        return;
    }
}

// Files are read off the I/O threads, as slow handlers are.
void Connection::serveFile() {
    host_.answerFile({request_.method, request_.target, request_.acceptEncoding, request_.ifNoneMatch},
                     socket_.get_executor(), replyLater());
}

ConnectionHost::Done Connection::replyLater() {
    // The captured pointer keeps the connection alive while the host works; an answer that comes
    // after a close is dropped.
    return [self = shared_from_this()](ConnectionHost::Answer answer) {
        if (self->state_ != State::Closed) {
            self->reply(answer.status, std::move(answer.body), false, answer.headers);
        }
    };
}

// Sends the reply; with `closing` (a refusal) the connection then ends. A file's answer brings its own
// headers, Content-Type among them; a HEAD or a 304 is answered with the head alone.
void Connection::reply(int status, std::string body, bool closing) {
    reply(status, std::make_shared<const std::string>(std::move(body)), closing);
}

void Connection::reply(int status, HttpBody body, bool closing, const std::string& fileHeaders) {
    bool file = request_.route == ConnectionHost::Route::File;
    // A 404 keeps the connection open if the client asked for that; a 500 or 503 ends it, as does
    // a server that is stopping.
    bool keepAlive = !closing && request_.keepAlive && status < 500 && !host_.stopping();
    const char* formType = "Content-Type: application/x-www-form-urlencoded\r\n";
    head_.resize(256 + fileHeaders.size());
    int length =
        std::snprintf(head_.data(), head_.size(), "HTTP/1.1 %d %s\r\n%sContent-Length: %zu\r\n%s\r\n", status,
                      reasonPhrase(status), file ? fileHeaders.c_str() : formType, body->size(),
                      keepAlive ? "" : "Connection: close\r\n");
    head_.resize(static_cast<size_t>(std::max(length, 0)));
    // The head is already formatted, so a HEAD reply still carries the Content-Length of the full
    // answer, while the log counts 0 bytes.
    if (file && (request_.method == "HEAD" || status == 304)) {
        body = std::make_shared<const std::string>();
    }
    body_ = std::move(body);
    // Logged before releaseClient(), which clears the client_ that the line names.
    log(status);
    releaseClient();
    state_ = State::Writing;
    deadline_ = Clock::now() + host_.limits().writeDeadline;
    // These point into head_ and *body_ without copying, so both have to stay unchanged until the
    // write completes.
    std::array<asio::const_buffer, 2> parts{asio::buffer(head_), asio::buffer(*body_)};
    asio::async_write(socket_, parts,
                      [self = shared_from_this(), keepAlive](boost::system::error_code ec, size_t) {
                          if (self->state_ == State::Closed) {
                              return;
                          }
                          if (ec) {
                              self->close();
                          } else if (keepAlive) {
                              self->nextRequest();
                          } else {
                              self->linger();
                          }
                      });
}

void Connection::refuse(int status, std::string body) {
    // A head that did not parse has not been through checkHead(), so the log line gets its id and
    // start time here; its method and path stay empty.
    if (!headChecked_) {
        request_.start = Clock::now();
        request_.id = newRequestId();
    }
    reply(status, std::move(body), true);
}

// After a closing reply, what the client still sends is read and dropped
// until it stops: closing on unread bytes would reset the connection
// before the client has read the answer.
void Connection::linger() {
    boost::system::error_code ignored;
    // Ends the sending side alone, so the client sees the end of the reply while its own bytes are
    // still read.
    socket_.shutdown(tcp::socket::shutdown_send, ignored);
    state_ = State::Lingering;
    deadline_ = Clock::now() + kLingerTime;
    lingered_ = 0;
    drop();
}

void Connection::drop() {
    // The bytes land in the loop's scratch buffer and are not looked at. Dropping ends at the
    // client's end of stream, an error, more than 64 MiB, or the 5 s deadline that sweep() checks.
    socket_.async_read_some(asio::buffer(loop_.scratch),
                            [self = shared_from_this()](boost::system::error_code ec, size_t n) {
                                if (self->state_ == State::Closed) {
                                    return;
                                }
                                self->lingered_ += n;
                                if (ec || self->lingered_ > kMaxLinger) {
                                    self->close();
                                } else {
                                    self->drop();
                                }
                            });
}

void Connection::log(int status) {
    AccessRecord record;
    record.client = client_.empty() ? remote_ : client_;
    record.method = request_.method;
    record.path = request_.path;
    record.status = status;
    record.result = resultOf(*body_);
    record.bytes = body_->size();
    // Time runs from the complete head, so waiting for the head is not counted but receiving the
    // body is.
    record.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - request_.start).count();
    record.id = request_.id;
    host_.finished(record, request_.route);
}

} // namespace velmira
