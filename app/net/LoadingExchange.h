#pragma once

#include "common/FriendActions.h"
#include "net/RequestChannel.h"
#include "state/Record.h"

#include <memory>
#include <optional>
#include <string>

namespace velmira {

class DisplayObject;
class HttpClient;

// What a loading popup does with the server: the request of its loading type, and for the reply the
// shared-state updates first, then the events. It outlives its popup while a request is out, so that a
// reply after the back key still updates the shared state; its events then reach nobody.
class LoadingExchange : public std::enable_shared_from_this<LoadingExchange> {
public:
    LoadingExchange(std::string checkType, DisplayObject& sender);

    // Sends the request of the loading type; types without one send nothing.
    void start(HttpClient& http);
    // The popup is gone: events from now on reach nobody.
    void detachSender() { sender_ = nullptr; }
    bool busy() const { return channel_.busy(); }

    // Holds an exchange whose popup is gone until its request has reported.
    static void keepUntilReported(std::shared_ptr<LoadingExchange> exchange);

private:
    using ReplyFn = void (LoadingExchange::*)(const ServerReply&);
    using SendFn = void (LoadingExchange::*)();
    static SendFn requestOf(const std::string& checkType);

    void post(const std::string& url, const RequestVars& vars, ReplyFn onReply);
    void handleReply(ReplyFn onReply, const ServerReply& reply);
    void handleFailure();
    void forgetIfDone();
    bool closed() const;

    void sendEvent(const std::string& name, Record obj);
    void command(const std::string& scene, Record more = {});
    void alert(const std::string& type, const std::string& desc);

    void sendJoinCheck();
    void sendJoinComplete();
    void sendLogin();
    void sendFindId();
    void sendFindPass();
    void sendChangePass();
    void sendChangeEmail();
    void sendNewLook();
    void sendMyRoomList();
    void sendFriendRoomList();
    void sendShowList();
    void sendAttendShow();
    void sendAttendNoShow();
    void sendDeleteLook();
    void sendAddPoint();
    void sendFriendRequire();
    void sendFriendRefresh();
    void sendFriendUpdate();

    void onJoinCheck(const ServerReply& reply);
    void onJoinComplete(const ServerReply& reply);
    void onLogin(const ServerReply& reply);
    void onFindId(const ServerReply& reply);
    void onFindPass(const ServerReply& reply);
    void onChangePass(const ServerReply& reply);
    void onChangeEmail(const ServerReply& reply);
    void onNewLook(const ServerReply& reply);
    void onMyRoomList(const ServerReply& reply);
    void onFriendRoomList(const ServerReply& reply);
    void onShowList(const ServerReply& reply);
    void onAttendShow(const ServerReply& reply);
    void onAttendNoShow(const ServerReply& reply);
    void onDeleteLook(const ServerReply& reply);
    void onAddPoint(const ServerReply& reply);
    void onFriendRequire(const ServerReply& reply);
    void onFriendRefresh(const ServerReply& reply);
    void onFriendUpdate(const ServerReply& reply);

    std::string checkType_;
    DisplayObject* sender_;
    HttpClient* http_ = nullptr;
    RequestChannel channel_;
    // The other player and the action of a friend action, as they stood when it began.
    std::string friendID_;
    std::optional<FriendAction> friendAction_;
};

} // namespace velmira
