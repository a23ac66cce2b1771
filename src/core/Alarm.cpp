/*
 * Raises an alarm level step by step as aggression grows and clears it after a spell in which
 * nobody hunts the player. Hunters sign on and off by address, and their count decides whether the
 * countdown runs.
 */
#include "core/Alarm.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"

namespace core {
namespace {
constexpr float kAlarmClearTime = 10.0f;
constexpr int kMaxAlarm = 5;

}  // namespace

ENGINE_COMPONENT(Alarm, "Alarm") {
    c.Field("botMax", &Alarm::botMax, engine::Within(0, 1000));
    c.Field("status", &Alarm::status);
    c.Field("agression", &Alarm::agression);
    c.Field("multiple", &Alarm::multiple);
    c.Field("aggroCount", &Alarm::aggroCount, engine::AtLeast(0));
    c.Field("hide", &Alarm::hide);
    c.Field("time2hide", &Alarm::time2hide);
    c.Method("AddBotCounter", &Alarm::AddBotCounter);
}

void Alarm::OnFrame() { AgreessionControl(); }

void Alarm::AgreessionControl() {
    // One level a frame at most, up to 5. With multiple 10 and agression 25 the level climbs to 3
    // over three frames and stops, as 30 is not below 25.
    if (status <= kMaxAlarm - 1 && multiple * static_cast<float>(status) < static_cast<float>(agression)) ++status;
    if (status < 1) {
        hide = false;
        time2hide = kAlarmClearTime;
        return;
    }
    if (aggroCount < 1.0f) {
        hide = true;
    } else if (!hide) {
        return;
    }
    // The count-down runs only while nobody hunts the player; it is refilled only at alarm 0.
    if (aggroCount < 1.0f) {
        if (time2hide > 0.0f) {
            time2hide -= engine::Time::Delta();
        } else {
            // Clearing agression too keeps the level from climbing again; the next frame refills
            // the timer.
            status = 0;
            agression = 0;
        }
    }
}

void Alarm::AddBotCounter() { botCounter = botCounter + 1 > 3 ? 0 : botCounter + 1; }

bool Alarm::StartHunting(const void* hunter) {
    // The set refuses null and repeats, so one hunter adds to the count once.
    if (hunter == nullptr || !hunters_.insert(hunter).second) return false;
    aggroCount += 1.0f;
    return true;
}

bool Alarm::StopHunting(const void* hunter) {
    if (hunters_.erase(hunter) == 0) return false;
    aggroCount = aggroCount > 1.0f ? aggroCount - 1.0f : 0.0f;
    return true;
}

bool Alarm::CanMakeBot() const { return doMakeBots && botNum < botMax; }

}  // namespace core
