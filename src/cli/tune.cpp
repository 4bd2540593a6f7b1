/*
 * Runs the tune command. TuneCommand turns its options into a TuneRequest, and Tune loads the
 * listening module's function table, then either lists the inputs or opens one input with a
 * detector and reads it one period at a time. Each period's frames go through listen::Hear
 * together with the tuner state from the previous period, and a line is printed only when a
 * present reading differs from the last one seen. Every failure comes back as false with a reason
 * in error, which TuneCommand throws as Bad.
 */
#include "tune.h"

#include <cstdio>
#include <vector>

#include "commands.h"
#include "support.h"

#include "listen/listen.h"
#include "modules/loader.h"
#include "music/tuner.h"

namespace fretloom::cli {

namespace {

// The listening module, loaded on first use like the window's. Null, with why in error, when it
// cannot be loaded.
const listen::Functions* LoadListening(std::string& error)
{
    std::string why;
    // LoadFunction resolves the module's exported entry point; calling it returns the table that
    // every later step uses for inputs, reading and detection.
    const auto functions = modules::LoadFunction<listen::FunctionsFunction>(
        modules::ModulePath(listen::kModuleFile), listen::kFunctionsSymbol, &why);
    if (!functions) {
        error = "listening is not available: " + why;
        return nullptr;
    }
    return functions();
}

void PrintLine(const std::string& line)
{
    // The newline is joined on before a single fputs, and the flush makes each line appear at once
    // even when stdout is a pipe and so block-buffered, which matters because listening can run
    // until the process is interrupted.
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
    // The module is loaded before the inputs check, so listing the inputs also fails when the
    // module cannot be loaded.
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
    // The detector is given the sample rate held in inputOptions, so that the detector and the
    // input agree on it.
    detectorOptions.sampleRate = inputOptions.sampleRate;
    listen::Detector* detector = listening->newDetector(detectorOptions);

    // A line for each reading that moves by a cent or more, and again for a note after silence.
    music::TunerGates gates;
    gates.stepCents = 1;
    music::TunerState state;
    std::optional<music::TunerReading> printed;
    // One buffer of periodFrames samples is reused for every read.
    std::vector<float> frames(static_cast<std::size_t>(inputOptions.periodFrames));
    bool ok = true;
    // The loop ends either when a read fails, leaving ok false with error filled, or through the
    // once break, after which ok is still true.
    while ((ok = listening->read(input, frames.data(), inputOptions.periodFrames, error))) {
        // The state is moved in and the returned state replaces it, so Hear's gating carries
        // across periods.
        state = listen::Hear(*listening, detector, frames, std::move(state), gates);
        // printed follows every state, an empty reading included, so the same note coming back
        // after an empty reading counts as a change and is printed again.
        if (state.reading && state.reading != printed)
            PrintLine(music::TunerLine(*state.reading, request.sharp));
        printed = state.reading;
        // With once, the first present reading ends listening and Tune returns true.
        if (request.once && printed)
            break;
    }
    // The detector and the input are released on both ways out of the loop.
    listening->deleteDetector(detector);
    listening->close(input);
    return ok;
}

int TuneCommand(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, {Option().once, Option().input, Option().inputs, Option().sharps});
    // Any positional argument is refused, and the message names the first one.
    if (!parser.positionalArguments().isEmpty())
        throw Bad{QStringLiteral("tune takes no %1").arg(Quote(parser.positionalArguments().constFirst()))};
    TuneRequest request;
    // Without --input this is an empty string, which TuneRequest takes to mean the default input.
    request.input = parser.value(Option().input).toStdString();
    request.once = parser.isSet(Option().once);
    request.sharp = parser.isSet(Option().sharps);
    request.inputs = parser.isSet(Option().inputs);
    std::string error;
    if (!Tune(request, error))
        throw Bad{QString::fromStdString(error)};
    return 0;
}


}  // namespace fretloom::cli
