// libFuzzer entry: a request body as it arrives, through every decoder and
// check that outside text reaches before any store is touched.
#include "api/FieldRules.h"
#include "api/FriendRules.h"
#include "common/FormCodec.h"
#include "common/HashList.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace velmira;

// The input is not NUL-terminated and may be empty, so the view carries its length.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    auto form = FormCodec::decodeStrict(body);
    if (!form) {
        return 0;
    }
    // A missing field reads as empty text, so the checks below also run for partial forms.
    auto value = [&](const char* name) {
        auto it = form->find(name);
        return it == form->end() ? std::string() : it->second;
    };
    // The results are dropped: these calls only have to return without a crash or a sanitizer
    // report.
    FieldRules::isId(value("ID"));
    FieldRules::isEmail(value("EMAIL"));
    FieldRules::isLookCode(value("SAVEDATA"));
    FieldRules::isTitle(value("GOODS_TITLE"));
    FieldRules::number(value("STARTINDEX"));
    HashList::encode(HashList::decode(value("CHECKED_POINT_LIST")));
    FriendLists player{value("USER_FRIEND_DATA"), value("USER_FRIEND_TEMP"), value("USER_FRIEND_REQUEST")};
    FriendLists other{value("FRIEND_DATA"), value("FRIEND_TEMP"), value("FRIEND_REQUEST")};
    FriendRules::match(value("USER_ID"), player, value("FRIEND_ID"), other, {player, other});
    // A decoded form must come through encoding and decoding unchanged. A second decode that fails
    // also compares unequal, and the trap makes libFuzzer keep the input.
    if (FormCodec::decodeStrict(FormCodec::encode({form->begin(), form->end()})) != form) {
        __builtin_trap();
    }
    return 0;
}
