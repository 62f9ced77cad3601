/*
 * Turns the event sheet into a map of events by code and offers the two event requests. The
 * getters read through the sheet row and supply a default where the row or an optional field is
 * missing, so callers need not test for either. Both requests clear the handled error codes first
 * and report only success or failure to their callback.
 */
#include "features/player/model/events/event.h"

#include <limits>

#include "core/data/model.h"
#include "features/player/model/item.h"
#include "foundation/time/time_extension.h"
#include "net/api/event_api.h"
#include "net/except_handler.h"

namespace Program::Model::Service::Content {

namespace TimeExtension = Extension::TimeExtension;

namespace {

// A status other than SUCCESS becomes EXCEPT, so callers cannot tell one failure from another.
Event::HttpResult ToResult(const HttpClient::Handler& handle) {
    return handle.Status() == ApiCode::SUCCESS ? Event::HttpResult::OK : Event::HttpResult::EXCEPT;
}

}

Ref<Event> Event::GetData(int64_t code) { return Singleton().ContentsMapBase::GetData(code); }
int Event::DataCount() { return Singleton().ContentsMapBase::DataCount(); }

void Event::HttpTakeReward(int64_t eventId, Callback callback) {
    Core::ExceptHandler::ClearHandledApiCodes();
    Api::Http::Event::TakeReward(eventId, [callback](Ref<HttpClient::Handler> handle) {
        callback.CallIfSet(ToResult(*handle));
    });
}

void Event::HttpGetStatus(Callback callback) {
    Core::ExceptHandler::ClearHandledApiCodes();
    // The second argument of the reply is ignored; the callback learns only whether the call
    // succeeded.
    Api::Http::Event::GetStatus([callback](Ref<HttpClient::Handler> handle, auto) {
        callback.CallIfSet(ToResult(*handle));
    });
}

Ref<Item> Event::RewardItem() const { return Item::GetData(RewardItemCode()); }

int32_t Event::ResetPeriod() const {
    return assetModel && assetModel->resetPeriod ? *assetModel->resetPeriod : std::numeric_limits<int32_t>::max();
}

int32_t Event::MaxTime() const { return assetModel && assetModel->maxTime ? *assetModel->maxTime : 1; }

DateTime Event::StartAt() const {
    return TimeExtension::MsToDateTime(assetModel ? assetModel->startAt.value_or(0) : 0);
}

DateTime Event::EndAt() const { return TimeExtension::MsToDateTime(assetModel ? assetModel->endAt.value_or(0) : 0); }

void Event::Service::OpenSingleton() {
    InitContents();
    for (const Ref<Domain::Asset::EventData>& row : MVC::Model<int64_t, Domain::Asset::EventData>::Values()) {
        // The first row of a code wins; a later row with the same code is skipped.
        if (row && !ContainsKey(row->code)) BaseData().Add(row->code, MakeRef<Event>(row));
    }
}

}
