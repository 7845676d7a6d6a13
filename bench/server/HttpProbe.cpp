// The server's HTTP layer alone: every POST is answered with the bytes of one
// file, on the same event loops, parser and access log as velmira-server.
//
//   http_probe FILE PORT THREADS
#include "http/HttpServer.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: http_probe FILE PORT THREADS\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    auto reply = std::make_shared<const std::string>(bytes.str());
    velmira::HttpEndpoints endpoints;
    endpoints.has = [](const std::string&) { return true; };
    endpoints.handle = [&reply](const std::string&, std::string_view, const std::string&) { return reply; };
    endpoints.quick = [](const std::string&) { return true; };
    velmira::HttpServerOptions options;
    options.ioThreads = std::stoi(argv[3]);
    velmira::HttpServer server(std::move(endpoints), options);
    int port = server.bind("127.0.0.1", std::stoi(argv[2]));
    if (port < 0) {
        return 1;
    }
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread waiter([&] {
        int received = 0;
        sigwait(&signals, &received);
        server.stop();
    });
    std::printf("listening on http://127.0.0.1:%d\n", port);
    std::fflush(stdout);
    server.run();
    waiter.join();
    return 0;
}
