#pragma once

namespace Program::Core::Web::SpmAction {

/// The kinds of action that the server pushes along with a reply, each with its arguments.
enum class ActionType {
    NewAccessToken,  // the token
    ItemTransaction, // ItemTransactionEntity records
    NewFacebookAccesstoken,
    LoginRestrict,   // the LoginRestrict record
    SilentException, // status codes
};

}

namespace Program {
namespace SpmAction = Core::Web::SpmAction;
}
