#pragma once

#include "view/lists/view_datas.h"

namespace Program::View::Content::Community {

/// The rows of a club list, which let go of their pictures and records when the list is done with.
template <class Row>
class ClosingViewDatas : public View::Common::ViewDatas<Ref<Row>> {
public:
    using View::Common::ViewDatas<Ref<Row>>::ViewDatas;

    /// Closes every row, then empties the list.
    void Close() {
        for (const Ref<Row>& row : this->AsReadOnlyList()) {
            if (row) row->Close();
        }
        this->Clear();
    }
};

}
