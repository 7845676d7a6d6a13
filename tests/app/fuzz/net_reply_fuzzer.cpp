// libFuzzer target: a server reply body through the form decoder, the number rule and both list layouts,
// and the same bytes taken as the list text itself.

#include "net/LookListDecoder.h"
#include "net/ServerReply.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using Layout = velmira::LookListDecoder::Layout;

void decodeBoth(const velmira::ServerReply& reply) {
    velmira::LookListDecoder::decode(reply, Layout::MyList);
    for (const auto& look : velmira::LookListDecoder::decode(reply, Layout::Show).listObjArr) {
        if (look.fashionShowBool != 1) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const velmira::ServerReply reply(velmira::FormCodec::decode(bytes));
    volatile double result = reply.result();
    (void)result;
    decodeBoth(reply);

    velmira::FormVars asList{{"result", "0"}, {"myThumbImageList", bytes}, {"listTotal", bytes}};
    const velmira::ServerReply listReply(asList);
    decodeBoth(listReply);
    volatile double number = velmira::ServerReply::toNumber(bytes);
    (void)number;
    return 0;
}
