/*
 * Declares the requests on looks, each taking a decoded form and giving a reply, all working
 * through one shared context.
 */
#pragma once

#include "FormCodec.h"
#include "Reply.h"
#include "ServiceContext.h"

namespace velmira {

// Saving looks, the my-list and show lists, entering, withdrawing and deleting.
class LookService {
public:
    static constexpr int64_t kMaxPageSize = 100;

    explicit LookService(ServiceContext& context) : context_(context) {}

    Reply save(const Form& form);
    Reply myList(const Form& form);
    Reply showList(const Form& form);
    Reply enter(const Form& form);
    Reply withdraw(const Form& form);
    Reply remove(const Form& form);

private:
    enum class LookChange { Enter, Withdraw, Delete };
    Reply changeOwnLook(const Form& form, LookChange change);

    // Held by reference, so the context must outlive this service.
    ServiceContext& context_;
};

} // namespace velmira
