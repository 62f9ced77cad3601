#include "features/cells/model/cell_fusion.h"

#include "net/api/cell_deck_api.h"
#include "net/except_handler.h"

namespace Program::Model::Service::Content {

using Core::ExceptHandler;
using Domain::Type::AnalystClientErrorCode;
namespace Http = Api::Http;

CellFusion::HttpResult CellFusion::GetHttpResult(int32_t status) {
    return status == ApiCode::SUCCESS ? HttpResult::OK : HttpResult::EXCEPT;
}

void CellFusion::HttpFusion(const std::optional<List<int64_t>>& cellCodeList, ResultCallback callback) {
    if (!cellCodeList) {
        if (callback) callback(HttpResult::NULL_LIST, nullptr);
        return;
    }
    if (cellCodeList->Count() < MinimumCellCount) {
        if (callback) callback(HttpResult::ILLEGAL_FUSION_CELL_COUNT_POLICY, nullptr);
        return;
    }
    ExceptHandler::ClearHandledApiCodes();
    for (const int32_t code : {ApiCode::ILLEGAL_FUSION_CELL_POLICY, ApiCode::ILLEGAL_FUSION_CELL_COUNT_POLICY,
                               ApiCode::NOT_ENOUGH_CELL, ApiCode::NOT_ENOUGH_GOLD}) {
        ExceptHandler::SetHandledApiCode(code);
    }
    Http::CellDeck::Fusion(*cellCodeList, [callback](Ref<Http::Handler> handle, bool) {
        switch (handle->Status()) {
            case ApiCode::SUCCESS: break;
            case ApiCode::ILLEGAL_FUSION_CELL_POLICY:
                if (callback) callback(HttpResult::ILLEGAL_FUSION_CELL_POLICY, nullptr);
                return;
            case ApiCode::ILLEGAL_FUSION_CELL_COUNT_POLICY:
                if (callback) callback(HttpResult::ILLEGAL_FUSION_CELL_COUNT_POLICY, nullptr);
                return;
            case ApiCode::NOT_ENOUGH_CELL:
                if (callback) callback(HttpResult::NOT_ENOUGH_CELL, nullptr);
                return;
            case ApiCode::NOT_ENOUGH_GOLD:
                if (callback) callback(HttpResult::NOT_ENOUGH_GOLD, nullptr);
                return;
            default:
                if (callback) callback(HttpResult::EXCEPT, nullptr);
                return;
        }
        // TODO(player): ObtainingItem::Parse of the reply gives the cells received; their best grade and count choose
        // the box (100400 and 100401 when none fits), and the box, holding that transaction, is pushed to the front of
        // the reward queue with the gain reason Fusion. Until then the reveal shows the lowest grade's first box.
        const Ref<CellFusionBox> box = CellFusionBox::IsOpened()
                                           ? CellFusionBox::CalculateBox(Domain::Type::CellGradeType::Lv00, 1)
                                           : nullptr;
        if (!box) {
            ExceptHandler::SystemExcept(AnalystClientErrorCode::CellFusion_HttpFusion_Null_Box);
            return;
        }
        if (callback) callback(HttpResult::OK, box);
    });
}

}
