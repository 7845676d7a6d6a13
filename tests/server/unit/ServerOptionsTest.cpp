/*
 * Checks how command line arguments turn into the listen address for players and the separate one
 * for metrics. Each case is parsed as a full argument list and compared field by field, or must be
 * refused.
 */
#include "ServerOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmira {
namespace {

// The program name goes in front before any pointer is taken, because inserting moves the strings
// and would leave earlier pointers dangling.
std::optional<ServerOptions> parsed(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "velmira-server");
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    return ServerOptions::parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(ServerOptionsTest, ListenAddressesForPlayersAndOperatorsApart) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string host;
        int port;
        std::string metricsHost;
        int metricsPort;
    };
    // Without the option the metrics port is -1, which keeps it apart from 0, a port that may be
    // asked for. 65536 is one above the highest port.
    const Case cases[] = {
        {{}, true, "127.0.0.1", 8080, "", -1},
        {{"--metrics-listen", "127.0.0.1:0"}, true, "127.0.0.1", 8080, "127.0.0.1", 0},
        {{"--listen", "0.0.0.0:80", "--metrics-listen", "10.0.0.5:9100"},
         true,
         "0.0.0.0",
         80,
         "10.0.0.5",
         9100},
        {{"--metrics-listen", "9100"}, false, "", 0, "", 0},
        {{"--metrics-listen", "h:65536"}, false, "", 0, "", 0},
        {{"--metrics-listen", "h:"}, false, "", 0, "", 0},
        {{"--metrics-listen"}, false, "", 0, "", 0},
    };
    for (const auto& c : cases) {
        std::string error;
        auto options = parsed(c.args, error);
        std::string shown = c.args.empty() ? "(none)" : c.args.back();
        // An ASSERT, because the checks below dereference `options`.
        ASSERT_EQ(options.has_value(), c.ok) << shown << ": " << error;
        if (c.ok) {
            EXPECT_EQ(options->host, c.host) << shown;
            EXPECT_EQ(options->port, c.port) << shown;
            EXPECT_EQ(options->metricsHost, c.metricsHost) << shown;
            EXPECT_EQ(options->metricsPort, c.metricsPort) << shown;
        }
    }
}

} // namespace
} // namespace velmira
