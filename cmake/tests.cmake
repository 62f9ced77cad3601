enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

nuvo_folder(nuvo_tests tests EXCLUDE "^tests/driver/|/must_not_compile/|^tests/server/heap_probe/")
add_executable(nuvo-tests)
target_link_libraries(nuvo-tests PRIVATE nuvo_tests nuvo_driver ${pack} ${game} GTest::gmock GTest::gtest_main)
add_dependencies(nuvo-tests nuvo nuvo-server) # some tests start the real programs

# The system's allocator as the stand-in sets it up, which the sanitizers would replace: built without them.
add_executable(nuvo-heap-probe tests/server/heap_probe/main.cpp server/process_memory.cpp)
target_link_libraries(nuvo-heap-probe PRIVATE nuvo_base)
target_compile_options(nuvo-heap-probe PRIVATE -fno-sanitize=all)
target_link_options(nuvo-heap-probe PRIVATE -fno-sanitize=all)
add_dependencies(nuvo-tests nuvo-heap-probe)

# Each case runs in a process of its own, so a service that one leaves open cannot reach the next. For the binary run
# whole in one process, tests/support/fresh_process.cpp puts back after each case what lives as long as the process.
gtest_discover_tests(nuvo-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)

file(GLOB journeys CONFIGURE_DEPENDS tests/journeys/*.journey)
foreach(journey ${journeys})
    get_filename_component(name ${journey} NAME_WE)
    set(data ${PROJECT_BINARY_DIR}/journeys/${name})
    add_test(NAME journey.${name}
             COMMAND sh -c [[rm -rf "$1" && exec "$0" --data-dir "$1" "$2"]] $<TARGET_FILE:nuvo-drive> ${data} ${journey})
endforeach()

# Each of these files must be refused with the message that its first line gives.
file(GLOB refused CONFIGURE_DEPENDS tests/*/must_not_compile/*.cpp)
foreach(source ${refused})
    get_filename_component(name ${source} NAME_WE)
    file(STRINGS ${source} first_line LIMIT_COUNT 1)
    string(REPLACE "// error: " "" message "${first_line}")
    add_test(NAME must_not_compile.${name}
             COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -I${PROJECT_SOURCE_DIR}/src ${source})
    set_tests_properties(must_not_compile.${name} PROPERTIES PASS_REGULAR_EXPRESSION "error: [^\n]*${message}")
endforeach()

# The game killed at two random moments of a new player's road; `tests/faults/kill_road.sh build/check` runs fifty.
add_test(NAME faults.kill_road COMMAND ${PROJECT_SOURCE_DIR}/tests/faults/kill_road.sh ${PROJECT_BINARY_DIR} 2 1)

# No include of ours points up the layers.
add_test(NAME layers.includes COMMAND ${PROJECT_SOURCE_DIR}/scripts/include_layers.sh ${PROJECT_SOURCE_DIR})

# Two simulated players through the default flow, against a stand-in of their own; it must end cleanly.
add_test(NAME bot.smoke COMMAND $<TARGET_FILE:nuvo-bot> --bots 2)
# Nor does it ever speak to a server off this machine: the address is refused before any request.
add_test(NAME bot.foreign COMMAND $<TARGET_FILE:nuvo-bot> --manifest-url http://192.0.2.1:8080)
set_tests_properties(bot.foreign PROPERTIES PASS_REGULAR_EXPRESSION "only play against http://127.0.0.1")
