/*
 * Declares the account request handlers together with the time windows and limits they apply. The
 * service holds only a reference to the shared context, which must outlive it.
 */
#pragma once

#include "api/Reply.h"
#include "api/ServiceContext.h"
#include "common/FormCodec.h"

namespace velmira {

// Join (ID reservation, cancel, registration), login, finding an ID or a
// password by e-mail, and changing password or e-mail.
class AccountService {
public:
    static constexpr int64_t kReservationSeconds = 15 * 60;
    static constexpr int64_t kLoginWindowSeconds = 15 * 60;
    // Ten failures within the window lock the ID: the eleventh attempt is refused until older
    // failures fall out of the window.
    static constexpr int64_t kMaxFailedLogins = 10;
    static constexpr int64_t kTempPasswordSeconds = 24 * 60 * 60;
    static constexpr int64_t kMailWindowSeconds = 60 * 60;
    // Counted per address, not per ID: a fourth request within the hour is refused.
    static constexpr int64_t kMaxPasswordMails = 3;

    explicit AccountService(ServiceContext& context) : context_(context) {}

    Reply joinCheck(const Form& form);
    Reply joinCancel(const Form& form);
    Reply joinComplete(const Form& form);
    Reply login(const Form& form);
    Reply findId(const Form& form);
    Reply findPassword(const Form& form);
    Reply changePassword(const Form& form);
    Reply changeEmail(const Form& form);

private:
    // Tells finishLogin which password matched, since a temporary one must replace the main one.
    enum class PasswordMatch { None, Main, Temporary };
    PasswordMatch matchPassword(const Account& account, const std::string& password) const;
    Reply finishLogin(const Account& account, PasswordMatch match);
    Reply sendTemporaryPasswords(const std::string& email, const std::vector<std::string>& ids);

    ServiceContext& context_;
};

} // namespace velmira
