#pragma once

#include "core/events/global_event_manager.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

/// Gives the signed-in player a free ticket each period and a free rank ticket each rank period, up to a maximum of
/// each, by the game clock. It publishes the whole seconds until the next of each for the currency counters: -1 at the
/// maximum, and the overdue seconds while it catches up after an absence, one ticket a frame.
class TicketCharger : public Core::ContentsSingleton<TicketCharger> {
public:
    /// Play switches it off, so that no ticket arrives during a song.
    static bool Enabled() { return Singleton().enabled; }
    static void SetEnabled(bool value) { Singleton().enabled = value; }
    /// Whole seconds, despite the name.
    static int32_t RemainMs() { return Singleton().remainMs; }
    static int32_t RemainRankMs() { return Singleton().remainRankMs; }
    /// One step; once a frame.
    static void Update();

    int32_t MaxTicketCount = 10;
    int32_t TicketChargePeriod = 600;
    int32_t MaxRankTicketCount = 10;
    int32_t RankTicketChargePeriod = 600;

private:
    void OpenSingleton() override;
    void CloseSingleton() override;
    void OnTicketDecrease(const Core::EventValues& values);
    void SetRemain(int32_t& field, int32_t value, Core::GlobalEvents::SystemType event);

    /// Minutes that each ticket period is shorter, from the strongest buff.
    double ticketDecreasePeriodValue = 0;
    bool enabled = true;
    int32_t remainMs = -1;
    int32_t remainRankMs = -1;
};

}
