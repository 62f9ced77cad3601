#pragma once

#include "view/base/base_view.h"

namespace Program::View::Content::Community {

/// The record that one of a row's several layouts draws.
class ItemViewContentsBaseData : public Object {
public:
    /// Lets go of the pictures and nested records that the record holds.
    virtual void Close() = 0;
};

/// A layout of a row that draws one record. The record stays the presenter's; the view only refers to it.
class ItemViewContentsBaseView : public BaseView {
    COMPONENT(ItemViewContentsBaseView, BaseView);

public:
    /// None keeps what is stored and shown, and answers false.
    bool SetView(const Ref<ItemViewContentsBaseData>& value) {
        if (!value) return false;
        data = value;
        return DoSetView();
    }
    const Ref<ItemViewContentsBaseData>& BaseData() const { return data; }
    /// For rows that store their own record and draw it.
    void SetData(Ref<ItemViewContentsBaseData> value) { data = std::move(value); }
    /// False when the record does not fit this layout.
    virtual bool DoSetView() = 0;

protected:
    Ref<ItemViewContentsBaseData> data;
};

template <class TData>
class ItemViewContentsBase : public ItemViewContentsBaseView {
public:
    /// None when nothing is stored; a record of another kind is a mistake of the caller.
    Ref<TData> CastedData() const {
        return data.template Cast<TData>();
    }
};

}
