#pragma once

#include <array>

#include "content/domain/type/analyst_client_error_code.h"
#include "core/pages/contents_present.h"
#include "features/stage/screens/result/base_result.h"
#include "view/base/present_view.h"

namespace Program::View {

/// The result page's root: an empty page under which the result screen of the play's kind is placed.
class ResultView : public PresentView {
    COMPONENT(ResultView, PresentView);
};

}

namespace Program::Presents {

/// The page after every play. It places the result screen of the play's kind and hands it to that kind's handler,
/// which does the screen's work; the page only forwards its close and back key, and reports a failed start. When
/// neither the page's scene nor the screen can be built, the handler counts the play without a screen.
class Result : public Core::ContentsPresent<View::ResultView> {
public:
    enum class ContentsType { Story, Ranking, Streaming, Radadudir };

    struct OpenArg {
        ContentsType contentsType = ContentsType::Story;
        /// Handed unchanged to the handler; the play page passes none.
        Any contentsOpenArg;

        ContentsType ContentsTypeValue() const { return contentsType; }
        const Any& ContentsOpenArg() const { return contentsOpenArg; }
    };

    /// The result screens by contents type; a kind whose screen is not built yet has an empty path.
    static const std::array<std::string, 4>& PrefabPaths();
    /// None for a kind that has no handler.
    static Ref<BaseResult> CreateContentsResult(int contentsType);
    /// Whether a play of this kind can end on this page.
    static bool HasContentsResult(ContentsType contentsType);

    /// The failure exit of the result screens: the system error dialog, whose answer leads to the lobby's home tab.
    static void SystemExcept(Model::Domain::Type::AnalystClientErrorCode code, const Any& value1 = {}, const Any& value2 = {},
                             const Any& value3 = {});

    const Ref<BaseResult>& ContentsResultHandler() const { return contentsResult; }
    bool IsInitializing() const { return static_cast<bool>(coroutineInitialize); }

protected:
    /// Opened again, it would count the play once more.
    bool MayOpenAgain() const override { return false; }
    /// The play has ended all the same: it is counted without its screen, and the player lands where the result's
    /// way out leads.
    void OnLoadFailed(const std::string& reason) override;
    void OnOpen(const Any& openArg) override;
    void OnClose(const Core::PresentType& nextPresent) override;
    void OnBack() override;

private:
    Task CoroutineInitialize(Any openArg);
    void FailedInitialize(const std::string& message);
    /// The handler of the play's kind runs without a screen, which could not be built for `reason`.
    void CountUnseen(const Any& openArg, const std::string& reason);

    Ref<BaseResult> contentsResult;
    TaskHandle coroutineInitialize;
};

}
