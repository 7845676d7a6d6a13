#include "ServerOptions.h"
#include "api/Routes.h"
#include "api/ServerClock.h"
#include "api/ServiceContext.h"
#include "api/StoreMetrics.h"
#include "auth/PasswordHasher.h"
#include "backup/BackupCommand.h"
#include "http/HttpServer.h"
#include "http/OpsEndpoints.h"
#include "log/Log.h"
#include "mail/OutboxMailer.h"
#include "mail/SmtpMailer.h"
#include "store/StoreFactory.h"
#include "web/StaticSite.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <curl/curl.h>
#include <memory>
#include <pthread.h>
#include <sodium.h>
#include <thread>

using namespace velmira;

namespace {

std::unique_ptr<Mailer> makeMailer(const ServerOptions& options) {
    if (!options.smtpUrl.empty()) {
        return std::make_unique<SmtpMailer>(options.smtpUrl, options.mailFrom);
    }
    logLine(LogLevel::Info,
            "no SMTP server set (--smtp): mail is written to the outbox " + options.outboxDir);
    auto outbox = std::make_unique<OutboxMailer>(options.outboxDir, options.mailFrom);
    std::string error;
    if (!outbox->prepare(error)) {
        logLine(LogLevel::Warning, error + "; mail fails until it can be made");
    }
    return outbox;
}

// Test runs set this to keep each hash at the library's minimum cost.
bool minimumHashCost() {
    const char* value = std::getenv("VELMIRA_TEST_MIN_PWHASH");
    return value && std::string(value) == "1";
}

int storeConnections(const ServerOptions& options) {
    return options.dbConnections > 0 ? options.dbConnections : options.threads + options.workThreads;
}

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

HttpEndpoints endpointsOf(const Routes& routes, const StaticSite& site) {
    HttpEndpoints endpoints;
    endpoints.has = [&routes](const std::string& path) { return routes.has(path); };
    endpoints.handle = [&routes](const std::string& path, std::string_view body, const std::string& client) {
        return routes.handle(path, body, client).sharedBody();
    };
    endpoints.refused = Reply::code(Result::Refused).body();
    endpoints.quick = &Routes::quick;
    if (site.isOpen()) {
        endpoints.files = [&site](const HttpFileRequest& request) -> std::optional<HttpFileAnswer> {
            auto answer =
                site.answer(request.method, request.target, request.acceptEncoding, request.ifNoneMatch);
            if (!answer) {
                return std::nullopt;
            }
            HttpFileAnswer file{answer->status, {}, std::move(answer->body)};
            for (auto& header : answer->headers) {
                file.headers.emplace_back(std::move(header.name), std::move(header.value));
            }
            return file;
        };
    }
    return endpoints;
}

// The operator's server: one thread of each kind is plenty for probes and scrapes.
std::unique_ptr<HttpServer> opsServer(const Metrics& metrics, Store& store) {
    HttpServerOptions ops;
    ops.limits.maxPerAddress = 16;
    return std::make_unique<HttpServer>(opsEndpoints(metrics, [&store] { return store.answers(); }), ops);
}

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

int main(int argc, char** argv) {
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
    std::signal(SIGPIPE, SIG_IGN);
    // Blocked before any thread starts, so only the waiter below sees them.
    sigset_t signals = stopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // By default one store connection for every thread that runs handlers.
    auto store =
        StoreFactory::open(options->dbUrl, error, static_cast<std::size_t>(storeConnections(*options)));
    if (!store) {
        logLine(LogLevel::Error, error);
        return 1;
    }
    if (minimumHashCost()) {
        logLine(LogLevel::Warning, "password hashes at minimum cost (test setting)");
    }
    PasswordHasher hasher(minimumHashCost());
    auto mailer = makeMailer(*options);
    if (ServerClock::isShifted()) {
        logLine(LogLevel::Warning, "the clock is moved by a file (test setting)");
    }
    Metrics metrics;
    watchStorePool(metrics, *store);
    ServiceContext context(*store, hasher, *mailer, ServerClock::fromEnvironment(), options->sessions);
    context.countInto(metrics);
    Routes routes(context, options->limits);
    StaticSite site;
    if (!options->webDir.empty() && !site.open(options->webDir, error)) {
        logLine(LogLevel::Error, error);
        return 1;
    }
    HttpServerOptions serving = httpOptions(*options);
    serving.metrics = &metrics;
    HttpServer server(endpointsOf(routes, site), serving);

    int port = server.bind(options->host, options->port);
    if (port < 0) {
        logLine(LogLevel::Error, "cannot listen on " + options->host + ":" + std::to_string(options->port));
        return 1;
    }
    std::unique_ptr<HttpServer> ops;
    int opsPort = -1;
    if (options->metricsPort >= 0) {
        ops = opsServer(metrics, *store);
        opsPort = ops->bind(options->metricsHost, options->metricsPort);
        if (opsPort < 0) {
            logLine(LogLevel::Error,
                    "cannot listen on " + options->metricsHost + ":" + std::to_string(options->metricsPort));
            return 1;
        }
    }
    std::atomic<bool> signalled{false};
    std::thread waiter([&server, &signalled, signals] {
        int received = 0;
        sigwait(&signals, &received);
        signalled = true;
        server.stop();
    });
    std::printf("listening on http://%s:%d\n", options->host.c_str(), port);
    if (ops) {
        std::printf("metrics on http://%s:%d\n", options->metricsHost.c_str(), opsPort);
    }
    std::fflush(stdout);
    std::thread operating;
    if (ops) {
        operating = std::thread([&ops] { ops->run(); });
    }
    bool served = server.run();
    if (ops) {
        ops->stop();
        operating.join();
    }
    if (!signalled) {
        pthread_kill(waiter.native_handle(), SIGTERM);
    }
    waiter.join();
    curl_global_cleanup();
    return served ? 0 : 1;
}
