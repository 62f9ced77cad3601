#pragma once

#include "content/domain/type/cell_types.h"
#include "content/domain/type/text_id.h"
#include "runtime/enum_names.h"

namespace Program::Model::Domain::Type {

NUVO_ENUM(EventBoxItemType, Cell_Normal, Cell_Rare, Cell_Epic, Cell_Legend, Cell_Prime, Cell_Bonus_Normal = 10,
          Cell_Bonus_Rare, Cell_Bonus_Epic, Cell_Bonus_Legend, Currency_Diamond = 100, Currency_Gold,
          Currency_FashionCoupon, Currency_MusicTicket, Clothes_Hair = 200, Clothes_Top, Clothes_Bottom,
          Clothes_Accessory, Clothes_OnePiece, Clothes_FullSet, EventBox)

/// The text that names a kind of reward; -1 for a number that is none.
TextId NameOf(EventBoxItemType type);

EventBoxItemType ToEventBoxItemType(CellGradeType grade);

}
