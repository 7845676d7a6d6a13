#pragma once

#include "net/ServerReply.h"
#include "state/LookList.h"
#include "state/LookRecord.h"

#include <string>
#include <vector>

namespace velmira {

// The looks of a list reply: records framed by a terminator, fields by a separator, in one of two layouts.
class LookListDecoder {
public:
    // The player's own and a friend's looks, or the fashion show's.
    enum class Layout { MyList, Show };

    static constexpr const char* RECORD_TERMINATOR = "quorin_velmiracomplete";
    static constexpr const char* FIELD_SEPARATOR = "quorin_velmira";

    // The records' fields; the text after the last terminator is always dropped.
    static std::vector<std::vector<std::string>> splitRecords(const std::string& list);
    // Fields taken by position; a field the record lacks stays unset.
    static LookRecord record(const std::vector<std::string>& fields, Layout layout);
    // type, upArea, downArea and etcArea from the look code in saveData; missing pieces give empty groups.
    static void decodeLookCode(LookRecord& look);
    // myThumbImageList (absent counts as empty) and listTotal of a reply.
    static LookList decode(const ServerReply& reply, Layout layout);
};

} // namespace velmira
