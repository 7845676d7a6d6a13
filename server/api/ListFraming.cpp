/*
 * Turns looks read from the store into the record text of the two list replies. Both list
 * functions keep one vector of strings sized by their layout, refill it for a look through
 * setSharedFields and a field of their own, and let appendRecord join it onto the growing text. No
 * looks give an empty text.
 */
#include "api/ListFraming.h"

namespace velmira {

void ListFraming::appendRecord(std::string& out, const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        // Separators stand between fields, so three fields give two separators and then one
        // terminator.
        if (i > 0) {
            out += ListLayout::FIELD_SEPARATOR;
        }
        out += fields[i];
    }
    out += ListLayout::RECORD_TERMINATOR;
}

namespace {

// Looks are framed through one set of fields, so a page costs no allocation a look.
template <class Layout> void setSharedFields(std::vector<std::string>& fields, const Look& look) {
    fields[Layout::DbNo] = std::to_string(look.no);
    fields[Layout::MemberId] = look.memberId;
    fields[Layout::MemberFlag] = std::to_string(look.memberFlag);
    fields[Layout::SaveData] = look.saveData;
    fields[Layout::VelmiraIndex] = std::to_string(look.goodsNo);
    fields[Layout::VelmiraName] = look.goodsTitle;
    fields[Layout::VelmiraPoint] = std::to_string(look.pointSum);
    fields[Layout::VelmiraOpinionCount] = std::to_string(look.voteCount);
    fields[Layout::Mobile] = std::to_string(look.mobile);
}

// A record is about a hundred and fifty bytes.
constexpr size_t kRecordGuess = 160;

} // namespace

std::string ListFraming::myList(const std::vector<Look>& looks) {
    std::string out;
    out.reserve(looks.size() * kRecordGuess);
    // Sized once up front, since setSharedFields writes by index. A position that nothing fills
    // would go out as an empty field and still keep its separator.
    std::vector<std::string> fields(ListLayout::MyList::Count);
    for (const auto& look : looks) {
        setSharedFields<ListLayout::MyList>(fields, look);
        fields[ListLayout::MyList::FashionShowBool].assign(1, look.inShow ? '1' : '0');
        appendRecord(out, fields);
    }
    return out;
}

std::string ListFraming::showList(const std::vector<Look>& looks) {
    std::string out;
    out.reserve(looks.size() * kRecordGuess);
    std::vector<std::string> fields(ListLayout::Show::Count);
    for (const auto& look : looks) {
        setSharedFields<ListLayout::Show>(fields, look);
        // A look is scored by its own number.
        fields[ListLayout::Show::VelmiraListNo] = std::to_string(look.no);
        appendRecord(out, fields);
    }
    return out;
}

} // namespace velmira
