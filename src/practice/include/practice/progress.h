#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "music/practicerecord.h"

// The progress database as the program sees it: a table of functions in a module that the program
// loads the first time it practises (kFunctionsSymbol), so that Qt SQL and SQLite cost neither the
// window's start-up nor the other commands anything. practice/progressstore.h is what lies behind it.
namespace fretloom::practice {

class Store;  // an open progress database, made by open

struct Functions {
    // The file the program keeps progress in: progress.sqlite in the application data folder.
    std::string (*defaultFile)();
    // Opens file (created when missing), or returns null when nothing can be read from it or written
    // to it. message is one sentence for the player when something was wrong: a broken file moved
    // aside (both files named), a folder that cannot be written; empty otherwise. writable is false
    // when answers are not kept.
    Store* (*open)(const std::string& file, std::string& message, bool& writable);
    // A new session begun at startedMs by source ("terminal", "window"); 0, with why, when answers
    // are not kept.
    std::int64_t (*beginSession)(Store* store, const std::string& source, std::int64_t startedMs, std::string& error);
    // Keeps one answer in a transaction of its own; false, with why, when it could not be kept.
    bool (*add)(Store* store, const music::AnswerRecord& record, std::string& error);
    // Every answer kept, oldest first, with the answers' texts only when withGiven; false, with
    // why, when they cannot be read.
    bool (*answers)(Store* store, std::vector<music::AnswerRecord>& records, bool withGiven, std::string& error);
    void (*close)(Store* store);
};

// const Functions* fretloom_practice_functions(): the module's one entry point.
using FunctionsFunction = const Functions* (*)();
inline constexpr const char* kFunctionsSymbol = "fretloom_practice_functions";
inline constexpr const char* kModuleFile = "fretloom_practice.so";

// The functions themselves, for what links the store directly (the tests).
const Functions& LinkedFunctions();

}  // namespace fretloom::practice
