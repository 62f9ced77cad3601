/*
 * Shows the opening card of a play and reports when its time is up. Open destroys the layer of the
 * play before, then instantiates the ranked or the stage layer by game mode and fills it;
 * PlayIntro has to follow, as it restarts that layer and starts the timer that ends in onComplete.
 * At most one of stageLayer and rankLayer is set, because Open starts with Close.
 */
#include "features/ingame/screens/popups/game_pop_intro.h"

#include "engine/assets/template.h"
#include "engine/ui/text.h"

namespace Program::View::InGameUI {

using Program::InGame::InGameMode;
using namespace Engine;

REGISTER_COMPONENT(GamePopIntro_Stage, objStage, Optional(chapterRibbon), labelStageChapter, labelStageDifficult, labelStageTitle,
                   labelStageMusician);
REGISTER_COMPONENT(GamePopIntro_Rank, objRank, labelRankDifficult, labelRankTitle, labelRankMusician, labelRankMode,
                   labelRankTip, objHeart, objNote, objStar, objClover);
REGISTER_COMPONENT(GamePopIntro, stageTemplate, rankTemplate, layers);

namespace {

void SetText(const Handle<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetShown(const Handle<Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// Has to name the same modes as the switch in GamePopIntro_Rank::Open; one added only here would
// get a layer with no symbol and its texts not filled in.
bool IsRankMode(InGameMode mode) {
    return mode == InGameMode::RankHp || mode == InGameMode::RankScore || mode == InGameMode::RankChange ||
           mode == InGameMode::RankLucky;
}

// Gives null without a template. The template's root has to carry Layer, because Close later
// reaches the node to destroy through the returned component.
template <class Layer>
Handle<Layer> Create(const Ref<Template>& layerTemplate, const Handle<Node>& parent) {
    if (!layerTemplate) return nullptr;
    const Handle<Node> node = layerTemplate->Instantiate(parent);
    node->SetActive(true);
    return node->GetComponent<Layer>();
}

}

void GamePopIntro_Stage::Open(InGameMode gameMode, const std::string& chapter, const std::string& difficult,
                              const std::string& title, const std::string& musician) {
    SetShown(objStage, true);
    SetText(labelStageChapter, chapter);
    SetText(labelStageDifficult, difficult);
    SetText(labelStageTitle, title);
    SetText(labelStageMusician, musician);
    const Handle<Node> chapterLine = labelStageChapter ? labelStageChapter->GetNode() : nullptr;
    if (gameMode == InGameMode::Normal) SetShown(chapterLine, true);
    else if (gameMode == InGameMode::Streaming) SetShown(chapterLine, false);
    // Reads the active flag set just above, so it has to come last. Normal with a chapter shows
    // line and ribbon, Normal with an empty one keeps the line active without the ribbon,
    // Streaming shows neither.
    SetShown(chapterRibbon, chapterLine && chapterLine->IsActiveSelf() && !chapter.empty());
}

void GamePopIntro_Rank::Open(InGameMode gameMode, const std::string& difficult, const std::string& title,
                             const std::string& musician, const std::string& rankMode, const std::string& rankDesc) {
    SetShown(objRank, true);
    // All four go off first, so that just the symbol of this mode is left on; a mode without a
    // symbol returns before the texts are written.
    for (const Handle<Node>& symbol : {objHeart, objNote, objStar, objClover}) SetShown(symbol, false);
    switch (gameMode) {
        case InGameMode::RankHp: SetShown(objHeart, true); break;
        case InGameMode::RankScore: SetShown(objNote, true); break;
        case InGameMode::RankChange: SetShown(objStar, true); break;
        case InGameMode::RankLucky: SetShown(objClover, true); break;
        default: return;
    }
    SetText(labelRankDifficult, difficult);
    SetText(labelRankTitle, title);
    SetText(labelRankMusician, musician);
    SetText(labelRankMode, rankMode);
    SetText(labelRankTip, rankDesc);
}

void GamePopIntro::Open(InGameMode gameMode, const std::string& chapter, const std::string& difficult,
                        const std::string& title, const std::string& musician, const std::string& rankMode,
                        const std::string& rankDesc, Action complete) {
    Close();
    onComplete = std::move(complete);
    const Handle<Node> parent = layers ? layers : GetNode();
    // A mode that fits neither branch leaves both layers null, and PlayIntro then returns before
    // it starts the timer.
    if (IsRankMode(gameMode)) {
        rankLayer = Create<GamePopIntro_Rank>(rankTemplate, parent);
        if (rankLayer) rankLayer->Open(gameMode, difficult, title, musician, rankMode, rankDesc);
    } else if (gameMode == InGameMode::Normal || gameMode == InGameMode::Streaming) {
        stageLayer = Create<GamePopIntro_Stage>(stageTemplate, parent);
        if (stageLayer) stageLayer->Open(gameMode, chapter, difficult, title, musician);
    }
}

void GamePopIntro::PlayIntro() {
    ShowTarget(true);
    const Handle<Node> layer = rankLayer ? rankLayer->GetNode() : stageLayer ? stageLayer->GetNode() : nullptr;
    if (!layer) return;
    // Its clips start over.
    layer->SetActive(false);
    layer->SetActive(true);
    StartTimer({this, [this] {
                    if (onComplete) onComplete();
                }});
}

void GamePopIntro::Close() {
    // With the timer stopped, a closed intro reports nothing. The handles are nulled below, so a
    // second Close destroys nothing twice; onComplete is kept until the next Open or OnDestroy.
    StopTimer();
    if (stageLayer) stageLayer->GetNode()->Destroy();
    if (rankLayer) rankLayer->GetNode()->Destroy();
    stageLayer = nullptr;
    rankLayer = nullptr;
}

void GamePopIntro::OnDestroy() {
    Close();
    onComplete = nullptr;
    Base::OnDestroy();
}

}
