/*
 * Starts the server process and takes it down again. main() hands over to the backup command if
 * that is named, otherwise parses the options, initialises the libraries, and builds store,
 * mailer, routes and site before the HTTP server that calls into them. A waiter thread turns
 * SIGTERM or SIGINT into server.stop(), while the main thread stays in run(). Failures before
 * serving end with exit status 1, bad options with 2.
 */
#include "ServerOptions.h"
#include "api/Routes.h"
#include "api/ServerClock.h"
#include "api/ServiceContext.h"
#include "auth/PasswordHasher.h"
#include "backup/BackupCommand.h"
#include "common/Endpoints.h"
#include "http/HttpServer.h"
#include "mail/OutboxMailer.h"
#include "mail/SmtpMailer.h"
#include "store/StoreFactory.h"
#include "web/StaticSite.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <curl/curl.h>
#include <pthread.h>
#include <sodium.h>
#include <thread>

using namespace velmira;

namespace {

// An SMTP URL decides the choice; without one, mail goes to files.
std::unique_ptr<Mailer> makeMailer(const ServerOptions& options) {
    if (!options.smtpUrl.empty()) {
        return std::make_unique<SmtpMailer>(options.smtpUrl, options.mailFrom);
    }
    std::fprintf(stderr, "velmira-server: no SMTP server set (--smtp): mail is written to the outbox %s\n",
                 options.outboxDir.c_str());
    auto outbox = std::make_unique<OutboxMailer>(options.outboxDir, options.mailFrom);
    std::string error;
    // Not fatal: send() tries to make the folder again for each mail, so delivery starts once the
    // cause is gone.
    if (!outbox->prepare(error)) {
        std::fprintf(stderr, "velmira-server: %s; mail fails until it can be made\n", error.c_str());
    }
    return outbox;
}

// Test runs set this to keep each hash at the library's minimum cost.
bool minimumHashCost() {
    const char* value = std::getenv("VELMIRA_TEST_MIN_PWHASH");
    return value && std::string(value) == "1";
}

// Both kinds of thread count because quick handlers run on the I/O threads: 2 I/O and 4 work
// threads give 6 connections, unless the option sets a number above 0.
int storeConnections(const ServerOptions& options) {
    return options.dbConnections > 0 ? options.dbConnections : options.threads + options.workThreads;
}

// Limits not set here, such as the body size and the keep-alive time, stay at the defaults of
// HttpLimits. With 6 store connections the descriptors held back come to 32 + 3 * 6 = 50.
HttpServerOptions httpOptions(const ServerOptions& options) {
    HttpServerOptions http;
    http.ioThreads = options.threads;
    http.workThreads = options.workThreads;
    http.limits.maxConnections = options.maxConnections;
    http.limits.maxPerAddress = options.maxPerAddress;
    // A SQLite connection holds three descriptors (database, WAL, shared memory).
    http.limits.reservedDescriptors = static_cast<size_t>(32 + 3 * storeConnections(options));
    http.limits.requestDeadline = std::chrono::seconds(options.requestTimeout);
    http.trustedProxy = options.trustedProxy;
    return http;
}

// The closures hold `routes` and `site` by reference, so both must outlive the server that gets
// them.
HttpEndpoints endpointsOf(const Routes& routes, const StaticSite& site) {
    HttpEndpoints endpoints;
    endpoints.has = [&routes](const std::string& path) { return routes.has(path); };
    endpoints.handle = [&routes](const std::string& path, std::string_view body, const std::string& client) {
        return routes.handle(path, body, client).sharedBody();
    };
    endpoints.refused = Reply::code(Result::Refused).body();
    // The lists are reads, mostly from the reply cache: answered where they are
    // read. Everything else may hash a password or wait on a write lock.
    endpoints.quick = [](const std::string& path) {
        return path == endpointPath(Endpoint::ShowList) || path == endpointPath(Endpoint::MyList);
    };
    // Without an open site `files` stays unset and the server has nothing for GET and HEAD.
    if (site.isOpen()) {
        endpoints.files = [&site](const HttpFileRequest& request) -> std::optional<HttpFileAnswer> {
            auto answer =
                site.answer(request.method, request.target, request.acceptEncoding, request.ifNoneMatch);
            if (!answer) {
                return std::nullopt;
            }
            HttpFileAnswer file{answer->status, {}, std::move(answer->body)};
            // The site has a header type of its own, so names and values are moved over one pair
            // at a time.
            for (auto& header : answer->headers) {
                file.headers.emplace_back(std::move(header.name), std::move(header.value));
            }
            return file;
        };
    }
    return endpoints;
}

// One set serves both the mask and sigwait(), so a signal added here is blocked and waited for
// alike.
sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

int main(int argc, char** argv) {
    // Checked before the options are parsed, since the backup command reads the arguments itself.
    if (BackupCommand::isNamed(argc, argv)) {
        return BackupCommand::run(argc, argv);
    }
    std::string error;
    auto options = ServerOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "velmira-server: %s\n%s", error.c_str(), ServerOptions::usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(ServerOptions::usage().c_str(), stdout);
        return 0;
    }
    if (sodium_init() < 0 || curl_global_init(CURL_GLOBAL_DEFAULT) != 0) {
        std::fprintf(stderr, "velmira-server: cannot initialise libsodium or libcurl\n");
        return 1;
    }
    // Writing to a connection the peer has closed then returns an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    // Blocked before any thread starts, so only the waiter below sees them.
    sigset_t signals = stopSignals();
    // Threads inherit this mask, and sigwait() needs its signals blocked.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // By default one store connection for every thread that runs handlers.
    auto store =
        StoreFactory::open(options->dbUrl, error, static_cast<std::size_t>(storeConnections(*options)));
    if (!store) {
        std::fprintf(stderr, "velmira-server: %s\n", error.c_str());
        return 1;
    }
    if (minimumHashCost()) {
        std::fprintf(stderr, "velmira-server: password hashes at minimum cost (test setting)\n");
    }
    PasswordHasher hasher(minimumHashCost());
    auto mailer = makeMailer(*options);
    if (ServerClock::isShifted()) {
        std::fprintf(stderr, "velmira-server: the clock is moved by a file (test setting)\n");
    }
    // From here each object is built on earlier ones. Locals are destroyed in reverse order, so
    // the server goes before the routes and site its handlers refer to; keep that order when
    // adding one.
    ServiceContext context(*store, hasher, *mailer, ServerClock::fromEnvironment(), options->sessions);
    Routes routes(context, options->limits);
    StaticSite site;
    // An empty folder option leaves the site closed, which is allowed; a folder that was given but
    // does not open stops the start.
    if (!options->webDir.empty() && !site.open(options->webDir, error)) {
        std::fprintf(stderr, "velmira-server: %s\n", error.c_str());
        return 1;
    }
    HttpServer server(endpointsOf(routes, site), httpOptions(*options));

    int port = server.bind(options->host, options->port);
    if (port < 0) {
        std::fprintf(stderr, "velmira-server: cannot listen on %s:%d\n", options->host.c_str(),
                     options->port);
        return 1;
    }
    // Written by the waiter and read here after run() returns, hence atomic.
    std::atomic<bool> signalled{false};
    std::thread waiter([&server, &signalled, signals] {
        int received = 0;
        sigwait(&signals, &received);
        signalled = true;
        server.stop();
    });
    // Prints the port that bind() returned, which need not be the one asked for.
    std::printf("listening on http://%s:%d\n", options->host.c_str(), port);
    // Piped output is buffered, and whoever waits for this line would otherwise not see it yet.
    std::fflush(stdout);
    bool served = server.run();
    // When run() ends by itself the waiter still sits in sigwait(); this signal wakes it so that
    // join() can return.
    if (!signalled) {
        pthread_kill(waiter.native_handle(), SIGTERM);
    }
    // The waiter refers to `server` and `signalled`, so it must end before they do.
    waiter.join();
    curl_global_cleanup();
    return served ? 0 : 1;
}
