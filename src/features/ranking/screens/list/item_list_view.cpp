/*
 * Registers the two leaderboard lists as components and instantiates their shared template here.
 */
#include "features/ranking/screens/list/item_list_view.h"

namespace Program::View::Content::Ranking::Board {

REGISTER_COMPONENT(ItemListView);
REGISTER_COMPONENT(CommunityItemListView);

template class BoardListView<ItemView>;
template class BoardListView<CommunityItemView>;

}
