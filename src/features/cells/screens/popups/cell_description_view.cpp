/*
 * Fills the two halves of the cell info popup from one CellInfoPopViewData and plays the effect
 * that follows an upgrade. SetView paints a whole cell and forgets the last gauge status, while
 * Refresh changes just the level and the copies gauge, so the gauge can run on from the status
 * kept in statusViewData. PlayUpgradeEffect starts the Direct coroutine and keeps its handle, so
 * that it can be replaced, or removed on destroy.
 */
#include "features/cells/screens/popups/cell_description_view.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/text.h"
#include "features/cells/screens/popups/cell_info_pop.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::CellInventory {

using Model::Service::Content::BuiltInAudio;

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::Type::FamilyType;

// The fields marked Optional are tested for null or range before use. The others are used
// directly, so they must be wired.
REGISTER_COMPONENT(CellDescriptionView, cellIcon, Optional(cellAnim), gradeFrame, gradeText, familyText, nameText,
                   descText, levelText, Optional(gradeColors), Optional(gradeOutLine), Optional(fxList), statusView);
REGISTER_COMPONENT(CellDetailView, musicBonusText, musicBonusUpgradeText, hpText, hpUpgradeText, skillIcon,
                   skillNameText, skillText);

void CellDescriptionView::OnCreate() {
    Base::OnCreate();
    DeactiveFx();
}

void CellDescriptionView::OnDestroy() {
    // Direct uses this view's members after its waits, so it has to be stopped before the view
    // goes.
    CoroutineTaskManager::RemoveTask(direct);
    Base::OnDestroy();
}

void CellDescriptionView::SetView(const Pop::Content::CellInfoPopViewData& data) {
    gradeType = data.GradeType;
    // Without this reset, which must come before SetHasCount, the gauge would count over from the
    // previous cell's copies.
    statusViewData.reset();
    const int grade = static_cast<int>(gradeType);
    gradeText->SetDatas(data.GradeData);
    gradeFrame->SetIndex(grade);
    if (gradeOutLine && gradeColors.HasIndex(grade)) gradeOutLine->SetEffectColor(gradeColors[grade]);
    familyText->SetDatas(data.IsBonus ? UILocale::Data::Empty() : data.FamilyData);
    nameText->SetDatas(data.NameData);
    descText->SetDatas(data.DescData);
    if (data.Icon) cellIcon->Set(data.Icon);
    SetLevel(data.LevelData);
    SetHasCount(data.Count, data.NeedUpgradeCount, !data.IsFounded, data.IsMaxLevel, data.HasCountData);
    if (cellAnim) cellAnim->Stop();
    DeactiveFx();
}

void CellDescriptionView::SetLevel(const UILocale::Data& levelData) { levelText->SetDatas(levelData); }

void CellDescriptionView::SetHasCount(int32_t count, int32_t needUpgradeCount, bool isNotFounded, bool isMaxLevel,
                                      const UILocale::Data& hasData) {
    StatusView::ViewData status;
    status.GradeType = gradeType;
    status.Count = static_cast<float>(count);
    status.NeedUpgradeCount = static_cast<float>(needUpgradeCount);
    status.IsNotFounded = isNotFounded;
    status.IsDetailData = true;
    status.IsMaxLevel = isMaxLevel;
    status.HasData = hasData;
    // SetView with 3 of 10 copies finds no earlier status and shows at once. A Refresh to 1 of 20
    // then moves the gauge from 3 of 10. Reaching the top level skips the movement.
    if (statusViewData && !isMaxLevel) {
        statusView->PlayGaugeEffect(*statusViewData, status, 0.35f, nullptr);
    } else {
        statusView->SetView(status);
    }
    statusViewData = status;
}

void CellDescriptionView::Refresh(const UILocale::Data& levelData, int32_t count, int32_t needUpgradeCount,
                                  bool isNotFounded, bool isMaxLevel, const UILocale::Data& hasData) {
    SetLevel(levelData);
    SetHasCount(count, needUpgradeCount, isNotFounded, isMaxLevel, hasData);
}

void CellDescriptionView::DeactiveFx() {
    for (const Handle<Engine::Node>& fx : fxList) {
        if (fx) fx->SetActive(false);
    }
}

void CellDescriptionView::ActiveFx() {
    for (int index = 0; index < fxList.Count(); ++index) {
        // The grade's number picks the one effect to switch on, so fxList must follow the order of
        // the grades. A grade past its end leaves them all off.
        if (fxList[index]) fxList[index]->SetActive(index == static_cast<int>(gradeType));
    }
}

void CellDescriptionView::PlayUpgradeEffect() {
    // A second upgrade during the effect restarts it. Without the removal two tasks would run, and
    // the first to end would clear the handle of the other.
    CoroutineTaskManager::RemoveTask(direct);
    DeactiveFx();
    direct = CoroutineTaskManager::AddTask(Direct());
}

Task CellDescriptionView::Direct() {
    if (cellAnim) cellAnim->Play();
    co_await Seconds(0.27f);
    BuiltInAudio::Play(BuiltInAudio::Gacha_Get_Cell_Rare);
    ActiveFx();
    while (cellAnim && cellAnim->IsPlaying()) co_await NextFrame();
    // IsPlayingEffect turns false here: once the clip has stopped, or right after the effects come
    // on if there is no clip.
    direct = nullptr;
}

void CellDetailView::SetView(const Pop::Content::CellInfoPopViewData& data) {
    if (data.IsBonus) {
        hpText->SetText("-");
        musicBonusText->SetText("-");
        hpUpgradeText->SetText("");
        musicBonusUpgradeText->SetText("");
    } else {
        SetHp(data.Hp, data.NextHp);
        SetMusicBonus(data.Score, data.NextScore);
    }
    SetDetailSkill(data.FamilyType, data.SkillNameData, data.SkillDescData);
    SetUpgradeStatus(data.IsUpgradable);
}

void CellDetailView::SetHp(int32_t hp, int32_t nextHp) {
    hpText->SetText(Format("{0}", hp));
    // The gain is the difference, not the next value: 120 HP now and 135 at the next level shows
    // +15.
    hpUpgradeText->SetText(Format("+{0}", nextHp - hp));
}

void CellDetailView::SetMusicBonus(int32_t musicBonus, int32_t nextMusicBonus) {
    musicBonusText->SetText(Format("{0}", musicBonus));
    musicBonusUpgradeText->SetText(Format("+{0}", nextMusicBonus - musicBonus));
}

void CellDetailView::SetDetailSkill(FamilyType familyType, const UILocale::Data& skillNameData,
                                    const UILocale::Data& skillDescData) {
    // Bonus has its own icon at index 4. The other families use their enum value as the index, so
    // the icon list must keep the enum's order.
    skillIcon->SetIndex(familyType == FamilyType::Bonus ? 4 : static_cast<int>(familyType));
    skillNameText->SetDatas(skillNameData);
    skillText->SetDatas(skillDescData);
}

void CellDetailView::SetUpgradeStatus(bool upgradable) {
    // The gain of the next level shows only where there is a next level to reach.
    hpUpgradeText->GetNode()->SetActive(upgradable);
    musicBonusUpgradeText->GetNode()->SetActive(upgradable);
}

}
