#pragma once

#include "features/player/model/item.h"

namespace Program::View::Extensions {

/// What touching a reward item opens: a parcel or event box shows what it holds, clothes show their details for
/// information; other goods open nothing.
class ItemHelper {
public:
    /// Empty, opening nothing, for a code that names no item.
    static Ref<Model::Service::Content::Item> ShowDetail(int64_t code);
    static Ref<Model::Service::Content::Item> ShowDetail(const Ref<Model::Service::Content::Item>& item);
};

}
