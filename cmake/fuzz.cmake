# One libFuzzer program per fuzz/NAME_fuzz.cpp, each with its seeds in fuzz/corpus/NAME. `cmake --build build/fuzz
# --target fuzzers` builds them all; docs/fuzzing.md tells how to run them.
add_custom_target(fuzzers)
file(GLOB targets CONFIGURE_DEPENDS fuzz/*_fuzz.cpp)
foreach(source ${targets})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source} fuzz/fuzz_support.cpp)
    target_link_libraries(${name} PRIVATE ${client})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_dependencies(${name} nuvo-draw)
    add_dependencies(fuzzers ${name})
endforeach()
