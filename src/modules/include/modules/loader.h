#pragma once

#include <string>
#include <string_view>

// The program's loadable modules (the window, the synthesizer, printing): where they lie and how
// one is loaded. Plain system calls, no toolkit, so the launcher can use it before anything else.
namespace fretloom::modules {

// The path of a module by its file name ("fretloom_synth.so"): in the module folder below the
// program in the build tree, or beside the program's bin/ folder when installed.
std::string ModulePath(std::string_view fileName);

// A module's entry point, or why there is none.
struct Entry {
    void* address = nullptr;
    std::string error;  // empty when address is set
};

// Loads the module at path, for the rest of the run, and finds symbol in it. Safe on any thread.
Entry LoadEntry(const std::string& path, const char* symbol);

// The same, with the entry point as a function of type F.
template <typename F>
F LoadFunction(const std::string& path, const char* symbol, std::string* error)
{
    Entry entry = LoadEntry(path, symbol);
    if (!entry.address && error)
        *error = std::move(entry.error);
    return reinterpret_cast<F>(entry.address);
}

}  // namespace fretloom::modules
