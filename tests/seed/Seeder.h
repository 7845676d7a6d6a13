#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace httplib {
class Client;
}

namespace velmira::seed {

// Speaks the content server's protocol as the game does, one seed command at a time:
//   player ID PASS FLAG        join with both steps
//   looks ID N [entered]       N new looks of different outfits, entered in the show when asked
//   score VOTER OWNER K POINTS VOTER gives POINTS to the owner's K-th look, counted as the my room lists them
//   ask FROM TO                a friend request
//   friends A B                A asks B, B accepts
class Seeder {
public:
    explicit Seeder(const std::string& baseUrl);
    ~Seeder();

    // False with a message naming what the server refused.
    bool run(const std::string& line, std::string& error);

    // The look code of the n-th seeded outfit: at least five garments, different from its neighbours.
    static std::string lookCode(int n);

private:
    using Form = std::map<std::string, std::string>;

    bool post(const std::string& endpoint, Form form, Form& reply, std::string& error);
    bool player(const std::vector<std::string>& args, std::string& error);
    bool looks(const std::vector<std::string>& args, std::string& error);
    bool score(const std::vector<std::string>& args, std::string& error);
    bool ask(const std::string& from, const std::string& to, std::string& error);
    bool accept(const std::string& player, const std::string& other, std::string& error);
    bool lookNumbers(const std::string& owner, std::vector<std::string>& numbers, std::string& error);
    bool known(const std::string& id, std::string& error) const;

    std::unique_ptr<httplib::Client> client_;
    std::map<std::string, std::string> tokens_;
    int outfits_ = 0;
};

} // namespace velmira::seed
