/*
 * Sends the account calls, each as the class name, a method name and a braced list of arguments.
 * The arguments carry no names, so their order is part of the call. Where the answer is an entity,
 * the function also passes the parser that reads it for the callback; with a plain Callback,
 * Send's default is used. ChannelToDevice is a local mapping and sends nothing.
 */
#include "net/api/account_api.h"

namespace Program::Model::Service::Api::Http::Account {

constexpr std::string_view Class = "Account";

Ref<Handler> Create(const std::string& nickname, ObjectCallback<Entity::AuthenticationEntity> callback) {
    return Send(Class, "create", {nickname}, callback, &Command::OnResponseObject<Entity::AuthenticationEntity>);
}

Ref<Handler> Login(Type::AuthProviderType authProviderType, const std::string& authId, const std::string& authPass,
                   int32_t, Type::ChannelType channel, ObjectCallback<Entity::SelfUserEntity> callback) {
    // The transport's version stands fourth, between the password and the channel, and has to stay
    // there because the arguments go by position.
    return Send(Class, "login", {authProviderType, authId, authPass, HttpClient::ApiVersion(), channel}, callback,
                &Command::OnResponseObject<Entity::SelfUserEntity>);
}

Ref<Handler> PutCredential(Type::AuthProviderType authProviderType, const std::string& authId,
                           const std::string& authPass, Callback callback) {
    return Send(Class, "putCredential", {authProviderType, authId, authPass}, callback);
}

Ref<Handler> ChangeNickname(const std::string& nickname, Callback callback) {
    return Send(Class, "changeNickname", {nickname}, callback);
}

Ref<Handler> SetComment(const std::string& comment, Callback callback) {
    return Send(Class, "setComment", {comment}, callback);
}

Ref<Handler> GetUserDetail(int64_t userObjId, ObjectCallback<Entity::UserDetailEntity> callback) {
    return Send(Class, "getUserDetail", {userObjId}, callback, &Command::OnResponseObject<Entity::UserDetailEntity>);
}

Ref<Handler> SetTutorialStep(Type::TutorialCode code, Callback callback) {
    return Send(Class, "setTutorialStep", {code}, callback);
}

// GooglePlay and OneStore share one device type. A channel other than the three named here gives
// None instead of failing.
Type::DeviceType ChannelToDevice(Type::ChannelType channelType) {
    using enum Type::ChannelType;
    if (channelType == AppStore) return Type::DeviceType::iOS;
    return channelType == GooglePlay || channelType == OneStore ? Type::DeviceType::Android : Type::DeviceType::None;
}

}
