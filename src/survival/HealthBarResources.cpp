/*
 * ActivateBar shows the bar and loads the countdown t from timer; OnFrame runs t down and hides
 * the bar below zero. As t starts at 0, a bar active from the start is soon hidden.
 */
#include "survival/HealthBarResources.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"

namespace survival {

ENGINE_COMPONENT(HealthBarResources, "HealthBarResources") {
    c.Field("timer", &HealthBarResources::timer);
    c.Field("bar", &HealthBarResources::bar);
    c.Method("ActivateBar", &HealthBarResources::ActivateBar);
}

void HealthBarResources::ActivateBar() {
    if (bar) bar->SetActive(true);
    t = timer;
}

void HealthBarResources::OnFrame() {
    t -= engine::Time::Delta();
    if (t < 0.0f && bar && bar->ActiveSelf()) bar->SetActive(false);
}

}  // namespace survival
