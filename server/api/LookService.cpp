/*
 * Handles the requests that save, list, enter, withdraw and delete looks. Each handler checks its
 * form fields before it touches the store. A change then runs in one write transaction that checks
 * the session, makes the change and commits. The two lists go through cached(), which finds an
 * encoded reply by its key and the lists version, or reads the page and keeps it for the next
 * request.
 */
#include "api/LookService.h"

#include "api/FieldRules.h"
#include "api/ListFraming.h"

#include <algorithm>

namespace velmira {

namespace {

using C = ServiceContext;

struct PageRequest {
    int64_t goodsNo = 0;
    int64_t start = 0;
    int64_t limit = 0;

    // The separator keeps different pages apart: goodsNo 1 with start 23 gives "1|23|", goodsNo 12
    // with start 3 gives "12|3|".
    std::string key() const {
        return std::to_string(goodsNo) + "|" + std::to_string(start) + "|" + std::to_string(limit);
    }
};

std::optional<PageRequest> pageRequest(const Form& form) {
    auto goodsNo = FieldRules::number(C::fieldOr(form, "FASHION_SHOW_INDEX"));
    auto start = FieldRules::number(C::fieldOr(form, "STARTINDEX"));
    auto limit = FieldRules::number(C::fieldOr(form, "LIMITINDEX"));
    if (!goodsNo || !start || !limit) {
        return std::nullopt;
    }
    // The cap is applied before the key is made, so a LIMITINDEX of 500 and one of 100 read the
    // same page and share one cache entry.
    return PageRequest{*goodsNo, *start, std::min(*limit, LookService::kMaxPageSize)};
}

Reply listReply(const LookPage& page, const std::string& records) {
    return Reply::code(Result::Ok)
        .add("listTotal", std::to_string(page.total))
        .add("myThumbImageList", records);
}

} // namespace

Reply LookService::save(const Form& form) {
    std::string id = C::fieldOr(form, "ID");
    std::string token = C::fieldOr(form, "TOKEN");
    std::string saveData = C::fieldOr(form, "SAVEDATA");
    std::string title = C::fieldOr(form, "GOODS_TITLE");
    auto goodsNo = FieldRules::number(C::fieldOr(form, "GOODS_NO"));
    // Only a form without MOBILE gets the 1. The check below then limits the number to 0 to 9, so
    // the later cast to int cannot overflow.
    auto mobile = FieldRules::number(C::fieldOr(form, "MOBILE", "1"));
    if (!FieldRules::isId(id) || !FieldRules::isLookCode(saveData) || !FieldRules::isTitle(title) ||
        !goodsNo || !mobile || *mobile > 9) {
        return Reply::code(Result::Refused);
    }
    auto tx = context_.store().beginWrite();
    // Checked in the same transaction as the insert, so the commit below also keeps the use of the
    // session that actsFor may have noted.
    if (!context_.actsFor(*tx, id, token)) {
        return Reply::code(Result::Refused);
    }
    tx->addLook({id, saveData, *goodsNo, title, static_cast<int>(*mobile)}, context_.now());
    tx->commit();
    return Reply::code(Result::Ok);
}

Reply LookService::myList(const Form& form) {
    std::string id = C::fieldOr(form, "ID");
    auto page = pageRequest(form);
    if (!FieldRules::isId(id) || !page) {
        return Reply::code(Result::Refused);
    }
    // Both lists share one cache, and the "my" or "show" prefix keeps their keys apart. The id has
    // passed isId, so it cannot hold a '|' that would blur the key.
    return cached("my|" + id + "|" + page->key(), [&](ReadTransaction& tx) {
        auto looks = tx.playerLooks(id, page->goodsNo, page->start, page->limit);
        return listReply(looks, ListFraming::myList(looks.looks));
    });
}

Reply LookService::showList(const Form& form) {
    std::string id = C::fieldOr(form, "ID");
    auto page = pageRequest(form);
    auto kind = FieldRules::number(C::fieldOr(form, "DATATYPE"));
    // The show list can be read without an id, but one that is given must be well formed. DATATYPE
    // must be 0 to 2 before it is cast to ShowOrder.
    if ((!id.empty() && !FieldRules::isId(id)) || !page || !kind || *kind > 2) {
        return Reply::code(Result::Refused);
    }
    auto order = static_cast<ShowOrder>(*kind);
    // Without a player there are no own looks to find, so the empty list is answered without the
    // store or the cache.
    if (order == ShowOrder::Own && id.empty()) {
        return listReply({}, "");
    }
    // The id only matters for a player's own looks. Leaving it out of the other orders lets all
    // players share one cached page.
    std::string member = order == ShowOrder::Own ? id : "";
    return cached("show" + std::to_string(*kind) + "|" + member + "|" + page->key(),
                  [&](ReadTransaction& tx) {
                      auto looks = tx.showLooks(order, page->goodsNo, member, page->start, page->limit);
                      return listReply(looks, ListFraming::showList(looks.looks));
                  });
}

Reply LookService::cached(const std::string& key, const std::function<Reply(ReadTransaction&)>& make) {
    // The version is taken before the page is read, so the page holds at least
    // every change up to it and is never cached under a version it is older than.
    std::unique_ptr<ReadTransaction> tx;
    // When the store does not know the version, it is read in a transaction, which is kept to read
    // the page as well. With no version from there either, the reply is made without the cache.
    auto version = context_.store().knownListsVersion();
    if (!version) {
        tx = context_.store().beginRead();
        version = tx->listsVersion();
        if (!version) {
            return make(*tx);
        }
    }
    if (auto body = cache_.find(key, *version)) {
        context_.metrics().listCache(true);
        return Reply::encoded(Result::Ok, std::move(body));
    }
    context_.metrics().listCache(false);
    if (!tx) {
        tx = context_.store().beginRead();
    }
    // If the version taken was 7 and the lists reach 8 before this read, the newer page is stored
    // under 7, and a request at version 8 does not match it.
    Reply reply = make(*tx);
    // Encoded once; the cache and this reply then share the same text.
    auto body = std::make_shared<const std::string>(reply.body());
    cache_.store(key, *version, body);
    return Reply::encoded(reply.result(), std::move(body));
}

Reply LookService::changeOwnLook(const Form& form, LookChange change) {
    std::string id = C::fieldOr(form, "ID");
    std::string token = C::fieldOr(form, "TOKEN");
    auto no = FieldRules::number(C::fieldOr(form, "LIST_NO"));
    if (!FieldRules::isId(id) || !no) {
        return Reply::code(Result::Refused);
    }
    auto tx = context_.store().beginWrite();
    if (!context_.actsFor(*tx, id, token)) {
        return Reply::code(Result::Refused);
    }
    auto look = tx->findLook(*no);
    // A look that does not exist and one of another player get the same answer. The session only
    // proves who is asking, so the owner must be compared here before any change.
    if (!look || look->memberId != id) {
        return Reply::code(Result::Refused);
    }
    if (change == LookChange::Delete) {
        tx->deleteLook(*no);
    } else {
        // Enter sets the flag and Withdraw clears it; the look's present state is not checked
        // first.
        tx->setInShow(*no, change == LookChange::Enter);
    }
    tx->commit();
    return Reply::code(Result::Ok);
}

Reply LookService::enter(const Form& form) {
    return changeOwnLook(form, LookChange::Enter);
}

Reply LookService::withdraw(const Form& form) {
    return changeOwnLook(form, LookChange::Withdraw);
}

Reply LookService::remove(const Form& form) {
    return changeOwnLook(form, LookChange::Delete);
}

} // namespace velmira
