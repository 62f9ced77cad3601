#include "platform/browser/browser.h"
#include "tests/view/overlay_test.h"
#include "view/system/global_sprites.h"
#include "view/system/system_canvases.h"
#include "view/system/web_linker.h"

namespace {

using namespace Program;
using namespace View;

class SystemServicesTest : public OverlayTest {
protected:
    SystemServicesTest() {
        AddResource("prefab/GlobalSprites.xml",
                    "<Node name='GlobalSprites'><GlobalSpritesRepository>"
                    "<data type='Rank_Disk' sprites='first'/><data type='Currenty_Icons' sprites='currencies'/>"
                    "<data type='Rank_Disk' sprites='second'/></GlobalSpritesRepository>"
                    "<SpritesComponent name='first' sprites='item/gold'/>"
                    "<SpritesComponent name='currencies' sprites='item/cash, item/gold'/>"
                    "<SpritesComponent name='second' sprites='item/star, item/heart'/></Node>");
    }
    ~SystemServicesTest() override { GlobalSprites::Close(); }

    static int Copies() { return ForegroundSystemCanvas::Instance()->GetNode()->Parent()->Children().Count() - 1; }
};

TEST_F(SystemServicesTest, TheSetsOpenOnTheFirstRequestALaterSetOfATypeWinsAndAResetClosesThem) {
    EXPECT_FALSE(GlobalSprites::IsOpened());
    const auto disks = GlobalSprites::GetSpritesComponent(GlobalSpritesType::Rank_Disk);
    ASSERT_TRUE(disks);
    EXPECT_EQ(disks->Count(), 2);
    EXPECT_EQ(Extension::Lumo3D::SpriteCache::ToSprite((*disks)[0])->Name(), "star");
    EXPECT_FALSE(GlobalSprites::GetSpritesComponent(GlobalSpritesType::Rank_Grade));
    EXPECT_EQ(Copies(), 1);

    GlobalSprites::Reset({});
    EXPECT_FALSE(GlobalSprites::IsOpened());
    Step();
    EXPECT_EQ(Copies(), 0);
    EXPECT_TRUE(GlobalSprites::GetSpritesComponent(GlobalSpritesType::Currenty_Icons));
    EXPECT_EQ(Copies(), 1);
}

TEST_F(SystemServicesTest, AnIndexedImageShowsItsSetOrItsOwnListAndHidesWithoutAPicture) {
    const auto icon = Load<IndexedGlobalImage>(
        "<Image name='icon' size='64'><IndexedGlobalImage type='Currenty_Icons' index='1' autoVisible='true'/>"
        "</Image>");
    icon->Apply();
    EXPECT_EQ(icon->GetComponent<Engine::Image>()->GetSprite()->Name(), "gold");
    icon->ChangeIndex(5);
    EXPECT_FALSE(icon->GetComponent<Engine::Image>()->GetSprite());
    EXPECT_FALSE(icon->GetNode()->IsActiveSelf());
    icon->GetNode()->SetActive(true);
    icon->SetChangeGlobalSprites(GlobalSpritesType::Rank_Disk);
    icon->SetIndex(1);
    EXPECT_EQ(icon->GetComponent<Engine::Image>()->GetSprite()->Name(), "heart");

    const auto plain = Load<IndexedGlobalImage>("<Image name='plain' size='64' sprite='kit/moon'><IndexedGlobalImage/></Image>");
    plain->SetChangeGlobalSprites(GlobalSpritesType::Rank_Disk);
    EXPECT_EQ(plain->GetComponent<Engine::Image>()->GetSprite()->Name(), "moon");

    const auto own = Load<IndexedGlobalImage>(
        "<Image name='own' size='64'><IndexedGlobalImage sprites='icons'/><SpritesComponent name='icons' "
        "sprites='icon/star, icon/mail'/></Image>");
    own->SetIndex(1);
    EXPECT_EQ(own->GetComponent<Engine::Image>()->GetSprite()->Name(), "mail");
    EXPECT_EQ(own->Count(), 2);
}

TEST_F(SystemServicesTest, TheServiceCentreGetsTheDetailsAsQueryValuesAndOnlyWebAddressesOpen) {
    const WebLinker::Details details{.userId = 42,
                                     .nickname = "별빛 누보&co",
                                     .deviceModel = "Pixel 7,Pro",
                                     .buildTarget = Model::Service::BuildTargetType::Android,
                                     .operatingSystem = "Android OS 14 / API-34 & more.1",
                                     .appVersion = "1.2.3"};
    const std::string address =
        WebLinker::ServiceCenterAddress("https://help.example/?u={0}&n={1}&d={2}&t={3}&o={4}&v={5}", details);
    EXPECT_EQ(address,
              "https://help.example/?u=42&n=%EB%B3%84%EB%B9%9B+%EB%88%84%EB%B3%B4%26co&d=Pixel+7_Pro&t=Android"
              "&o=AndroidOS14API-34more_1&v=1.2.3");

    List<std::string> opened;
    Platform::Browser::Replace([&opened](const std::string& url) { opened.Add(url); });
    EXPECT_TRUE(WebLinker::OpenAddress(address));
    EXPECT_FALSE(WebLinker::OpenAddress("javascript:alert(1)"));
    EXPECT_FALSE(WebLinker::OpenAddress("file:///etc/passwd"));
    Platform::Browser::Replace(nullptr);
    EXPECT_EQ(opened, List<std::string>({address}));
    EXPECT_EQ(TakeLog("BROWSER:NOT_A_WEB_ADDRESS"), 2);
}

}
