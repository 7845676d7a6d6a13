/*
 * Turns seed text, one line at a time, into form posts to a running content server. run splits the
 * line and picks a handler; the handlers send through post, which adds the application name and
 * decodes the reply. A handler stops at the first refusal, and the message travels up through
 * error. player stores the token that later commands send, so a player must have been joined
 * through this same Seeder before looks, score, ask or friends can act for them.
 */
#include "Seeder.h"

#include <httplib.h>

#include <algorithm>
#include <sstream>

namespace velmira::seed {

namespace {

constexpr const char* kBase = "/4_velmira/";
constexpr const char* kAppName = "quorin_velmira";
constexpr const char* kGoodsNo = "1";

// A percent sign with fewer than two characters after it is copied as it stands. "%41" becomes "A"
// and "a+b" becomes "a b".
std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::map<std::string, std::string> decode(const std::string& body) {
    std::map<std::string, std::string> vars;
    std::istringstream in(body);
    std::string pair;
    // The split comes before the unescaping, so an escaped "%26" or "%3D" inside a value is not
    // taken for a separator.
    while (std::getline(in, pair, '&')) {
        const auto eq = pair.find('=');
        // A pair without "=" becomes a key with an empty value, and a repeated key keeps its last
        // value.
        vars[unescape(pair.substr(0, eq))] = eq == std::string::npos ? "" : unescape(pair.substr(eq + 1));
    }
    return vars;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

// An item counts only once its "#" is reached: "ann#bob#" gives two items, empty text gives none,
// and characters after the last "#" are not returned.
std::vector<std::string> hashList(const std::string& text) {
    std::vector<std::string> items;
    std::string item;
    for (char c : text) {
        if (c == '#') {
            items.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    return items;
}

std::string hashText(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) {
        text += item + "#";
    }
    return text;
}

std::vector<std::string> without(std::vector<std::string> items, const std::string& id) {
    std::erase(items, id);
    return items;
}

std::vector<std::string> with(std::vector<std::string> items, const std::string& id) {
    items.push_back(id);
    return items;
}

} // namespace

Seeder::Seeder(const std::string& baseUrl) : client_(std::make_unique<httplib::Client>(baseUrl)) {
    client_->set_keep_alive(true);
    client_->set_tcp_nodelay(true);
    client_->set_read_timeout(30);
}

Seeder::~Seeder() = default;

std::string Seeder::lookCode(int n) {
    // Twelve slots in look-code order: hair, shirt, jacket, glasses | pants, tights, shoes | hair bow,
    // earring, necklace, bag, belt. Hair, shirt, pants, tights and shoes are always worn; the rest come and
    // go.
    int items[12];
    for (int slot = 0; slot < 12; ++slot) {
        // For n from 0 up this yields 1 to 14, which leaves 0 for an empty slot. Hair moves on by
        // 3 modulo 14 with each n, so two neighbouring outfits cannot be the same.
        items[slot] = (n * (2 * slot + 3) + 5 * slot) % 14 + 1;
    }
    const int sometimes[] = {2, 3, 7, 8, 9, 10, 11};
    for (int k = 0; k < 7; ++k) {
        // The divisor runs 2, 3, 4 and repeats, and a slot keeps its garment only when n + k
        // divides evenly. For n = 0 that holds for k = 0 and k = 6, and the code is
        // "0#1,6,11,0#7,12,3#0,0,0,0,14".
        if ((n + k) % (k % 3 + 2) != 0) {
            items[sometimes[k]] = 0;
        }
    }
    auto group = [&items](int from, int to) {
        std::string text;
        for (int slot = from; slot < to; ++slot) {
            text += (slot == from ? "" : ",") + std::to_string(items[slot]);
        }
        return text;
    };
    return "0#" + group(0, 4) + "#" + group(4, 7) + "#" + group(7, 12);
}

// form is a copy because APPNAME is added to it here. Without an answer reply stays as it was;
// with one, only the result field decides, not the HTTP status. A reply that lacks the field reads
// as empty text and counts as refused.
bool Seeder::post(const std::string& endpoint, Form form, Form& reply, std::string& error) {
    form["APPNAME"] = kAppName;
    httplib::Params params(form.begin(), form.end());
    auto result = client_->Post((kBase + endpoint).c_str(), params);
    if (!result) {
        error = endpoint + ": no answer (" + httplib::to_string(result.error()) + ")";
        return false;
    }
    reply = decode(result->body);
    if (reply["result"] != "0") {
        error = endpoint + ": result " + reply["result"];
        return false;
    }
    return true;
}

bool Seeder::known(const std::string& id, std::string& error) const {
    if (tokens_.count(id)) {
        return true;
    }
    error = "no player " + id + " was seeded";
    return false;
}

bool Seeder::run(const std::string& line, std::string& error) {
    // Without a "#" find returns npos and substr takes the entire line. Blank and comment-only
    // lines succeed and send nothing.
    const std::vector<std::string> args = words(line.substr(0, line.find('#')));
    if (args.empty()) {
        return true;
    }
    const std::string& verb = args[0];
    if (verb == "player" && args.size() == 4) {
        return player(args, error);
    }
    if (verb == "looks" && (args.size() == 3 || (args.size() == 4 && args[3] == "entered"))) {
        return looks(args, error);
    }
    if (verb == "score" && args.size() == 5) {
        return score(args, error);
    }
    if (verb == "ask" && args.size() == 3) {
        return ask(args[1], args[2], error);
    }
    if (verb == "friends" && args.size() == 3) {
        return ask(args[1], args[2], error) && accept(args[2], args[1], error);
    }
    error =
        "cannot read \"" + line +
        "\" (there is: player ID PASS FLAG, looks ID N [entered], score VOTER OWNER K POINTS, ask FROM TO, "
        "friends A B)";
    return false;
}

// compareinfo.php reserves the ID and insertinfo.php turns the reservation into an account, so the
// order matters. Both fill the same reply, which holds the second answer when the token is read.
bool Seeder::player(const std::vector<std::string>& args, std::string& error) {
    const std::string& id = args[1];
    Form reply;
    if (!post("compareinfo.php", {{"ID", id}}, reply, error) ||
        !post("insertinfo.php",
              {{"ID", id}, {"PASS", args[2]}, {"EMAIL", id + "@velmira.test"}, {"FLAG", args[3]}}, reply,
              error)) {
        return false;
    }
    tokens_[id] = reply["token"];
    return true;
}

bool Seeder::looks(const std::vector<std::string>& args, std::string& error) {
    const std::string& id = args[1];
    if (!known(id, error)) {
        return false;
    }
    const int count = std::stoi(args[2]);
    Form reply;
    for (int i = 0; i < count; ++i) {
        // The counter belongs to the Seeder and not to the player, so looks of different players
        // continue one sequence of outfits.
        const std::string code = lookCode(outfits_++);
        if (!post("new_dress_room_update_info.php",
                  {{"ID", id},
                   {"TOKEN", tokens_[id]},
                   {"SAVEDATA", code},
                   {"FLAG", "0"},
                   {"SHOW_BOOL", "0"},
                   {"GOODS_TITLE", "Sorvane"},
                   {"GOODS_NO", kGoodsNo},
                   {"MOBILE", "1"}},
                  reply, error)) {
            return false;
        }
    }
    if (args.size() < 4) {
        return true;
    }
    std::vector<std::string> numbers;
    if (!lookNumbers(id, numbers, error)) {
        return false;
    }
    // The my room lists the newest first: the looks just saved.
    numbers.resize(std::min(numbers.size(), static_cast<std::size_t>(count)));
    for (const std::string& no : numbers) {
        if (!post("set_attend_image.php",
                  {{"ID", id}, {"TOKEN", tokens_[id]}, {"LIST_NO", no}, {"SHOW_BOOL", "1"}}, reply, error)) {
            return false;
        }
    }
    return true;
}

bool Seeder::lookNumbers(const std::string& owner, std::vector<std::string>& numbers, std::string& error) {
    numbers.clear();
    // A page with fewer than 100 records is the last one. 250 looks take three requests; exactly
    // 100 take two, the second bringing none.
    for (int start = 0;; start += 100) {
        Form reply;
        if (!post("get_my_image_thumb_list_AIR.php",
                  {{"ID", owner},
                   {"FASHION_SHOW_INDEX", kGoodsNo},
                   {"STARTINDEX", std::to_string(start)},
                   {"LIMITINDEX", "100"}},
                  reply, error)) {
            return false;
        }
        const std::string& list = reply["myThumbImageList"];
        // The record end begins with the same text as the field separator, so records are cut at
        // the longer text first. The look number is what stands before the first separator in a
        // record.
        const std::string terminator = "quorin_velmiracomplete";
        int records = 0;
        for (std::size_t at = 0, end; (end = list.find(terminator, at)) != std::string::npos;
             at = end + terminator.size()) {
            const std::string record = list.substr(at, end - at);
            numbers.push_back(record.substr(0, record.find("quorin_velmira")));
            ++records;
        }
        if (records < 100) {
            return true;
        }
    }
}

bool Seeder::score(const std::vector<std::string>& args, std::string& error) {
    const std::string& voter = args[1];
    const std::string& owner = args[2];
    std::vector<std::string> numbers;
    if (!known(voter, error) || !lookNumbers(owner, numbers, error)) {
        return false;
    }
    // K counts from 0 at the head of the owner's list, so with three looks it may be 0, 1 or 2.
    // Only the voter needs a token here; the owner just needs looks on the server.
    const auto k = static_cast<std::size_t>(std::stoul(args[3]));
    if (k >= numbers.size()) {
        error = owner + " has no look " + args[3];
        return false;
    }
    Form reply;
    return post("set_fashionshow_point_add.php",
                {{"ID", voter},
                 {"TOKEN", tokens_[voter]},
                 {"ADDED_POINT_USER_ID", owner},
                 {"VELMIRA_LIST_NO", numbers[k]},
                 {"ADD_POINT_VALUE", args[4]}},
                reply, error);
}

bool Seeder::ask(const std::string& from, const std::string& to, std::string& error) {
    Form reply;
    return known(from, error) && known(to, error) &&
           post("set_fashionshow_friend_add.php",
                {{"ID", from}, {"TOKEN", tokens_[from]}, {"ADDED_USER_ID", to}}, reply, error);
}

// Works out the new lists of both sides from the ones the server holds and sends them back in one
// post. It does not call known itself and relies on ask having checked both IDs.
bool Seeder::accept(const std::string& player, const std::string& other, std::string& error) {
    Form lists;
    if (!post("get_friend_data.php", {{"ID", player}, {"TOKEN", tokens_[player]}, {"ADDED_USER_ID", other}},
              lists, error)) {
        return false;
    }
    Form reply;
    // If the player's friend list is "cat#" and other is "bob", USER_FRIEND_DATA becomes
    // "cat#bob#" and bob leaves both pending lists. The last three fields do the same on the other
    // side with the player's ID.
    return post("set_fashionshow_friend_accepte.php",
                {{"USER_ID", player},
                 {"TOKEN", tokens_[player]},
                 {"FRIEND_ID", other},
                 {"USER_FRIEND_DATA", hashText(with(hashList(lists["friend"]), other))},
                 {"USER_FRIEND_TEMP", hashText(without(hashList(lists["friendTemp"]), other))},
                 {"USER_FRIEND_REQUEST", hashText(without(hashList(lists["friendTempRequest"]), other))},
                 {"FRIEND_DATA", hashText(with(hashList(lists["yourfriend"]), player))},
                 {"FRIEND_TEMP", hashText(without(hashList(lists["yourfriendTemp"]), player))},
                 {"FRIEND_REQUEST", hashText(without(hashList(lists["yourfriendTempRequest"]), player))}},
                reply, error);
}

} // namespace velmira::seed
