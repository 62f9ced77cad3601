#include <gtest/gtest.h>

#include <string_view>

#include "app/content_open_table.h"

namespace {

std::string_view NameAt(size_t position) { return Program::ContentOpenTable()[position - 1].name; }

}

// Each opening is an equal share of the service step, so one extra or missing entry shifts every fraction of the bar.
TEST(ContentOpenTableTest, OpensEachServiceOnceInItsPlaceExceptTheRebuiltNoteBalance) {
    ASSERT_EQ(Program::ContentOpenTable().size(), 87u);
    const std::pair<size_t, std::string_view> places[] = {
        {1, "Folder"}, {3, "TimeOffset"}, {5, "ClientVersion"}, {45, "RaduvNoteTypeBalance"},
        {48, "RaduvNoteTypeBalance"}, {57, "EventBox"}, {58, "Attendance"}, {87, "Invite"},
    };
    for (const auto& [position, name] : places) EXPECT_EQ(NameAt(position), name) << "at " << position;
    // The event rows have no sheet: nothing opens their service with the content.
    for (const auto& opening : Program::ContentOpenTable()) EXPECT_NE(std::string_view(opening.name), "Event");
}
