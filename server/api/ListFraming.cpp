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

namespace {

// The fields both layouts have, each at its layout's position.
template <class Layout> std::vector<std::string> sharedFields(const Look& look) {
    std::vector<std::string> fields(Layout::Count);
    fields[Layout::DbNo] = std::to_string(look.no);
    fields[Layout::MemberId] = look.memberId;
    fields[Layout::MemberFlag] = std::to_string(look.memberFlag);
    fields[Layout::SaveData] = look.saveData;
    fields[Layout::VelmiraIndex] = std::to_string(look.goodsNo);
    fields[Layout::VelmiraName] = look.goodsTitle;
    fields[Layout::VelmiraPoint] = std::to_string(look.pointSum);
    fields[Layout::VelmiraOpinionCount] = std::to_string(look.voteCount);
    fields[Layout::Mobile] = std::to_string(look.mobile);
    return fields;
}

} // namespace

std::string ListFraming::myList(const std::vector<Look>& looks) {
    std::string out;
    for (const auto& look : looks) {
        auto fields = sharedFields<ListLayout::MyList>(look);
        fields[ListLayout::MyList::FashionShowBool] = std::to_string(look.inShow ? 1 : 0);
        appendRecord(out, fields);
    }
    return out;
}

std::string ListFraming::showList(const std::vector<Look>& looks) {
    std::string out;
    for (const auto& look : looks) {
        auto fields = sharedFields<ListLayout::Show>(look);
        // A look is scored by its own number.
        fields[ListLayout::Show::VelmiraListNo] = std::to_string(look.no);
        appendRecord(out, fields);
    }
    return out;
}

} // namespace velmira
