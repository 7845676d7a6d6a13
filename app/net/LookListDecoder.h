#pragma once

#include "common/ListLayout.h"
#include "net/ServerReply.h"
#include "state/LookList.h"
#include "state/LookRecord.h"

#include <string>
#include <vector>

namespace velmira {

// The looks of a list reply, in one of the two layouts of common/ListLayout.h.
class LookListDecoder {
public:
    // The player's own and a friend's looks, or the fashion show's.
    enum class Layout { MyList, Show };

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
