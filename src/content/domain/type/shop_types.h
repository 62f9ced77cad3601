/*
 * Sorts shop entries, labels, banners and tabs into kinds.
 */
#pragma once

namespace Program::Model::Domain::Type {

enum class ShopType { Item, Cash, Clothes };

enum class LabelType { None, New, Hot };

enum class BannerFrameType { Default, Rainbow };

/* None is -1, so the real tabs count from 0. */
enum class ShopTabType { None = -1, Package, Cell, Currency, FashionMall };

enum class ClothesBannerShapeType { Square, Rectangle, Tag };

}
