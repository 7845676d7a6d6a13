#pragma once

#include "api/Reply.h"
#include "api/ServiceContext.h"
#include "common/FormCodec.h"

namespace velmira {

// Scores on show entries, friend requests and the friend actions.
class SocialService {
public:
    explicit SocialService(ServiceContext& context) : context_(context) {}

    Reply score(const Form& form);
    Reply friendRequest(const Form& form);
    Reply friendRefresh(const Form& form);
    Reply friendUpdate(const Form& form);

private:
    ServiceContext& context_;
};

} // namespace velmira
