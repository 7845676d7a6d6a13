/*
 * Gives a reply's text, taking a ready-made body over encoding the fields; sharedBody hands that
 * body out uncopied.
 */
#include "api/Reply.h"

#include "common/FormCodec.h"

namespace velmira {

std::string Reply::body() const {
    return body_ ? *body_ : FormCodec::encode(fields_);
}

std::shared_ptr<const std::string> Reply::sharedBody() const {
    return body_ ? body_ : std::make_shared<const std::string>(FormCodec::encode(fields_));
}

} // namespace velmira
