// The yardstick for login throughput: the server's own password hasher,
// verifying on THREADS threads for SECONDS, with nothing else around it.
//
//   hash_probe SECONDS THREADS   prints hashes a second
#include "auth/PasswordHasher.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <sodium.h>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3 || sodium_init() < 0) {
        std::fprintf(stderr, "usage: hash_probe SECONDS THREADS\n");
        return 2;
    }
    const double seconds = std::stod(argv[1]);
    velmira::PasswordHasher hasher;
    const std::string hash = hasher.hash("benchpw2");
    std::atomic<long> verified{0};
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    for (int i = 0; i < std::stoi(argv[2]); ++i) {
        threads.emplace_back([&] {
            while (std::chrono::steady_clock::now() < end) {
                verified += hasher.verify(hash, "benchpw2") ? 1 : 0;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::printf("%.1f\n", static_cast<double>(verified) / seconds);
    return 0;
}
