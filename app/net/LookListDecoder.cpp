#include "net/LookListDecoder.h"

namespace velmira {

namespace {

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
    explicit FieldReader(const std::vector<std::string>& fields) : fields_(fields) {}

    void number(std::size_t at, double& target) const {
        if (at < fields_.size()) {
            target = ServerReply::toNumber(fields_[at]);
        }
    }
    void text(std::size_t at, std::string& target) const {
        if (at < fields_.size()) {
            target = fields_[at];
        }
    }

private:
    const std::vector<std::string>& fields_;
};

void readMyList(const FieldReader& in, LookRecord& look) {
    using F = ListLayout::MyList;
    in.number(F::DbNo, look.dbNo);
    in.text(F::MemberId, look.memberID);
    in.number(F::MemberFlag, look.memberFlag);
    in.number(F::FashionShowBool, look.fashionShowBool);
    in.text(F::SaveData, look.saveData);
    in.text(F::VelmiraIndex, look.velmiraIndex);
    in.text(F::VelmiraName, look.velmiraName);
    in.number(F::VelmiraPoint, look.velmiraPoint);
    in.number(F::VelmiraOpinionCount, look.velmiraOpinionCount);
    in.number(F::Mobile, look.mobile);
}

void readShow(const FieldReader& in, LookRecord& look) {
    using F = ListLayout::Show;
    in.number(F::DbNo, look.dbNo);
    in.text(F::MemberId, look.memberID);
    in.number(F::MemberFlag, look.memberFlag);
    in.text(F::SaveData, look.saveData);
    in.number(F::VelmiraListNo, look.velmiraListNo);
    in.number(F::VelmiraPoint, look.velmiraPoint);
    in.number(F::VelmiraOpinionCount, look.velmiraOpinionCount);
    in.text(F::VelmiraName, look.velmiraName);
    in.text(F::VelmiraIndex, look.velmiraIndex);
    in.number(F::Mobile, look.mobile);
    look.fashionShowBool = 1;
}

} // namespace

std::vector<std::vector<std::string>> LookListDecoder::splitRecords(const std::string& list) {
    std::vector<std::string> pieces = splitAt(list, ListLayout::RECORD_TERMINATOR);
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
        readMyList(in, look);
    } else {
        readShow(in, look);
    }
    decodeLookCode(look);
    return look;
}

void LookListDecoder::decodeLookCode(LookRecord& look) {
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
    list.listTotal = reply.number("listTotal");
    return list;
}

} // namespace velmira
