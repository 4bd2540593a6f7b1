#include "tune.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "listen/listen.h"
#include "music/tuner.h"

namespace fretloom::cli {

namespace {

// The listening module, loaded on first use like the window's: below the program in the build
// tree, beside its bin/ folder when installed. Null, with why in error, when it cannot be loaded.
const listen::Functions* LoadListening(std::string& error)
{
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string here = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
    here.erase(here.find_last_of('/') + 1);
    std::string path = here + FRETLOOM_MODULE_DIR "/" + listen::kModuleFile;
    if (access(path.c_str(), F_OK) != 0)
        path = here + "../" FRETLOOM_MODULE_DIR "/" + listen::kModuleFile;
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto functions =
        module ? reinterpret_cast<listen::FunctionsFunction>(dlsym(module, listen::kFunctionsSymbol)) : nullptr;
    if (!functions) {
        error = std::string("listening is not available: ") + dlerror();
        return nullptr;
    }
    return functions();
}

void PrintLine(const std::string& line)
{
    std::fputs((line + '\n').c_str(), stdout);
    std::fflush(stdout);
}

bool ListInputs(const listen::Functions& listening, std::string& error)
{
    std::vector<listen::Source> sources;
    if (!listening.sources(sources, error))
        return false;
    for (const listen::Source& s : sources)
        PrintLine(s.name + "  " + s.description + (s.isDefault ? "  (default)" : ""));
    return true;
}

}  // namespace

bool Tune(const TuneRequest& request, std::string& error)
{
    const listen::Functions* listening = LoadListening(error);
    if (!listening)
        return false;
    if (request.inputs)
        return ListInputs(*listening, error);

    listen::InputOptions inputOptions;
    inputOptions.source = request.input;
    listen::Input* input = listening->open(inputOptions, error);
    if (!input)
        return false;
    listen::DetectorOptions detectorOptions;
    detectorOptions.sampleRate = inputOptions.sampleRate;
    listen::Detector* detector = listening->newDetector(detectorOptions);

    // A line for each reading that moves by a cent or more, and again for a note after silence.
    music::TunerGates gates;
    gates.stepCents = 1;
    music::TunerState state;
    std::optional<music::TunerReading> printed;
    std::vector<float> frames(static_cast<std::size_t>(inputOptions.periodFrames));
    bool ok = true;
    while ((ok = listening->read(input, frames.data(), inputOptions.periodFrames, error))) {
        state = listen::Hear(*listening, detector, frames, std::move(state), gates);
        if (state.reading && state.reading != printed)
            PrintLine(music::TunerLine(*state.reading, request.sharp));
        printed = state.reading;
        if (request.once && printed)
            break;
    }
    listening->deleteDetector(detector);
    listening->close(input);
    return ok;
}

}  // namespace fretloom::cli
