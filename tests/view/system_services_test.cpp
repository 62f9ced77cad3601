/*
 * Checks the services that views share: the global sprite sets, the images that pick from them by
 * index, and the links that lead out to a browser. The fixture supplies its own sprite resource,
 * which is loaded when a set is first asked for and closed again after the test. Link tests look
 * at the returned result, the log and the message on the overlay, and one of them puts a recorder
 * in the browser's place to see which addresses get through.
 */
#include "engine/ui/text.h"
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
    // Rank_Disk appears twice, with one sprite and then with two, so the tests can tell which
    // entry was taken.
    SystemServicesTest() {
        AddResource("prefab/GlobalSprites.xml",
                    "<Node name='GlobalSprites'><GlobalSpritesRepository>"
                    "<data type='Rank_Disk' sprites='first'/><data type='Currenty_Icons' sprites='currencies'/>"
                    "<data type='Rank_Disk' sprites='second'/></GlobalSpritesRepository>"
                    "<SpritesComponent name='first' sprites='item/gold'/>"
                    "<SpritesComponent name='currencies' sprites='item/cash, item/gold'/>"
                    "<SpritesComponent name='second' sprites='item/star, item/heart'/></Node>");
    }
    // The sets are reached through static calls and would otherwise stay open for the next test.
    ~SystemServicesTest() override { GlobalSprites::Close(); }

    // Counts the nodes beside the foreground canvas, leaving out the canvas itself: 0 while the
    // sets are closed, 1 once their node is loaded.
    static int Copies() { return ForegroundSystemCanvas::Instance()->GetNode()->Parent()->Children().Count() - 1; }
};

TEST_F(SystemServicesTest, TheSetsOpenOnTheFirstRequestALaterSetOfATypeWinsAndAResetClosesThem) {
    EXPECT_FALSE(GlobalSprites::IsOpened());
    const auto disks = GlobalSprites::GetSpritesComponent(GlobalSpritesType::Rank_Disk);
    ASSERT_TRUE(disks);
    // Two sprites mean the later Rank_Disk entry, star and heart; the earlier one has gold alone.
    EXPECT_EQ(disks->Count(), 2);
    EXPECT_EQ(Extension::Lumo3D::SpriteCache::ToSprite((*disks)[0])->Name(), "star");
    // A type without an entry gives null, and asking for it does not load a second copy.
    EXPECT_FALSE(GlobalSprites::GetSpritesComponent(GlobalSpritesType::Rank_Grade));
    EXPECT_EQ(Copies(), 1);

    GlobalSprites::Reset({});
    EXPECT_FALSE(GlobalSprites::IsOpened());
    // The sets count as closed at once, but their node leaves the canvas with the next frame.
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
    // The set has two sprites, so index 5 finds none: the picture is cleared and autoVisible hides
    // the node.
    icon->ChangeIndex(5);
    EXPECT_FALSE(icon->GetComponent<Engine::Image>()->GetSprite());
    EXPECT_FALSE(icon->GetNode()->IsActiveSelf());
    // Shown again by hand, after the missing picture hid it.
    icon->GetNode()->SetActive(true);
    icon->SetChangeGlobalSprites(GlobalSpritesType::Rank_Disk);
    icon->SetIndex(1);
    EXPECT_EQ(icon->GetComponent<Engine::Image>()->GetSprite()->Name(), "heart");

    const auto plain = Load<IndexedGlobalImage>("<Image name='plain' size='64' sprite='kit/moon'><IndexedGlobalImage/></Image>");
    // No index has been chosen for this image, so changing the set leaves its own picture in
    // place.
    plain->SetChangeGlobalSprites(GlobalSpritesType::Rank_Disk);
    EXPECT_EQ(plain->GetComponent<Engine::Image>()->GetSprite()->Name(), "moon");

    const auto own = Load<IndexedGlobalImage>(
        "<Image name='own' size='64'><IndexedGlobalImage sprites='icons'/><SpritesComponent name='icons' "
        "sprites='icon/star, icon/mail'/></Image>");
    // With a list of its own the image needs no global type; index 1 is the second entry, mail.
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
    // Each value is made fit for a query. The nickname is percent-encoded as UTF-8, with a space
    // as + and & as %26, since a bare & would start a new value. The comma in the device model
    // becomes an underscore. The system name loses its spaces, slash and &, and its dot becomes an
    // underscore.
    EXPECT_EQ(address,
              "https://help.example/?u=42&n=%EB%B3%84%EB%B9%9B+%EB%88%84%EB%B3%B4%26co&d=Pixel+7_Pro&t=Android"
              "&o=AndroidOS14API-34more_1&v=1.2.3");

    using Platform::Browser::Result;
    List<std::string> opened;
    // Takes the place of the browser and notes each address that gets this far, so the refused
    // ones can be shown to be missing.
    Platform::Browser::Replace([&opened](const std::string& url) { opened.Add(url); });
    EXPECT_EQ(WebLinker::OpenAddress(address), Result::Opened);
    EXPECT_EQ(WebLinker::OpenAddress("javascript:alert(1)"), Result::Refused);
    EXPECT_EQ(WebLinker::OpenAddress("file:///etc/passwd"), Result::Refused);
    // The recorder refers to a local list, so it has to go before the test returns.
    Platform::Browser::Replace(nullptr);
    EXPECT_EQ(opened, List<std::string>({address}));
    EXPECT_EQ(TakeLog("BROWSER:NOT_A_WEB_ADDRESS"), 2);
}

// A link that leads out of the game always says what became of it, since nothing else on the screen would.
TEST_F(SystemServicesTest, AnOpeningTellsThePlayerWhereThePageWentOrThatItCannotOpenHere) {
    using Platform::Browser::Result;
    // Gives the message two frames to appear, then returns its text, or an empty string while the
    // overlay is hidden.
    const auto told = [this] {
        Step(2);
        return Named("contents")->IsActiveSelf() ? Named("locale")->GetComponent<Engine::Text>()->GetText() : "";
    };
    // Without a window, as here, a page that a browser could show counts as opened.
    EXPECT_EQ(WebLinker::OpenAddress("https://nuvo.world/help"), Result::Opened);
    EXPECT_EQ(told(), "브라우저에서 페이지를 열었어요");
    // An example name is answered with NoSuchSite and leaves no log entry, so the single entry
    // counted below comes from the mailto address.
    EXPECT_EQ(WebLinker::OpenAddress("https://nuvo.example/help?user=1"), Result::NoSuchSite);
    EXPECT_EQ(told(), "여기서는 열 수 없는 페이지예요");
    EXPECT_EQ(WebLinker::OpenAddress("mailto:help@nuvo.world"), Result::Refused);
    EXPECT_EQ(told(), "여기서는 열 수 없는 페이지예요");
    EXPECT_EQ(TakeLog("BROWSER:NOT_A_WEB_ADDRESS"), 1);
    // Calls the message step directly, as the result cannot be had from an opening here. The same
    // number is passed twice, yet without a browser the player reads the browser message and not
    // the one for the service centre.
    WebLinker::TellOpening(Result::NoBrowser, 130009006);
    EXPECT_EQ(told(), "이 기기에서는 웹 페이지를 열 수 없어요");
    WebLinker::TellOpening(Result::Opened, 130009006);
    EXPECT_EQ(told(), "브라우저에서 고객 센터를 열었어요");
    // Nobody is signed in: the service centre does not know whom to help.
    EXPECT_EQ(WebLinker::Open(WebLinker::Link::ServiceCenter), Result::Refused);
    EXPECT_EQ(told(), "여기서는 열 수 없는 페이지예요");
}

TEST_F(SystemServicesTest, TheNamesKeptForExamplesAndTestsHaveNoPages) {
    // The end of the host name decides, label by label, whatever its case, port, user part, query
    // or closing dot. So notexample.com and example.world are ordinary names, and "example" in a
    // path does not count.
    const std::pair<const char*, bool> cases[] = {
        {"https://nuvo.example/help", true},      {"http://EXAMPLE.com/", true},
        {"https://a.b.example.org:8080/x", true}, {"https://user@shop.test?x=1", true},
        {"https://nothing.invalid./", true},      {"https://example.world/", false},
        {"https://notexample.com/", false},       {"https://nuvo.world/example", false},
        {"https://localhost:8888/", false},       {"not an address", false},
    };
    for (const auto& [address, reserved] : cases) EXPECT_EQ(Platform::Browser::IsReservedHost(address), reserved) << address;
}

}
