# One libFuzzer program per fuzz/NAME_fuzz.cpp, each with its seeds in fuzz/corpus/NAME. `cmake --build build/fuzz
# --target fuzzers` builds them all; docs/fuzzing.md tells how to run them.
#
# A target links the layers up to the one of its reader, so that fuzzing a low reader does not wait for the game.
set(engine_layers nuvo_runtime nuvo_engine nuvo_native nuvo_platform)
set(content_layers ${engine_layers} nuvo_foundation nuvo_core nuvo_storage nuvo_net nuvo_content)
set(play_layers ${content_layers} nuvo_audio nuvo_view nuvo_widgets nuvo_popup nuvo_play)
set(rich_text_layers ${engine_layers})
set(bundle_layers ${engine_layers})
set(reply_layers ${content_layers})
set(sheet_layers ${content_layers})
set(skill_text_layers ${play_layers})
set(chart_layers ${play_layers})
set(story_record_layers ${client})

add_custom_target(fuzzers)
file(GLOB targets CONFIGURE_DEPENDS fuzz/*_fuzz.cpp)
foreach(source ${targets})
    get_filename_component(name ${source} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" reader ${name})
    add_executable(${name} ${source} fuzz/fuzz_support.cpp)
    target_link_libraries(${name} PRIVATE ${${reader}_layers})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(fuzzers ${name})
endforeach()
