#include "api/Routes.h"

#include <cstdio>

namespace velmira {

Routes::Routes(ServiceContext& context) : accounts_(context), looks_(context), social_(context) {
    auto bind = [](auto* service, Reply (std::remove_pointer_t<decltype(service)>::*method)(const Form&)) {
        return [service, method](const Form& form) { return (service->*method)(form); };
    };
    const std::string base = "/4_velmira/";
    handlers_ = {
        {base + "compareinfo.php", bind(&accounts_, &AccountService::joinCheck)},
        {base + "cancel_register_member.php", bind(&accounts_, &AccountService::joinCancel)},
        {base + "insertinfo.php", bind(&accounts_, &AccountService::joinComplete)},
        {base + "login.php", bind(&accounts_, &AccountService::login)},
        {base + "findid.php", bind(&accounts_, &AccountService::findId)},
        {base + "findpass.php", bind(&accounts_, &AccountService::findPassword)},
        {base + "set_change_my_pass.php", bind(&accounts_, &AccountService::changePassword)},
        {base + "set_change_my_email.php", bind(&accounts_, &AccountService::changeEmail)},
        {base + "new_dress_room_update_info.php", bind(&looks_, &LookService::save)},
        {base + "get_my_image_thumb_list_AIR.php", bind(&looks_, &LookService::myList)},
        {base + "set_attend_image.php", bind(&looks_, &LookService::enter)},
        {base + "set_attend_image_no.php", bind(&looks_, &LookService::withdraw)},
        {base + "set_delete_my_list.php", bind(&looks_, &LookService::remove)},
        {base + "get_fashionshow_image_thumb_list.php", bind(&looks_, &LookService::showList)},
        {base + "set_fashionshow_point_add.php", bind(&social_, &SocialService::score)},
        {base + "set_fashionshow_friend_add.php", bind(&social_, &SocialService::friendRequest)},
        {base + "get_friend_data.php", bind(&social_, &SocialService::friendRefresh)},
        {base + "set_fashionshow_friend_accepte.php", bind(&social_, &SocialService::friendUpdate)},
    };
}

Reply Routes::handle(const std::string& path, std::string_view body) const {
    auto form = FormCodec::decode(body);
    if (!form) {
        return Reply::code(Result::Refused);
    }
    auto app = form->find("APPNAME");
    if (app == form->end() || app->second != kAppName) {
        return Reply::code(Result::Refused);
    }
    try {
        return handlers_.at(path)(*form);
    } catch (const StoreError& e) {
        std::fprintf(stderr, "store error on %s: %s\n", path.c_str(), e.what());
        return Reply::code(Result::Refused);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error on %s: %s\n", path.c_str(), e.what());
        return Reply::code(Result::Refused);
    }
}

} // namespace velmira
