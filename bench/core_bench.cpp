// The core's handlers on a loaded main window, and the exhaustive detection sweep.
//
//   build/bench/core_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <memory>

#include "app/frmmain.h"
#include "app/modstringcontrol.h"
#include "app/modscalepresets.h"
#include "music/chords.h"
#include "music/finder.h"
#include "music/instruments.h"
#include "music/positions.h"
#include "music/progressions.h"
#include "music/shapes.h"
#include "music/tunings.h"

namespace {

using fretloom::app::frmMain;

constexpr int kC = 4;
constexpr int kMajor = 42;  // "Major (Ionian)"

std::unique_ptr<frmMain> LoadedForm()
{
    auto form = std::make_unique<frmMain>();
    form->Load();
    return form;
}

// Construction from the design and the whole load handler: fills, placements and colourings.
void BM_StartUp(benchmark::State& state)
{
    for (auto _ : state) {
        frmMain form;
        form.Load();
        benchmark::DoNotOptimize(form.lblC[0].left);
    }
}
BENCHMARK(BM_StartUp);

// One string: the 25 fret numbers and the string's 36 markers.
void BM_PlaceStringNotes(benchmark::State& state)
{
    auto form = LoadedForm();
    std::uint8_t a = 15, b = 16, c = 17;
    for (auto _ : state) {
        fretloom::app::PlaceStringNotes(*form, form->cbostring1, a, b, c);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlaceStringNotes);

// All 216 markers recoloured for key C, "Major (Ionian)".
void BM_ApplyScalePreset(benchmark::State& state)
{
    auto form = LoadedForm();
    form->Choose(form->cboKey, kC);
    form->Choose(form->cboScales, kMajor);
    for (auto _ : state) {
        fretloom::app::ApplyScalePreset(*form, form->ScaleDegreeFlags);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ApplyScalePreset);

// One press of a note toggle while "Custom Scale" is shown.
void BM_Toggle(benchmark::State& state)
{
    auto form = LoadedForm();
    for (auto _ : state) {
        form->Press(form->cmdHighlightC);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Toggle);

// One press of "Detect Scale" with tonic C, report lines included. Argument 0: only C selected,
// so all 71 scales print a line (the longest report); 1: the C major scale, 4 lines.
void BM_DetectScale(benchmark::State& state)
{
    auto form = LoadedForm();
    form->Choose(form->cboTonic, kC);
    if (state.range(0) == 0) {
        form->Press(form->cmdHighlightC);
        state.SetLabel("C alone: 71 lines");
    } else {
        form->Choose(form->cboKey, kC);
        form->Choose(form->cboScales, kMajor);
        state.SetLabel("C major: 4 lines");
    }
    for (auto _ : state) {
        form->Press(form->cmdDetectScale);
        benchmark::DoNotOptimize(form->ResultsIfCreated()->Lines().size());
    }
}
BENCHMARK(BM_DetectScale)->Arg(0)->Arg(1);

// All 4096 selections with all 12 tonics, each chosen and detected through the window's
// handlers: one toggle per selection (Gray code order), then for every tonic a choice and a press.
void BM_ExhaustiveDetection(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto form = LoadedForm();
        state.ResumeTiming();
        for (unsigned i = 0; i < 4096; ++i) {
            if (i > 0) {
                const unsigned changed = (i ^ (i >> 1)) ^ ((i - 1) ^ ((i - 1) >> 1));
                form->Press(form->NoteToggle(std::countr_zero(changed)));
            }
            for (int tonic = 0; tonic < 12; ++tonic) {
                form->Choose(form->cboTonic, tonic);
                form->Press(form->cmdDetectScale);
            }
        }
        benchmark::DoNotOptimize(form->lblScale.caption.size());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 4096 * 12);
}
BENCHMARK(BM_ExhaustiveDetection)->Unit(benchmark::kMillisecond);

}  // namespace

// The Scale Finder for the selection that gives it the most rows, found once over all 4096.
void BM_FindScalesWorst(benchmark::State& state)
{
    fretloom::music::NoteSet worst;
    std::size_t most = 0;
    for (unsigned bits = 0; bits < 4096; ++bits) {
        const auto selection = fretloom::music::NoteSet::FromBits(bits);
        const std::size_t rows = fretloom::music::FindScales(selection, 0).size();
        if (rows > most) {
            most = rows;
            worst = selection;
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(fretloom::music::FindScales(worst, 0));
    state.counters["rows"] = static_cast<double>(most);
    state.counters["notes"] = worst.Count();
}
BENCHMARK(BM_FindScalesWorst)->Unit(benchmark::kMicrosecond);

// Naming chords, at its worst. Argument 0: the selection and bass (or none) with the most readings,
// found once over all 4095 selections; 1: all twelve notes, every root tried and none explaining them.
void BM_NameChordWorst(benchmark::State& state)
{
    using namespace fretloom::music;
    NoteSet worst = NoteSet::All();
    std::optional<NoteIndex> worstBass;
    if (state.range(0) == 0) {
        std::size_t most = 0;
        for (unsigned bits = 1; bits < 4096; ++bits) {
            const NoteSet notes = NoteSet::FromBits(bits);
            std::vector<std::optional<NoteIndex>> basses{std::nullopt};
            for (NoteIndex n : notes.Members())
                basses.push_back(n);
            for (const auto& bass : basses) {
                const std::size_t readings = NameChord(notes, bass).size();
                if (readings > most || (readings == most && notes.Count() > worst.Count())) {
                    most = readings;
                    worst = notes;
                    worstBass = bass;
                }
            }
        }
        state.counters["readings"] = static_cast<double>(most);
    }
    state.counters["notes"] = worst.Count();
    for (auto _ : state)
        benchmark::DoNotOptimize(NameChord(worst, worstBass));
}
BENCHMARK(BM_NameChordWorst)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Naming every one of the 4095 selections. Argument 0: without a bass; 1: over each of its notes in
// turn as well, as the Chord Finder names them when the tonic is among them.
void BM_NameChordAll(benchmark::State& state)
{
    using namespace fretloom::music;
    const bool basses = state.range(0) == 1;
    std::size_t readings = 0;
    for (auto _ : state) {
        readings = 0;
        for (unsigned bits = 1; bits < 4096; ++bits) {
            const NoteSet notes = NoteSet::FromBits(bits);
            readings += NameChord(notes).size();
            if (basses)
                for (NoteIndex n : notes.Members())
                    readings += NameChord(notes, n).size();
        }
        benchmark::DoNotOptimize(readings);
    }
    state.counters["readings"] = static_cast<double>(readings);
}
BENCHMARK(BM_NameChordAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every shape of one chord in standard tuning. Argument 0: C major; 1: the catalogue chord with the
// most shapes, found once over every type at every root.
void BM_ChordShapes(benchmark::State& state)
{
    using namespace fretloom::music;
    const std::vector<int> standard = OpenPitches(*TuningPreset(kStandardTuning));
    const auto count = [&](const Chord& c) {
        std::size_t n = 0;
        for (const ShapeGroup& g : ChordShapes(c, standard).groups)
            n += g.shapes.size();
        return n;
    };
    Chord chord{4, *FindChordType(""), 4};
    if (state.range(0) == 1) {
        std::size_t most = 0;
        for (ChordTypeIndex t = 0; t < kChordTypeCount; ++t)
            for (NoteIndex root = 0; root < kNoteCount; ++root)
                if (const std::size_t n = count({root, t, root}); n > most) {
                    most = n;
                    chord = {root, t, root};
                }
    }
    state.SetLabel(ChordSymbol(chord, false));
    state.counters["shapes"] = static_cast<double>(count(chord));
    for (auto _ : state)
        benchmark::DoNotOptimize(ChordShapes(chord, standard));
}
BENCHMARK(BM_ChordShapes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// All positions of a scale, frets 0 to 24, with their fingers. Argument 0: notes per string, 1: CAGED,
// 2: spans of five frets, each for C major on the six-string guitar in standard tuning; 3: notes per
// string for the chromatic scale on the eight-string guitar, the most notes a search places.
void BM_ScalePositions(benchmark::State& state)
{
    using namespace fretloom::music;
    const bool chromatic = state.range(0) == 3;
    const Instrument& instrument = *FindInstrument(chromatic ? "guitar8" : "guitar6");
    const std::vector<int> pitches(instrument.Standard().pitches.begin(), instrument.Standard().pitches.end());
    PositionOptions options;
    options.system = chromatic ? PositionSystem::NotesPerString : static_cast<PositionSystem>(state.range(0));
    options.stretch = options.system == PositionSystem::Span ? 1 : 0;
    const NoteSet scale = Scale(chromatic ? 10 : kMajor).offsets;
    state.SetLabel(std::string(instrument.id) + " " + std::string(PositionSystemWord(options.system)));
    state.counters["positions"] = static_cast<double>(ScalePositions(kC, scale, pitches, options).positions.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(ScalePositions(kC, scale, pitches, options));
}
BENCHMARK(BM_ScalePositions)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// An eight-chord progression read and voiced from the nut: every chord's shapes searched, each
// chosen nearest the one before. Argument 0: the six-string guitar; 1: the eight-string guitar.
void BM_VoiceProgression(benchmark::State& state)
{
    using namespace fretloom::music;
    const Instrument& instrument = *FindInstrument(state.range(0) == 0 ? "guitar6" : "guitar8");
    const std::vector<int> pitches(instrument.Standard().pitches.begin(), instrument.Standard().pitches.end());
    const char* numerals = "Imaj7 vi7 ii7 V7 iii7 VI7 ii7 V7";
    state.SetLabel(std::string(instrument.id) + ": " + numerals);
    for (auto _ : state) {
        std::vector<Chord> chords;
        for (const ProgressionChord& c : ParseProgression(numerals, kC, kMajor).chords)
            chords.push_back(c.chord);
        benchmark::DoNotOptimize(VoiceProgression(chords, pitches));
    }
}
BENCHMARK(BM_VoiceProgression)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
