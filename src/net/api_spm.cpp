/*
 * Reacts to actions that the server pushes to the client. Opening the singleton registers one
 * listener for each action in a table, and closing it walks the same table to remove them. A
 * listener converts the JSON arguments, then hands a token to HttpClient or raises a system event.
 * Conversion runs inside Guarded, which keeps a malformed push from disturbing its sender.
 */
#include "net/api_spm.h"

#include "content/domain/entity/account_entities.h"
#include "content/domain/entity/reward_entities.h"
#include "core/events/global_event_manager.h"
#include "net/api_code.h"
#include "net/transport/http_client.h"

namespace Program::Core {

namespace {

using namespace Model::Domain::Entity;
using GlobalEvents::Category;
using GlobalEvents::SystemType;
using SpmAction::ActionType;

// Logs a std::exception with the action's prefix and swallows it; other thrown types pass through.
void Guarded(const char* prefix, auto work) {
    try {
        work();
    } catch (const std::exception& exception) {
        Log::Warning(prefix + Describe(exception));
    }
}

void OnNewAccessToken(const Json& arguments) {
    Guarded("API_ACTION:NEW_ACCESS_TOKEN:ERROR:", [&] { HttpClient::SetAccessToken(arguments[0].As<std::string>()); });
}

// The converted entity is dropped on purpose: a bad transaction leaves a warning in the log.
void OnItemTransaction(const Json& arguments) {
    Guarded("API_ACTION:ITEM_TRANSACTION:ERROR:", [&] { arguments[0].As<Ref<ItemTransactionEntity>>(); });
}

void OnLoginRestrict(const Json& arguments) {
    Guarded("API_ACTION:LOGINRESTRICT:ERROR:", [&] {
        GlobalEventManager::Notify(Category::System, SystemType::UserBanned, {arguments[0].As<Ref<LoginRestrict>>()});
    });
}

// Each matching code raises its own NeedUpdate, and other codes are skipped. An argument that does
// not convert ends the loop, but events already raised stand.
void OnSilentException(const Json& arguments) {
    Guarded("API_ACTION:SILENTEXCEPTION:ERROR:", [&] {
        for (const Json& argument : arguments.Items()) {
            const auto code = argument.As<int64_t>();
            if (code == ApiCode::CHANNEL_ASSET_UPDATE_REQUIRED || code == ApiCode::COMMON_ASSET_UPDATE_REQUIRED ||
                code == ApiCode::CLIENT_UPDATE_REQUIRED) {
                GlobalEventManager::Notify(Category::System, SystemType::NeedUpdate, {code});
            }
        }
    });
}

// Registration and removal both read this table, so a new listener needs just one entry here.
constexpr std::pair<ActionType, void (*)(const Json&)> ActionListeners[] = {
    {ActionType::NewAccessToken, &OnNewAccessToken},
    {ActionType::ItemTransaction, &OnItemTransaction},
    {ActionType::LoginRestrict, &OnLoginRestrict},
    {ActionType::SilentException, &OnSilentException},
};

}

void ApiSpm::OpenSingleton() {
    for (const auto& [action, listener] : ActionListeners) HttpClient::RegistSpm(action, listener, true);
}

void ApiSpm::CloseSingleton() {
    for (const auto& [action, listener] : ActionListeners) HttpClient::UnregistSpm(action, listener);
}

}
