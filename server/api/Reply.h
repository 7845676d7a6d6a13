#pragma once

#include "common/ResultCodes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace velmira {

// The variables of one reply, `result` first, in the order they are sent.
class Reply {
public:
    static Reply code(int result) { return Reply(result); }
    // A reply whose form-encoded text is already made (a cached list).
    static Reply encoded(int result, std::shared_ptr<const std::string> body) {
        Reply reply(result);
        reply.body_ = std::move(body);
        return reply;
    }

    Reply& add(std::string name, std::string value) {
        fields_.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    int result() const { return result_; }
    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    // The reply body: the fields, form-encoded.
    std::string body() const;
    // The same, shared with the cache it came from, if any.
    std::shared_ptr<const std::string> sharedBody() const;

private:
    explicit Reply(int result) : result_(result) { fields_.emplace_back("result", std::to_string(result)); }

    int result_;
    std::vector<std::pair<std::string, std::string>> fields_;
    std::shared_ptr<const std::string> body_;
};

} // namespace velmira
