/*
 * Lists the tokens by which the Analyst methods tell ExecuteEvent what happened; renaming a member
 * changes what the reports receive.
 */
#pragma once

namespace Program::Model::Service::Implement {

/// The analytics events. A member's name is sent as the event's name.
enum class AnalystTokenType {
    user_create,
    user_login,
    auth_add,
    ingame_story,
    trophie_reward,
    ingame_rank,
    mission_clear,
    cell_levelup,
    tutorial,
    shop_buy,
    package_open,
    get_jewel,
    use_jewel,
    get_gold,
    use_gold,
    get_mticket,
    get_cell,
    get_clothes,
    group_join_out,
    group_help,
    group_create,
    group_delete,
    dress,
    popup_buy,
    shop_buy_fail,
    ingame_streaming,
    client_errlog,
    cell_fusion,
    get_fashioncoupon,
    use_fashioncoupon,
    ingame_radadudir,
    invite,
    // Not an event. It must stay last: with user_create at 0, its value is the number of events,
    // now 32.
    Count,
};

}
