#pragma once

#include <cstdint>
#include <string>

#include "music/practice.h"

// One answer as it is kept: what the scheduler learns from and the statistics count.
namespace fretloom::music {

struct AnswerRecord {
    Exercise exercise = Exercise::FindNote;
    std::string item;        // ItemKey of the item asked
    std::string given;       // AnswerText of the answer
    bool right = false;
    int ms = 0;              // from the question to the answer
    std::int64_t at = 0;     // when, in milliseconds since 1970 UTC
    std::string instrument;  // the instrument's id, "guitar6"
    std::string tuning;      // TuningText of the strings, string 1 first: "E B G D A E"
    std::int64_t session = 0;  // the practice session it belongs to; 0 for none
    bool operator==(const AnswerRecord&) const = default;
};

}  // namespace fretloom::music
