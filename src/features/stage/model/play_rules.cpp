/*
 * Builds the rule objects of a play from their data rows and answers lookups on them. Each service
 * with a map fills it through OpenRows and empties it through DisposeAll. Gimmick groups resolve
 * their gimmicks while they are being constructed, so the gimmick service has to open before the
 * group service. Bonus missions parse their timing and condition once, at construction, and later
 * use the parsed condition to word their description.
 */
#include "features/stage/model/play_rules.h"

#include <cmath>

#include "content/services/locale.h"
#include "features/cells/model/cell.h"
#include "features/dressroom/model/clothes.h"
#include "core/data/model.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"

namespace Program::Model::Service::Content {

using namespace Domain::Asset;
using ConditionType = Domain::Type::SkillConditionType;

namespace {

/// Opens a service of one object per row, the first row of a code winning.
template <class T, class Row>
void OpenRows(OrderedMap<int64_t, Ref<T>>& map) {
    for (const Ref<Row>& row : MVC::Model<int64_t, Row>::Values()) {
        if (row && !map.ContainsKey(row->code)) map.Add(row->code, MakeRef<T>(row));
    }
}

template <class T>
void DisposeAll(OrderedMap<int64_t, Ref<T>>& map) {
    // Disposing each object before clearing matters because a Ref held elsewhere can keep it
    // alive. Such an object has then let go of its row.
    for (const auto& [code, data] : map) data->Dispose();
    map.Clear();
}

}

Ref<Gimmick> Gimmick::Get(int64_t code) { return IsOpened() ? Singleton().map.GetOrDefault(code) : nullptr; }

void Gimmick::Service::OpenSingleton() { OpenRows<Gimmick, GimmickData>(map); }
void Gimmick::Service::CloseSingleton() { DisposeAll(map); }

GimmickGroup::GimmickGroup(Ref<GimmickGroupData> row) : assetModel(std::move(row)) {
    // A missing code and a code that finds no gimmick both give null. The result is stored, so a
    // gimmick service opened later does not fill the gap.
    const auto resolve = [](const std::optional<int32_t>& code) { return code ? Gimmick::Get(*code) : nullptr; };
    EarlyGimmick1 = resolve(assetModel->earlyGimmick1);
    EarlyGimmick2 = resolve(assetModel->earlyGimmick2);
    EarlyGimmick3 = resolve(assetModel->earlyGimmick3);
    LateGimmick1 = resolve(assetModel->laterGimmick1);
    LateGimmick2 = resolve(assetModel->laterGimmick2);
    LateGimmick3 = resolve(assetModel->laterGimmick3);
}

Ref<GimmickGroup> GimmickGroup::Get(int64_t code) { return IsOpened() ? Singleton().map.GetOrDefault(code) : nullptr; }

void GimmickGroup::Dispose() {
    assetModel = nullptr;
    // Drops the gimmicks as well as the row, so a group still held elsewhere does not keep them
    // alive.
    EarlyGimmick1 = EarlyGimmick2 = EarlyGimmick3 = LateGimmick1 = LateGimmick2 = LateGimmick3 = nullptr;
}

void GimmickGroup::Service::OpenSingleton() { OpenRows<GimmickGroup, GimmickGroupData>(map); }
void GimmickGroup::Service::CloseSingleton() { DisposeAll(map); }

// Turns the row's percentages into fractions, 100 becoming 1. The initialisers read assetModel,
// which works because the class declares it ahead of these fields; members are initialised in
// declaration order.
Autobalance::Autobalance(Ref<AutobalanceData> row)
    : assetModel(std::move(row)), topPerfectIncrease(assetModel->topPerfectIncrease / 100),
      topGreateIncrease(assetModel->topGreateIncrease / 100),
      bottomPerfectIncrease(assetModel->bottomPerfectIncrease / 100),
      bottomGreateIncrease(assetModel->bottomGreateIncrease / 100),
      missPenaltyDecrease(assetModel->missPenaltyDecrease / 100) {}

int Autobalance::DataCount() { return Singleton().map.Count(); }
List<Ref<Autobalance>> Autobalance::Datas() { return Singleton().map.Values(); }
Ref<Autobalance> Autobalance::GetData(int64_t code) { return Singleton().map.GetOrDefault(code); }

// Scans the whole map, so the result does not depend on the order of rows. With levels 1, 2 and 3
// needing 3, 5 and 8 failures, a streak of 6 under a limit of 3 passes over level 3 and gives
// level 2. Under a limit of 1 it gives level 1, and a streak of 2 gives null.
Ref<Autobalance> Autobalance::Find(int32_t failCount, int32_t limitedLv) {
    Ref<Autobalance> found;
    for (const auto& [level, row] : Singleton().map) {
        // The map's key is the row's code, which serves as the level here.
        if (level > limitedLv || row->StageFailCount() > failCount) continue;
        if (!found || level > found->Code()) found = row;
    }
    return found;
}

void Autobalance::Service::OpenSingleton() { OpenRows<Autobalance, AutobalanceData>(map); }
void Autobalance::Service::CloseSingleton() { DisposeAll(map); }

BonusMission::BonusMission(Ref<BonusMissionData> row) : assetModel(std::move(row)) {
    checkTiming.Parse(assetModel->checkTiming);
    condition.Parse(assetModel->conditionText);
}

Ref<BonusMission> BonusMission::GetContent(int64_t code) {
    return IsOpened() ? Singleton().map.GetOrDefault(code) : nullptr;
}

std::string BonusMission::Name() const { return assetModel ? Locale::Get(assetModel->name, "") : std::string(); }

bool BonusMission::IsCellMission() const { return condition.IsCellTypeBonusMission(); }

bool BonusMission::IsClothesMission() const { return condition.IsClothesTypeBonusMission(); }

// Fills the localised format with one value, taken from the first condition item; further items do
// not show. The item's type decides whether its number is an item code, a style, a text id or a
// plain amount. Without a row or a format the result is empty.
std::string BonusMission::GetDescriptionText() const {
    if (!assetModel) return {};
    const std::string format = Locale::Get(assetModel->desc, "");
    if (format.empty()) return {};
    std::string value;
    // A mission without conditions still gets its format, with empty text for the slot.
    if (!condition.Conditions().IsEmpty()) {
        const auto& item = condition.Conditions()[0];
        const double number = item.CompareValue().GetNumber();
        switch (item.ConditionType()) {
            case ConditionType::ScClothesCode:
            case ConditionType::ScClothesPartsNotDefault: {
                const auto code = static_cast<int64_t>(std::trunc(number));
                // With the clothes service closed or the code unknown, value stays empty and the
                // sentence is still built.
                if (const Ref<Clothes> clothes = Clothes::IsOpened() ? Clothes::GetData(code) : nullptr) {
                    value = Locale::Get(clothes->LocaleName(), "");
                }
                break;
            }
            case ConditionType::ScClothesStyle:
                value = Locale::Get(Clothes::GetStyleLocale(static_cast<Clothes::StyleType>(static_cast<int32_t>(number))), "");
                break;
            // The number is itself the text id of the tag, so no lookup in between is needed.
            case ConditionType::ScClothesHashTag: value = Locale::Get(static_cast<int64_t>(number), ""); break;
            case ConditionType::ScCellCode:
                if (const Ref<Cell> cell = Cell::IsOpened() ? Cell::GetData(static_cast<int64_t>(number)) : nullptr) {
                    value = Locale::Get(cell->NameCode(), "");
                }
                break;
            // Scores, combos and counts are written as every other score is, with the thousands mark.
            default: value = ToText(static_cast<int32_t>(std::trunc(number)), "N0"); break;
        }
    }
    return Format(format, value);
}

void BonusMission::Dispose() {
    // The condition is closed along with the row. From here on Name and GetDescriptionText return
    // empty text, since both test the row first.
    condition.Close();
    assetModel = nullptr;
}

void BonusMission::Service::OpenSingleton() { OpenRows<BonusMission, BonusMissionData>(map); }
void BonusMission::Service::CloseSingleton() { DisposeAll(map); }

}
