#pragma once

#include "popup/base/pop_controller.h"
#include "popup/base/pop_holders.h"
#include "tests/support/app_test.h"

namespace PopupTesting {

using namespace Program::Presents::PopupController;

/// A presenter whose template and tasks each test picks. It notes what happened to it, in order.
class ProbePop : public GenericBasePop<BasePopView, BasePopViewData> {
public:
    std::string path = "test/plain";
    /// Frames that the one open task waits; none makes no open task.
    int openFrames = 0;
    /// Each show task waits this many frames; a task marked to fail sets the flag before its first wait.
    List<int> showFrames;
    int failingShowTask = -1;
    List<std::string> notes;

    using BasePop::Show;

    void Note(std::string what) { notes.Add(std::move(what)); }

protected:
    std::string TemplatePath() const override { return path; }

    std::vector<Task> OpenTasks() override {
        std::vector<Task> tasks;
        if (openFrames > 0) tasks.push_back(Frames("open", openFrames, false));
        return tasks;
    }

    std::vector<Task> ShowTasks() override {
        std::vector<Task> tasks;
        for (int index = 0; index < showFrames.Count(); ++index) {
            tasks.push_back(Frames("show" + std::to_string(index), showFrames[index], index == failingShowTask));
        }
        return tasks;
    }

private:
    Task Frames(std::string name, int frames, bool fails) {
        Note(name);
        if (fails) SetIsFailedToShow(true);
        for (int frame = 0; frame < frames; ++frame) co_await NextFrame();
        Note(name + " done");
    }
};

/// The game without a page of its own, and a few templates for probes.
class PopupTest : public AppTest {
protected:
    PopupTest() {
        AddProbe("plain", "");
        AddProbe("animated",
                 "useShowAnimation='true' showAnimationTrigger='Show' showPlayTime='0.25' useHideAnimation='true' "
                 "hideAnimationTrigger='Hide' hidePlayTime='0.25' animators='.'");
        AddProbe("full", "isFullScreen='true'");
        AddProbe("post", "topViewOrder='Post'");
        AddProbe("no_back", "forceBack='false'");
        AddResource("popup/test/no_view.xml", "<Node name='noView'/>");
    }

    void AddProbe(const std::string& name, const std::string& settings) {
        AddResource("popup/test/" + name + ".xml",
                    "<Node name='" + name + "' stretch='all'><CanvasGroup/><BasePopView group='.' " + settings +
                        "/><Animator><clip name='Show'><track alpha='0: 0; 0.25: 1'/></clip>"
                        "<clip name='Hide'><track alpha='0: 1; 0.25: 0'/></clip></Animator>"
                        "<Image name='closeButton' size='120' raycastTarget='true'><Button/></Image>"
                        "<Image name='blindButton' anchor='bottom' at='0 100' size='400 120' raycastTarget='true'>"
                        "<Button/></Image></Node>");
    }

    static Ref<ProbePop> Probe(const std::string& path = "test/plain") {
        const Ref<ProbePop> pop = MakeRef<ProbePop>();
        pop->path = path;
        return pop;
    }

    /// Shown and noting its show and hide events.
    static Ref<ProbePop> Shown(const std::string& path = "test/plain") {
        const Ref<ProbePop> pop = Probe(path);
        EXPECT_TRUE(pop->Open());
        Listen(pop);
        EXPECT_TRUE(pop->Show());
        return pop;
    }

    static void Listen(const Ref<ProbePop>& pop) {
        pop->OnShowEvent()->Add([pop = Handle<ProbePop>(pop)] { pop->Note("shown"); });
        pop->OnHideEvent()->Add([pop = Handle<ProbePop>(pop)] { pop->Note("hidden"); });
    }
};

}
