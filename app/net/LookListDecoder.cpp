/*
 * Turns the packed text of a list reply into look records. decode splits the list into records and
 * fields, record copies fields by position for the given layout, and decodeLookCode then unpacks
 * the saved look code into a type and three groups. Short input is tolerated: missing fields keep
 * the record's defaults.
 */
#include "net/LookListDecoder.h"

namespace velmira {

namespace {

// Empty pieces are kept, since positions carry meaning: "a,,b" gives "a", "", "b", and empty text
// gives one empty piece. The result therefore has at least one item. The separator must not be
// empty, or the search would not advance.
std::vector<std::string> splitAt(const std::string& text, std::string_view separator) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    for (auto found = text.find(separator); found != std::string::npos; found = text.find(separator, start)) {
        pieces.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// Reads the fields of one record by position; a position past the end leaves the target as it is.
class FieldReader {
public:
    // Holds a reference, so the field vector must outlive the reader.
    explicit FieldReader(const std::vector<std::string>& fields) : fields_(fields) {}

    void number(std::size_t at, double& target) const {
        if (at < fields_.size()) {
            target = ServerReply::toNumber(fields_[at]);
        }
    }
    void text(std::size_t at, std::string& target) const {
        // A field that is present but empty still overwrites the target; only a missing one leaves
        // it alone.
        if (at < fields_.size()) {
            target = fields_[at];
        }
    }

private:
    const std::vector<std::string>& fields_;
};

// The fields both layouts have, each at its layout's position.
template <class Layout> void readShared(const FieldReader& in, LookRecord& look) {
    // The positions come from the Layout type at compile time, so a layout must define all nine
    // names used here.
    in.number(Layout::DbNo, look.dbNo);
    in.text(Layout::MemberId, look.memberID);
    in.number(Layout::MemberFlag, look.memberFlag);
    in.text(Layout::SaveData, look.saveData);
    in.text(Layout::VelmiraIndex, look.velmiraIndex);
    in.text(Layout::VelmiraName, look.velmiraName);
    in.number(Layout::VelmiraPoint, look.velmiraPoint);
    in.number(Layout::VelmiraOpinionCount, look.velmiraOpinionCount);
    in.number(Layout::Mobile, look.mobile);
}

} // namespace

std::vector<std::vector<std::string>> LookListDecoder::splitRecords(const std::string& list) {
    std::vector<std::string> pieces = splitAt(list, ListLayout::RECORD_TERMINATOR);
    // Two terminated records split into three pieces, the last one empty. Dropping it also
    // discards an unterminated record, and empty text yields no records. splitAt's guaranteed
    // piece makes pop_back valid.
    pieces.pop_back();
    std::vector<std::vector<std::string>> records;
    records.reserve(pieces.size());
    for (const auto& piece : pieces) {
        records.push_back(splitAt(piece, ListLayout::FIELD_SEPARATOR));
    }
    return records;
}

LookRecord LookListDecoder::record(const std::vector<std::string>& fields, Layout layout) {
    LookRecord look;
    const FieldReader in(fields);
    if (layout == Layout::MyList) {
        readShared<ListLayout::MyList>(in, look);
        in.number(ListLayout::MyList::FashionShowBool, look.fashionShowBool);
    } else {
        readShared<ListLayout::Show>(in, look);
        in.number(ListLayout::Show::VelmiraListNo, look.velmiraListNo);
        // The show lists only looks in the show.
        look.fashionShowBool = 1;
    }
    // Must follow readShared, which fills the saveData decoded here.
    decodeLookCode(look);
    return look;
}

void LookListDecoder::decodeLookCode(LookRecord& look) {
    // "2#a,b##c" gives type 2, upArea "a" and "b", downArea with one empty string, and etcArea
    // "c". With just "2" all three groups are empty vectors. Pieces past the fourth are ignored.
    const std::vector<std::string> pieces = splitAt(look.saveData, "#");
    look.type = ServerReply::toNumber(pieces[0]);
    std::vector<std::string>* groups[] = {&look.upArea, &look.downArea, &look.etcArea};
    for (std::size_t group = 0; group < 3; ++group) {
        *groups[group] =
            group + 1 < pieces.size() ? splitAt(pieces[group + 1], ",") : std::vector<std::string>();
    }
}

LookList LookListDecoder::decode(const ServerReply& reply, Layout layout) {
    LookList list;
    for (const auto& fields : splitRecords(reply.textOr("myThumbImageList"))) {
        list.listObjArr.push_back(record(fields, layout));
    }
    // The server's own total, which is independent of how many records this block held.
    list.listTotal = reply.number("listTotal");
    return list;
}

} // namespace velmira
