#include <gtest/gtest.h>

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "runtime/text/utf8.h"
#include "tests/support/app_test.h"
#include "tests/support/sheet_rows.h"
#include "tools/devpages/dummy_name_pool.h"

namespace Program::Model::Service::Content {
namespace {

namespace ConfigCode = Domain::Code::ConfigCode;

class DummyNamePoolTest : public AppTest {
protected:
    void OpenConfig(std::map<int64_t, int32_t> rows) {
        if (Config::IsOpened()) Config::Close();
        Testing::SheetRows::SetConfigRows(rows);
        Config::Open();
    }
    ~DummyNamePoolTest() override {
        if (Config::IsOpened()) Config::Close();
    }
};

TEST_F(DummyNamePoolTest, ANameIsPaddedWithDigitsToTheLongestNicknameAndNeverCut) {
    Start();
    // The table's lengths hold its longest name, eight units, and its shortest, one.
    EXPECT_EQ(DummyNamePool::MaxLength(), 8);
    EXPECT_EQ(DummyNamePool::MinLength(), 1);
    EXPECT_EQ(DummyNamePool::AverageLength(), 3);

    OpenConfig({{ConfigCode::MAX_NICKNAME_LENGTH, 12}});
    for (int draw = 0; draw < 200; ++draw) {
        const std::string name = DummyNamePool::GetUniqueName();
        EXPECT_EQ(Utf16Length(name), 12) << name;
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(name.back()))) << name;
    }
    // A name as long as the limit, or longer, comes alone; so does every name without a limit configured.
    for (const std::map<int64_t, int32_t>& rows : {std::map<int64_t, int32_t>{{ConfigCode::MAX_NICKNAME_LENGTH, 1}},
                                                    std::map<int64_t, int32_t>{}}) {
        OpenConfig(rows);
        for (int draw = 0; draw < 200; ++draw) {
            const std::string name = DummyNamePool::GetUniqueName();
            EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(name.back()))) << name;
            EXPECT_LE(Utf16Length(name), DummyNamePool::MaxLength()) << name;
        }
    }
}

}
}
