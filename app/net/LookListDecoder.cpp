#include "net/LookListDecoder.h"

namespace velmira {

namespace {

std::vector<std::string> splitAt(const std::string& text, const std::string& separator) {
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
    in.number(0, look.dbNo);
    in.text(1, look.memberID);
    in.number(2, look.memberFlag);
    in.number(3, look.fashionShowBool);
    in.text(4, look.saveData);
    in.text(5, look.velmiraIndex);
    in.text(6, look.velmiraName);
    in.number(7, look.velmiraPoint);
    in.number(8, look.velmiraOpinionCount);
    in.number(9, look.mobile);
}

void readShow(const FieldReader& in, LookRecord& look) {
    in.number(0, look.dbNo);
    in.text(1, look.memberID);
    in.number(2, look.memberFlag);
    in.text(3, look.saveData);
    in.number(4, look.velmiraListNo);
    in.number(5, look.velmiraPoint);
    in.number(6, look.velmiraOpinionCount);
    in.text(7, look.velmiraName);
    in.text(8, look.velmiraIndex);
    in.number(9, look.mobile);
    look.fashionShowBool = 1;
}

} // namespace

std::vector<std::vector<std::string>> LookListDecoder::splitRecords(const std::string& list) {
    std::vector<std::string> pieces = splitAt(list, RECORD_TERMINATOR);
    pieces.pop_back();
    std::vector<std::vector<std::string>> records;
    records.reserve(pieces.size());
    for (const auto& piece : pieces) {
        records.push_back(splitAt(piece, FIELD_SEPARATOR));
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
