#include "api/ListFraming.h"

namespace velmira {

void ListFraming::appendRecord(std::string& out, const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += kFieldSeparator;
        }
        out += fields[i];
    }
    out += kRecordTerminator;
}

std::string ListFraming::myList(const std::vector<Look>& looks) {
    std::string out;
    for (const auto& look : looks) {
        appendRecord(out, {std::to_string(look.no), look.memberId, std::to_string(look.memberFlag),
                           look.inShow ? "1" : "0", look.saveData, std::to_string(look.goodsNo),
                           look.goodsTitle, std::to_string(look.pointSum), std::to_string(look.voteCount),
                           std::to_string(look.mobile)});
    }
    return out;
}

std::string ListFraming::showList(const std::vector<Look>& looks) {
    std::string out;
    for (const auto& look : looks) {
        appendRecord(out,
                     {std::to_string(look.no), look.memberId, std::to_string(look.memberFlag), look.saveData,
                      std::to_string(look.no), std::to_string(look.pointSum), std::to_string(look.voteCount),
                      look.goodsTitle, std::to_string(look.goodsNo), std::to_string(look.mobile)});
    }
    return out;
}

} // namespace velmira
