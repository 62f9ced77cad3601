/*
 * Gives the built-in sound effects names that code can use, and one static call that plays them. A
 * caller passes a constant to Play, which takes it as a string_view and needs no object or set-up
 * of this class. A misspelt constant stops the build, while a wrong file name inside the quotes
 * does not, so a renamed sound file must be changed here as well. Play takes any text, not just
 * these constants, but never a null pointer, since string_view has to measure it.
 */
#pragma once

#include <string_view>

namespace Program::Model::Service::Content {

/// The sound effects that ship with the game, by file name.
class BuiltInAudio {
public:
    /// Silent while the player has sound effects switched off (SoundFx_NUVO).
    static void Play(std::string_view builtInAudio);

    // The first three file names keep their capitals and the others are in lower case; the
    // spelling has to match the file where the file system tells case apart. The random background
    // music in BgmManager uses NUVO_Title_02.a, which is another file.
    static constexpr const char* NUVO_Title_01 = "NUVO_Title_01.a";
    static constexpr const char* NUVO_Story_01 = "NUVO_Story_01.a";
    static constexpr const char* NUVO_Fusion = "NUVO_Fusion.a";
    static constexpr const char* CellsInfo = "cells_info.a";
    // Not the same sound as SelectCell, which names select_cell.a.
    static constexpr const char* CellsSelect = "cells_select.a";
    static constexpr const char* ClickBack = "click_back.a";
    // Not the same sound as StoryClick, which names story_click.a.
    static constexpr const char* ClickStory = "click_story.a";
    static constexpr const char* Closet = "closet.a";
    static constexpr const char* Fevermode = "fevermode.a";
    static constexpr const char* GameStart = "game_start.a";
    static constexpr const char* NormalButton = "normal_button.a";
    static constexpr const char* Paging = "paging.a";
    static constexpr const char* HeartGaugeCount = "heart_gauge_count.a";
    // Failure and success each have two files, one beginning with play_ and one with result_.
    // Swapping them compiles, and the mistake can only be heard.
    static constexpr const char* PlayFailedFin = "play_failed_fin.a";
    // Two separate files; nothing here alternates between them, so the caller names the one it
    // wants.
    static constexpr const char* PlayMiss = "play_miss.a";
    static constexpr const char* PlayMiss_01 = "play_miss_01.a";
    static constexpr const char* PlaySuccessFin = "play_success_fin.a";
    static constexpr const char* ResultFailed = "result_failed.a";
    static constexpr const char* ResultSuccess = "result_success.a";
    static constexpr const char* ReturnButton = "return_button.a";
    static constexpr const char* ScoreBeep = "score_beep.a";
    static constexpr const char* ScoreBoom = "score_boom.a";
    static constexpr const char* SelectCell = "select_cell.a";
    static constexpr const char* SkillActive = "skill_active.a";
    static constexpr const char* SkillOn = "skill_on.a";
    static constexpr const char* SlideMove = "slide_move.a";
    static constexpr const char* StoryClick = "story_click.a";
    static constexpr const char* TitleStart = "title_start.a";
    static constexpr const char* NuvoStart = "nuvo_start.a";
    // The file name ends in _fx, which the constant leaves out.
    static constexpr const char* IngameModeSelect = "ingame_mode_select_fx.a";
    static constexpr const char* Attendance_Appear = "attendance_appear.a";
    static constexpr const char* Attendance_Get = "attendance_get.a";
    static constexpr const char* Change_Grade = "change_grade.a";
    static constexpr const char* Change_Music = "change_music.a";
    static constexpr const char* Change_Rank = "change_rank.a";
    static constexpr const char* Currency_In = "currency_in.a";
    static constexpr const char* Disk_Down = "disk_down.a";
    static constexpr const char* Disk_Up = "disk_up.a";
    static constexpr const char* Matching_Now = "matching_now.a";
    static constexpr const char* Matching_Success = "matching_success.a";
    // The file names write receiveall as one word, although the constants have a capital in the
    // middle.
    static constexpr const char* ReceiveAll_Appear = "receiveall_appear.a";
    static constexpr const char* ReceiveAll_Appear_Item = "receiveall_appear_item.a";
    static constexpr const char* ReceiveAll_Increase = "receiveall_increase.a";
    static constexpr const char* Weekly_Reward_Additional = "weekly_reward_additional.a";
    static constexpr const char* Weekly_Reward_Appear = "weekly_reward_appear.a";
    static constexpr const char* Gacha_Advent_Host = "gacha_advent_host.a";
    static constexpr const char* Gacha_AllResult = "gacha_allresult.a";
    // Each of the five kinds has a file of its own. Nothing here maps a kind to its sound, so that
    // choice lies with the caller.
    static constexpr const char* Gacha_Get_Cell_Normal = "gacha_get_cell_normal.a";
    static constexpr const char* Gacha_Get_Cell_Rare = "gacha_get_cell_rare.a";
    static constexpr const char* Gacha_Get_Cell_Fantasy = "gacha_get_cell_fantasy.a";
    static constexpr const char* Gacha_Get_Cell_Legend = "gacha_get_cell_legend.a";
    static constexpr const char* Gacha_Get_Cell_Prime = "gacha_get_cell_prime.a";
    static constexpr const char* Gacha_Increase_Cell = "gacha_increase_cell.a";
    // One of two gold sounds: Increase_Gold names increase_gold.a, without the gacha_ prefix.
    static constexpr const char* Gacha_Increase_Gold = "gacha_increase_gold.a";
    static constexpr const char* Count_Up = "count_up.a";
    // The number is part of the file name, and only 10 and 30 have a constant; a name made from
    // another number would match none of them.
    static constexpr const char* DailyCell_10 = "dailycell_10.a";
    static constexpr const char* DailyCell_30 = "dailycell_30.a";
    static constexpr const char* Appear_Reward = "appear_reward.a";
    static constexpr const char* Bubble_Answer = "bubble_answer.a";
    static constexpr const char* Bubble_Question = "bubble_question.a";
    static constexpr const char* Increase_Gold = "increase_gold.a";
    // Three separate files for three places, with no lookup by number.
    static constexpr const char* Trophy_First = "trophy_first.a";
    static constexpr const char* Trophy_Second = "trophy_second.a";
    static constexpr const char* Trophy_Third = "trophy_third.a";
    // This constant and the next leave out the number and the storysfx part of their file names,
    // so search for the quoted text when looking for the file.
    static constexpr const char* Upset = "019_storysfx_upset.a";
    static constexpr const char* Emoticion = "021_storysfx_emoticon.a";
    // A different file from Closet, which names closet.a.
    static constexpr const char* Closet_Change_Special = "closet_change_special.a";
    static constexpr const char* Community_Chat = "community_chat.a";
    static constexpr const char* Lobby_NuvoChat = "lobby_nuvochat.a";
    static constexpr const char* Stage_Get_CellPack = "stage_get_cellpack.a";
    static constexpr const char* Continue = "continue.a";
    static constexpr const char* Privacypolicy_All_Accept = "privacypolicy_all_accept.a";
    static constexpr const char* Privacypolicy_Appear = "privacypolicy_appear.a";
    static constexpr const char* Privacypolicy_CheckBox = "privacypolicy_checkbox.a";
    static constexpr const char* Toast_Appear = "toast_appear.a";
    static constexpr const char* TickTock = "ticktock.a";
    static constexpr const char* Shortcut_Mission = "shortcut_mission.a";
    static constexpr const char* Car_Horns_Sfx = "car_horns_sfx.a";
    // Eight files numbered from 01 to 08. The number has two digits, so a name put together from
    // the number 3 must contain 03, not 3.
    static constexpr const char* CellPack_Result_01 = "cellpack_result_01.a";
    static constexpr const char* CellPack_Result_02 = "cellpack_result_02.a";
    static constexpr const char* CellPack_Result_03 = "cellpack_result_03.a";
    static constexpr const char* CellPack_Result_04 = "cellpack_result_04.a";
    static constexpr const char* CellPack_Result_05 = "cellpack_result_05.a";
    static constexpr const char* CellPack_Result_06 = "cellpack_result_06.a";
    static constexpr const char* CellPack_Result_07 = "cellpack_result_07.a";
    static constexpr const char* CellPack_Result_08 = "cellpack_result_08.a";
    static constexpr const char* ClinkingCoins = "clinkingcoins.a";
    static constexpr const char* Activate_Play = "activate_play.a";
    static constexpr const char* Release_Lock = "release_lock.a";
    static constexpr const char* Activate_Search = "activate_search.a";
    static constexpr const char* Deactivate_Search = "deactivate_search.a";
    static constexpr const char* Fake_Touch = "fake_touch.a";
    static constexpr const char* Roulette_Result = "roulette_result.a";
    // The plain name is also the beginning of its two neighbours, so a search for roulette finds
    // all three files.
    static constexpr const char* Roulette = "roulette.a";
    static constexpr const char* Roulette_Button = "roulette_button.a";
    static constexpr const char* Fusion_Entry = "fusion_entry.a";
    static constexpr const char* Fusion_Select = "fusion_select.a";
    static constexpr const char* Fusion_Add = "fusion_add.a";
    static constexpr const char* Fusion_Add_Finish = "fusion_add_finish.a";
    // The highest combo has a separate file, so a caller has to switch to Fusion_Combo_Max itself.
    static constexpr const char* Fusion_Combo = "fusion_combo.a";
    static constexpr const char* Fusion_Combo_Max = "fusion_combo_max.a";
    static constexpr const char* Fusion_Generate = "fusion_generate.a";
};

}
