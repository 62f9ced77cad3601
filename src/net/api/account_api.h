/*
 * Declares the account calls and a mapping from store channel to device type. Create, Login and
 * GetUserDetail give their callback a typed entity, while the remaining calls take a plain
 * Callback that names no result type.
 */
#pragma once

#include "content/domain/entity/account_entities.h"
#include "content/domain/entity/user_entities.h"
#include "content/domain/type/account_types.h"
#include "content/domain/type/tutorial_code.h"
#include "net/api/remote_call.h"

/// Making, entering and editing an account.
namespace Program::Model::Service::Api::Http::Account {

Ref<Handler> Create(const std::string& nickname, ObjectCallback<Entity::AuthenticationEntity> callback);
/// `apiVersion` is not sent: the transport's own is.
Ref<Handler> Login(Type::AuthProviderType authProviderType, const std::string& authId, const std::string& authPass,
                   int32_t apiVersion, Type::ChannelType channel, ObjectCallback<Entity::SelfUserEntity> callback);
// Takes the provider, id and password in the same order as Login. The last two are both strings,
// so swapping them still compiles.
Ref<Handler> PutCredential(Type::AuthProviderType authProviderType, const std::string& authId,
                           const std::string& authPass, Callback callback);
Ref<Handler> ChangeNickname(const std::string& nickname, Callback callback);
Ref<Handler> SetComment(const std::string& comment, Callback callback);
Ref<Handler> GetUserDetail(int64_t userObjId, ObjectCallback<Entity::UserDetailEntity> callback);
Ref<Handler> SetTutorialStep(Type::TutorialCode code, Callback callback);

// Needs no request and no callback. Callers must be ready for None, which stands for a channel
// without a mapped device.
Type::DeviceType ChannelToDevice(Type::ChannelType channelType);

}
