#pragma once

#include "api/ListReplyCache.h"
#include "api/Reply.h"
#include "api/ServiceContext.h"
#include "common/FormCodec.h"

#include <functional>
#include <string>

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
    // The cached reply for `key` if the lists have not changed since it was
    // made, else a new one that `make` reads in a read transaction. When the
    // store knows the lists version, a cached reply costs no database work.
    Reply cached(const std::string& key, const std::function<Reply(ReadTransaction&)>& make);

    ServiceContext& context_;
    ListReplyCache cache_;
};

} // namespace velmira
