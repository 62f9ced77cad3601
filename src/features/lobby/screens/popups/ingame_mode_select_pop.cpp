/*
 * Lets the player pick one of three game modes from a popup and reports the choice through a
 * callback. The instance builds one data block per mode from configuration, chapter and music
 * rows, and the view hands each block to its own card. A touch comes back as a view event, which
 * the instance turns into a mode and passes to the callback given to Show. Missing configuration
 * or rows are tolerated: the picture or text concerned is simply not supplied. The callback lasts
 * from Show until Hide.
 */
#include "features/lobby/screens/popups/ingame_mode_select_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/images/ui_image.h"
#include "content/services/config.h"
#include "engine/ui/controls/button.h"
#include "features/stage/model/chapter.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/music.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using View::UILocale;

REGISTER_COMPONENT(IngameStoryModeView, bg, thumbnail, chapterCode, desc, Optional(newMark));
REGISTER_COMPONENT(IngameRaduvModeView, bg, cell, musicName, artistName);
REGISTER_COMPONENT(IngameRadadudirModeView, bg, cell);
REGISTER_COMPONENT(IngameModeSelectPopView, storyView, raduvView, radadudirView, storyButton, raduvButton,
                   radadudirButton);

namespace {

/// The picture of a configured interface picture, or none when the key or its row is missing.
CdnSpriteRef ConfiguredPicture(int64_t key) {
    const int32_t code = Config::GetInteger(key, Config::NoInteger, true);
    if (code == Config::NoInteger) return nullptr;
    const Ref<UIImage> row = UIImage::GetContent(code);
    return row ? row->CdnSprite() : nullptr;
}

void SetPicture(const Handle<View::Extensions::CdnSpriteComponent>& target, const CdnSpriteRef& sprite) {
    // With no sprite the component is not touched, so it keeps whatever picture it already has.
    if (sprite) target->Set(sprite);
}

}

void IngameStoryModeView::Set(const Data& data) {
    SetPicture(bg, data.bg);
    SetPicture(thumbnail, data.thumbnail);
    // The code fills the placeholder, so a code of 12 reads "CHAPTER 12".
    chapterCode->SetDatas(UILocale::Data::Formatted(std::string("CHAPTER {0}"), data.chapterCode));
    desc->SetDatas(data.desc);
    if (newMark) newMark->SetActive(data.visibleNew);
}

void IngameRaduvModeView::Set(const Data& data) {
    SetPicture(bg, data.bg);
    SetPicture(cell, data.cell);
    musicName->SetDatas(data.musicName);
    artistName->SetDatas(data.artistName);
}

void IngameRadadudirModeView::Set(const Data& data) {
    SetPicture(bg, data.bg);
    SetPicture(cell, data.cell);
}

void IngameModeSelectPopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(storyButton, Event::onClick_Story);
    RaiseOnClick(raduvButton, Event::onClick_Raduv);
    RaiseOnClick(radadudirButton, Event::onClick_Radadudir);
}

void IngameModeSelectPopView::SetOnShowTask(Ref<BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<IngameModeSelectPopViewData>& shown = ViewData();
    if (!shown) return;
    // Each block is tested by itself, so a mode without data leaves its card unchanged and the
    // others are still drawn.
    if (shown->storyData) storyView->Set(*shown->storyData);
    if (shown->raduvData) raduvView->Set(*shown->raduvData);
    if (shown->radadudirData) radadudirView->Set(*shown->radadudirData);
}

IngameStoryModeView::Data IngameModeSelectPopInstance::MakeStoryData() {
    IngameStoryModeView::Data data;
    // The card names the chapter that the story mode leads into, a newly reached one first and otherwise the one last
    // played, and its touch opens the stage page on it (`Lobby::ToStoryCard`).
    const int32_t number = ChapterItem::StoryChapterNumber();
    const Ref<Chapter> chapter = Chapter::GetDataAtChapterNumber(number);
    // The mark shows only on the last chapter: with 12 chapters, number 12 has it and number 11
    // does not. A number with no chapter row never shows it.
    data.visibleNew = chapter && number == Chapter::DataCount();
    if (chapter) {
        data.chapterCode = chapter->Code();
        // A chapter that names no picture has nothing to load, and a load of it would count as a damaged file.
        if (!chapter->ThumbnailString().empty()) data.thumbnail = chapter->CdnThumbnail();
    }
    data.bg = ConfiguredPicture(StoryBg);
    const int32_t desc = Config::GetInteger(StoryLocale, Config::NoInteger, true);
    // Without a configured text the description is set to an empty string, so no text id is made
    // from the marker value.
    data.desc = desc == Config::NoInteger ? UILocale::Data(std::string()) : UILocale::Data(static_cast<Model::Domain::TextId>(desc));
    return data;
}

IngameRaduvModeView::Data IngameModeSelectPopInstance::MakeRaduvData() {
    IngameRaduvModeView::Data data;
    data.bg = ConfiguredPicture(StreamingBg);
    data.cell = ConfiguredPicture(StreamingCell);
    const int32_t song = Config::GetInteger(StreamingNewMusic, Config::NoInteger, true);
    // The music row is looked up only when a song is configured. If either is missing, both names
    // keep their defaults while the pictures set above remain.
    if (const Ref<Music> music = song == Config::NoInteger ? nullptr : Music::GetData(song)) {
        data.musicName = UILocale::Data(music->TitleLocale());
        data.artistName = UILocale::Data(music->ArtistLocale());
    }
    return data;
}

IngameRadadudirModeView::Data IngameModeSelectPopInstance::MakeRadadudirData() {
    // Designated initializers must follow the order in which the fields are declared, so
    // reordering the struct means reordering this line.
    return {.bg = ConfiguredPicture(RadadudirBg), .cell = ConfiguredPicture(RadadudirCell)};
}

bool IngameModeSelectPopInstance::CreatePop() {
    // Nothing is filled or bound when the base could not create the popup.
    if (!GenericBasePop::CreatePop()) return false;
    const Ref<IngameModeSelectPopViewData>& data = CastedData();
    // All three blocks are made here. The other two are not rebuilt by Show, so a configuration
    // change reaches them only when the popup is created again.
    data->storyData = MakeStoryData();
    data->raduvData = MakeRaduvData();
    data->radadudirData = MakeRadadudirData();
    BindEvent(IngameModeSelectPopView::Event::onClick_Story, {this, [this] { Choose(ModeType::Story); }});
    BindEvent(IngameModeSelectPopView::Event::onClick_Raduv, {this, [this] { Choose(ModeType::Raduv); }});
    BindEvent(IngameModeSelectPopView::Event::onClick_Radadudir, {this, [this] { Choose(ModeType::Radadudir); }});
    return true;
}

// Reports the mode but does not hide the popup; that is left to whoever receives the callback.
// Without a callback only the sound plays.
void IngameModeSelectPopInstance::Choose(ModeType mode) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    if (callback) callback(mode);
}

void IngameModeSelectPopInstance::Show(Callback value) {
    // Stored before the popup appears, so that a first touch already finds it. It replaces any
    // callback from an earlier showing.
    callback = std::move(value);
    // The player may have opened a chapter since the view was made.
    if (const Ref<IngameModeSelectPopViewData>& data = CastedData()) data->storyData = MakeStoryData();
    BasePop::Show();
}

void IngameModeSelectPopInstance::Hide() {
    // Dropped before the base hides, so a touch arriving after this point chooses nothing and
    // whatever the callback captured is released.
    callback = nullptr;
    BasePop::Hide();
}

void IngameModeSelectPop::Show(IngameModeSelectPopInstance::Callback callback) {
    // An open popup is reused, and the instance then takes over the new callback and refreshes the
    // story card.
    if (!IsOpened()) Open(false, false, false);
    if (const Ref<IngameModeSelectPopInstance>& instance = Current()) instance->Show(std::move(callback));
}

}
