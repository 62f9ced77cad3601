#include "features/player/model/account.h"
#include "features/player/model/boxes/parcel_box_item.h"
#include "features/player/model/boxes/parcel_box_slot.h"
#include "features/title_lobby/model/messenger.h"
#include "runtime/enum_names.h"
#include "runtime/format.h"
#include "tools/loadtest/routine_marks.h"
#include "tools/loadtest/stress_bot.h"

namespace Program::Test {

using namespace Model::Service::Content;

namespace {

/// Nine in ten boxes that the bot can pay for are opened at once; the others wait for a later pass.
constexpr float OpenEarly = 0.9f;

}

Task StressBot::MessengerGetMessages() {
    SetStatus("Messenger.GetMessages");
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    Messenger::HttpGetMessages([marks, bot = Handle(this)](Messenger::HttpResult result, Any) {
        if (result == Messenger::HttpResult::OK) {
            marks->done = true;
        } else if (bot) {
            bot->SetError("Messenger.GetMessages Except", EnumName(result));
        }
    });
    while (!marks->done) co_await NextFrame();
    SetStatus("Messenger.GetMessages Complete");
    Complete();
}

Task StressBot::MessengerTake() {
    SetStatus("Messenger.Take");
    // The mailbox drops a message from its list once it is taken, so the walk goes over the ids as they were.
    List<int64_t> ids;
    for (const Ref<Message>& message : *Messenger::GetCurrentMessages()) ids.Add(message->InstanceId());
    if (ids.IsEmpty()) {
        SetWarning("Messenger.Take", "Empty Mailbox");
        Complete();
        co_return;
    }
    // A mailbox of one to three messages makes an empty range, which gives its lower end: one take.
    const int32_t planned = Random(1, ids.Count() / 2);
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    for (int32_t k = 1; k <= planned && k <= ids.Count(); ++k) {
        const int64_t id = ids[k - 1];
        marks->done = false;
        SetStatus(Format("Messenger.Take {0} Start", k));
        Messenger::HttpTake(id, [marks, bot = Handle(this), id](Messenger::HttpResult result, Any) {
            if (result == Messenger::HttpResult::OK) {
                marks->done = true;
            } else if (bot) {
                bot->SetError("Messenger.Take Except", EnumName(result), {Format("Code : {0}", id)});
            }
        });
        while (!marks->done) co_await NextFrame();
        SetStatus(Format("Messenger.Take {0} Complete", k));
    }
    SetStatus("Messenger.Take Complete");
    Complete();
}

Task StressBot::MessengerTakeAll() {
    SetStatus("Messenger.TakeAll");
    if (Messenger::GetCurrentMessages()->IsEmpty()) {
        SetWarning("Messenger.TakeAll", "Empty Mailbox");
        Complete();
        co_return;
    }
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    Messenger::HttpTakeAll([marks, bot = Handle(this)](Messenger::HttpResult result, Any) {
        if (result == Messenger::HttpResult::OK) {
            marks->done = true;
        } else if (bot) {
            bot->SetError("Messenger.TakeAll Except", EnumName(result));
        }
    });
    while (!marks->done) co_await NextFrame();
    SetStatus("Messenger.TakeAll Complete");
    Complete();
}

namespace {

int32_t EarlyOpenPrice(const ParcelBoxItem& box) {
    // A box whose timer has not started has no opening time yet: it costs its whole lock time, as the box popup says.
    return box.IsUnpacked() ? ParcelBoxItem::CalculateImmediateOpenPrice(box.OpenableAt())
                            : ParcelBoxItem::CalculateImmediateOpenPrice(box.LockMinutes());
}

}

Task StressBot::ParcelRoutine() {
    SetStatus("Parcel.Routine");
    const Ref<RoutineMarks> marks = MakeRef<RoutineMarks>();
    for (int n = 0; n < ParcelBoxSlot::MaxCount(); ++n) {
        if (ParcelBoxSlot::IsEmptySlot(n)) continue;
        const Ref<ParcelBoxItem> box = ParcelBoxSlot::Get(n);
        if (!box) continue;
        const int m = n + 1;
        const int64_t id = box->ObjectId();
        marks->done = false;
        if (box->IsOpenable()) {
            SetStatus(Format("Parcel.Open {0} Start", m), {"Immediate : false"});
            ParcelBoxItem::HttpOpen(id, false, [marks, bot = Handle(this), m, id](ParcelBoxItem::HttpResult result) {
                if (result == ParcelBoxItem::HttpResult::OK) {
                    marks->done = true;
                } else if (bot) {
                    bot->SetError(Format("Parcel.Open {0} Except", m), EnumName(result),
                                  {Format("ID : {0}", id), "Immediate : false"});
                }
            });
            while (!marks->done) co_await NextFrame();
            SetStatus(Format("Parcel.Open {0} Complete", m), {"Immediate : false", Format("ID : {0}", id)});
            continue;
        }
        if (ParcelBoxSlot::CheckUnpackable()) {
            SetStatus(Format("Parcel.Unpack {0} Start", m));
            ParcelBoxItem::HttpUnpack(id, [marks, bot = Handle(this), m, id](ParcelBoxItem::HttpResult result) {
                if (result == ParcelBoxItem::HttpResult::OK) {
                    marks->done = true;
                } else if (bot) {
                    bot->SetError(Format("Parcel.Unpack {0} Except", m), EnumName(result), {Format("ID : {0}", id)});
                }
            });
            while (!marks->done) co_await NextFrame();
            SetStatus(Format("Parcel.Unpack {0} Complete", m), {Format("ID : {0}", id)});
        }

        if (Account::Cash() < EarlyOpenPrice(*box) || !Random(OpenEarly)) continue;
        marks->done = false;
        SetStatus(Format("Parcel.Open {0} Start", m), {"Immediate : true"});
        ParcelBoxItem::HttpOpen(id, true, [marks, bot = Handle(this), m, id](ParcelBoxItem::HttpResult result) {
            if (result == ParcelBoxItem::HttpResult::OK) {
                marks->done = true;
            } else if (bot) {
                bot->SetError(Format("Parcel.Open {0} Except", m), EnumName(result),
                              {Format("ID : {0}", id), "Immediate : true"});
            }
        });
        while (!marks->done) co_await NextFrame();
        SetStatus(Format("Parcel.Open {0} Complete", m), {"Immediate : true", Format("ID : {0}", id)});
    }
    SetStatus("Parcel.Routine Complete");
    Complete();
}

// The bot draws no cell pictures of its own: the line only tells an operator watching the panel where the flow is.
Task StressBot::LoadCellSmallImagse() {
    if (functionSetView) {
        SetStatus("Cell Small Image Load");
        SetStatus("Cell Small Image Load Complete");
    }
    Complete();
    co_return;
}

}
