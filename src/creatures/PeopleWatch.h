#pragma once
// Keeps the story of the alarm over a run for the report: each time the alarm
// level, the hunters' count or the score changes, a line with the time.

#include "engine/core/Component.h"

#include <vector>

namespace creatures {

class PeopleWatch : public engine::Component {
public:
    struct Moment {
        long long frame = 0;
        float time = 0.0f;
        int status = 0;
        float aggroCount = 0.0f;
        int hunters = 0;
        int score = 0;
        bool operator==(const Moment& o) const {
            return status == o.status && aggroCount == o.aggroCount && hunters == o.hunters && score == o.score;
        }
    };
    const std::vector<Moment>& Story() const { return story_; }
    int HighestAlarm() const { return highest_; }

    void OnFrame() override;

private:
    std::vector<Moment> story_;
    int highest_ = 0;
};

}  // namespace creatures
