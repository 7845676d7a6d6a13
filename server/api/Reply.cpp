#include "api/Reply.h"

#include "common/FormCodec.h"

namespace velmira {

std::string Reply::body() const {
    return body_ ? *body_ : FormCodec::encode(fields_);
}

} // namespace velmira
