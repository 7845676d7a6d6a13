#include "api/ListFraming.h"

namespace velmira {

void ListFraming::appendRecord(std::string& out, const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += ListLayout::FIELD_SEPARATOR;
        }
        out += fields[i];
    }
    out += ListLayout::RECORD_TERMINATOR;
}

std::string ListFraming::myList(const std::vector<Look>& looks) {
    using F = ListLayout::MyList;
    std::string out;
    std::vector<std::string> fields(F::Count);
    for (const auto& look : looks) {
        fields[F::DbNo] = std::to_string(look.no);
        fields[F::MemberId] = look.memberId;
        fields[F::MemberFlag] = std::to_string(look.memberFlag);
        fields[F::FashionShowBool] = std::to_string(look.inShow ? 1 : 0);
        fields[F::SaveData] = look.saveData;
        fields[F::VelmiraIndex] = std::to_string(look.goodsNo);
        fields[F::VelmiraName] = look.goodsTitle;
        fields[F::VelmiraPoint] = std::to_string(look.pointSum);
        fields[F::VelmiraOpinionCount] = std::to_string(look.voteCount);
        fields[F::Mobile] = std::to_string(look.mobile);
        appendRecord(out, fields);
    }
    return out;
}

std::string ListFraming::showList(const std::vector<Look>& looks) {
    using F = ListLayout::Show;
    std::string out;
    std::vector<std::string> fields(F::Count);
    for (const auto& look : looks) {
        fields[F::DbNo] = std::to_string(look.no);
        fields[F::MemberId] = look.memberId;
        fields[F::MemberFlag] = std::to_string(look.memberFlag);
        fields[F::SaveData] = look.saveData;
        // A look is scored by its own number.
        fields[F::VelmiraListNo] = std::to_string(look.no);
        fields[F::VelmiraPoint] = std::to_string(look.pointSum);
        fields[F::VelmiraOpinionCount] = std::to_string(look.voteCount);
        fields[F::VelmiraName] = look.goodsTitle;
        fields[F::VelmiraIndex] = std::to_string(look.goodsNo);
        fields[F::Mobile] = std::to_string(look.mobile);
        appendRecord(out, fields);
    }
    return out;
}

} // namespace velmira
