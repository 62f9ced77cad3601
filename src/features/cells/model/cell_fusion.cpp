/*
 * Sends a fusion request and turns its reply into a reveal. The reply is parsed into a
 * transaction, its balances are applied, the cells are scanned for best grade and total count, and
 * those two values choose the box. The box is wrapped around the still unapplied cells and pushed
 * onto the reward queue before the callback runs. The scan also marks entries for the reveal and
 * reports to analytics, so it is more than a calculation.
 */
#include "features/cells/model/cell_fusion.h"

#include "core/analytics/analyst.h"
#include "core/analytics/client_error_log_handler.h"
#include "net/api/cell_deck_api.h"
#include "net/except_handler.h"

namespace Program::Model::Service::Content {

using Core::ExceptHandler;
using Domain::Type::AnalystClientErrorCode;
using Domain::Type::CellGradeType;
using Implement::ClientErrorLogHandler;
using ObtainCell = ObtainingItem::ObtainCell;
using ObtainItemType = ObtainingItem::ObtainItemType;
using ObtainTransaction = ObtainingItem::ObtainTransaction;
namespace Http = Api::Http;

namespace {

/// The box that reveals a fusion's cells: shown, never held, so it is already counted as added.
Ref<ObtainTransaction> RevealIn(const CellFusionBox& box, const Ref<ObtainTransaction>& received) {
    const auto skin = MakeRef<Domain::Asset::ParcelBoxData>();
    skin->packImageType = box.PackType();
    skin->grade = Domain::Type::ParcelBoxType::Common;
    const auto entry = MakeRef<ObtainingItem::ObtainParcelBox>();
    entry->box = skin;
    entry->skin = box.CdnSpritePack();
    entry->addedParcelBoxItem = true;
    // The received cells travel inside the box entry, so whoever pops the outer transaction finds
    // them here.
    entry->openResult = received;
    const auto reveal = MakeRef<ObtainTransaction>();
    reveal->Add(entry);
    return reveal;
}

}

// Entries of Lv01 with quantity 3 and Lv03 with quantity 2 give Lv03 and a count of 5. Test the
// result for Lock before using `count`: an exit in mid-loop leaves a partial sum in it.
CellGradeType CellFusion::CalculateBiggestGrade(const Ref<ObtainTransaction>& items, int32_t& count) {
    count = 0;
    if (!items) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellFusion_CalculateBiggestGrade_Null_Items);
        return CellGradeType::Lock;
    }
    if (!items->Contains(ObtainItemType::Cell)) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellFusion_CalculateBiggestGrade_Null_List);
        return CellGradeType::Lock;
    }
    const ObtainingItem::ObtainList& cells = items->Get(ObtainItemType::Cell);
    // An empty cell list is a valid result with grade Lv00 and count 0, unlike a missing list
    // above, which is an error and gives Lock. The -1 codes tell analytics that there was neither
    // a normal nor a bonus cell.
    if (cells.IsEmpty()) {
        Implement::Analyst::CellFusion(-1, -1);
        return CellGradeType::Lv00;
    }
    CellGradeType best = CellGradeType::Lv00;
    int64_t normalCode = -1, bonusCode = -1;
    Ref<ObtainCell> bonus;
    List<Ref<ObtainCell>> capped;
    for (const Ref<ObtainingItem::ObtainItem>& item : cells) {
        const Ref<ObtainCell> entry = item.As<ObtainCell>();
        if (!entry) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellFusion_CalculateBiggestGrade_Null_ObtainCell);
            return CellGradeType::Lock;
        }
        count = ObtainingItem::AddCount(count, entry->quantity);
        const Ref<CellItem>& held = entry->cellItem;
        if (!held) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::CellFusion_CalculateBiggestGrade_Null_CellItem);
            return CellGradeType::Lock;
        }
        // Lock doubles as the error result of this method, so a locked cell must never become the
        // best grade.
        if (held->GradeType() != CellGradeType::Lock && held->GradeType() > best) best = held->GradeType();
        // A bonus entry has already added to the count and the best grade. It skips the rest so
        // that it is not taken for a normal cell or tested against the cap.
        if (entry->tag == ObtainingItem::TagType::EARN_ITEM_FROM_CELL_MAX_LEVEL_REACHED_REPLACE_ITEM) {
            bonus = entry;
            bonusCode = held->Code();
            continue;
        }
        normalCode = held->Code();
        // The reward is not applied yet, so the holding's count lacks these copies and they are
        // added here. With 45 held, 6 received and a maximum of 50, 51 reaches the cap; with 40
        // held, 46 does not. The sum is widened to 64 bits so that it cannot overflow.
        const int64_t copies = int64_t{held->Count()} + entry->quantity;
        if (held->IsMaxLevel() || copies >= held->CurrentMaxMaterial()) capped.Add(entry);
    }
    // Marking waits until the loop is done, because the bonus entry may come after the capped
    // ones.
    if (bonusCode != -1) {
        for (const Ref<ObtainCell>& entry : capped) entry->replacedBonusCell = true;
    }
    if (bonus && normalCode == -1) {
        bonus->onlyBonusCell = true;
        bonus->replacedBonusCell = true;
    }
    Implement::Analyst::CellFusion(normalCode, bonusCode);
    return best;
}

CellFusion::HttpResult CellFusion::GetHttpResult(int32_t status) {
    return status == ApiCode::SUCCESS ? HttpResult::OK : HttpResult::EXCEPT;
}

void CellFusion::HttpFusion(const std::optional<List<int64_t>>& cellCodeList, ResultCallback callback) {
    if (!cellCodeList) {
        if (callback) callback(HttpResult::NULL_LIST, nullptr);
        return;
    }
    // Counts entries, so one code is refused and two are sent. Both local refusals answer the
    // callback at once and leave the handled codes alone.
    if (cellCodeList->Count() < MinimumCellCount) {
        if (callback) callback(HttpResult::ILLEGAL_FUSION_CELL_COUNT_POLICY, nullptr);
        return;
    }
    ExceptHandler::ClearHandledApiCodes();
    // These must match the refusal cases of the switch below, which give each code its own result.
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
        // The cells are revealed, and applied, by the screen that pops them; the gold that the fusion took is gone at
        // once.
        const Ref<ObtainTransaction> received = ObtainingItem::Parse(handle->Response());
        ObtainingItem::AddBalancesToClient(received);
        int32_t count = 0;
        const CellGradeType grade = CalculateBiggestGrade(received, count);
        if (grade == CellGradeType::Lock) {
            ExceptHandler::SystemExcept(AnalystClientErrorCode::CellFusion_HttpFusion_Invalid_Grade);
            return;
        }
        const Ref<CellFusionBox> box = CellFusionBox::IsOpened() ? CellFusionBox::CalculateBox(grade, count) : nullptr;
        if (!box) {
            ExceptHandler::SystemExcept(AnalystClientErrorCode::CellFusion_HttpFusion_Null_Box);
            return;
        }
        // Pushed before the callback, so the reveal is already queued when the caller reacts.
        // Analytics gets the received cells, not the box wrapped around them.
        ObtainingItem::Push(RevealIn(*box, received));
        ObtainingItem::SendAnalystLog(ObtainingItem::GainReason::Fusion, received);
        if (callback) callback(HttpResult::OK, box);
    });
}

}
