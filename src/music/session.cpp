#include "music/session.h"

#include <algorithm>

#include "music/detection.h"
#include "music/instruments.h"
#include "music/notes.h"

namespace fretloom::music {

namespace {

using Kind = BoardStep::Kind;

NoteSet Selected(const NoteMarks& marks)
{
    NoteSet s;
    for (int n = 0; n < kNoteCount; ++n)
        if (marks[static_cast<std::size_t>(n)] != Mark::Plain)
            s = s.With(n);
    return s;
}

NoteSet Tonics(const NoteMarks& marks)
{
    NoteSet s;
    for (int n = 0; n < kNoteCount; ++n)
        if (marks[static_cast<std::size_t>(n)] == Mark::Tonic)
            s = s.With(n);
    return s;
}

std::string CaptionOf(NoteSet selected, NoteIndex tonic)
{
    const Detection d = DetectScales(selected.Transposed(-tonic));
    return d.tonicSelected ? std::string(OutcomeCaption(d)) : std::string();
}

void Toggles(std::vector<BoardStep>& steps, NoteSet notes)
{
    for (int n : notes.Members())
        steps.push_back({Kind::Toggle, n});
}

// A detection leaves its tonic coloured and its caption shown; the results window it opens is
// closed again, since a board keeps no report.
void Detect(std::vector<BoardStep>& steps, NoteIndex from)
{
    steps.push_back({Kind::ChooseTonic, from});
    steps.push_back({Kind::Detect});
    steps.push_back({Kind::CloseResults});
}

}  // namespace

std::vector<BoardStep> PlanSelection(NoteSet now, bool namedScale, NoteSet wanted)
{
    using Kind = BoardStep::Kind;
    std::vector<BoardStep> steps;
    if (now == wanted)
        return steps;
    if (wanted.Empty()) {
        steps.push_back({Kind::Clear});
        return steps;
    }
    const NoteSet toggled = namedScale ? wanted : (now - wanted) | (wanted - now);
    for (NoteIndex n = 0; n < kNoteCount; ++n)
        if (toggled.Contains(n))
            steps.push_back({Kind::Toggle, n});
    return steps;
}

std::optional<NoteSet> SelectionWithCaption(std::string_view caption)
{
    const auto names = [caption](NoteSet offsets) { return OutcomeCaption(DetectScales(offsets)) == caption; };
    if (caption == kNoPerfectMatch) {
        // Found within the first few sets: the tonic and its semitone already match nothing exactly.
        for (unsigned bits = 1; bits < (1u << kNoteCount); bits += 2)
            if (names(NoteSet::FromBits(bits)))
                return NoteSet::FromBits(bits);
        return std::nullopt;
    }
    // A scale's own notes match it exactly; the caption names the last scale with those notes.
    for (ScaleIndex i = kFirstNamedScale; i < kScaleCount; ++i)
        if (Scale(i).reportName == caption && names(Scale(i).offsets))
            return Scale(i).offsets;
    return std::nullopt;
}

// Clear, then the key, leaves every note plain, "Custom Scale" shown and no caption. From there
// the colours come from a preset, from toggles, or from either followed by one detection. A caption
// comes only from a detection, and only the key and scale lists recolour without removing it.
BoardPlan PlanBoard(const Session& s)
{
    BoardPlan plan;
    const Instrument* instrument = FindInstrument(s.instrument);
    if (!instrument) {
        plan.error = "there is no instrument \"" + s.instrument + "\"";
        return plan;
    }
    if (static_cast<int>(s.strings.size()) != instrument->Strings()) {
        plan.error = "the " + std::string(instrument->name) + " has " + std::to_string(instrument->Strings()) +
                     " strings, not " + std::to_string(s.strings.size());
        return plan;
    }
    if (!std::all_of(s.strings.begin(), s.strings.end(), IsNote) || s.preset < 0 ||
        s.preset >= static_cast<int>(PresetList(*instrument).size())) {
        plan.error = "the tuning is outside its lists";
        return plan;
    }
    if (!IsNote(s.key) || !IsScaleIndex(s.scale) || !IsNote(s.tonic)) {
        plan.error = "the key, scale or tonic is outside its list";
        return plan;
    }
    const NoteSet selected = Selected(s.marks);
    const NoteSet tonics = Tonics(s.marks);
    const bool named = s.scale != kCustomScale;
    const NoteMarks preset = PresetMarks(s.key, Scale(s.scale).offsets);

    auto& steps = plan.steps;
    steps = {{Kind::Clear}, {Kind::ChooseKey, s.key}};

    if (s.marks == preset && s.detected.empty()) {
        steps.push_back({Kind::ChooseScale, s.scale});
    } else if (tonics.Count() == 1 && !s.detected.empty() && s.detected == CaptionOf(selected, tonics.First()) &&
               (!named || selected == Selected(preset))) {
        // The colours and the caption of one detection.
        if (named)
            steps.push_back({Kind::ChooseScale, s.scale});
        else
            Toggles(steps, selected);
        Detect(steps, tonics.First());
    } else if (s.marks == preset) {
        // A caption that outlived the selection it named: detect first, then recolour by the lists.
        const auto offsets = SelectionWithCaption(s.detected);
        if (!offsets) {
            plan.error = "no detection names \"" + s.detected + "\"";
            return {{}, plan.error};
        }
        Toggles(steps, *offsets);
        Detect(steps, 0);
        steps.push_back({Kind::ChooseKey, NoteAbove(s.key, 1)});
        steps.push_back({Kind::ChooseKey, s.key});
        steps.push_back({Kind::ChooseScale, s.scale});
    } else if (s.detected.empty() && named && tonics.Empty() && selected == Selected(preset) &&
               selected != NoteSet::All()) {
        // A detection from an unselected tonic took the key's colour and named nothing.
        steps.push_back({Kind::ChooseScale, s.scale});
        Detect(steps, (NoteSet::All() - selected).First());
    } else if (s.detected.empty() && !named && tonics.Count() <= 1) {
        Toggles(steps, selected);
        if (tonics.Count() == 1) {
            // A detection's tonic that stayed when later toggles removed the caption.
            const NoteIndex other = NoteAbove(tonics.First(), 1);
            Detect(steps, tonics.First());
            steps.push_back({Kind::Toggle, other});
            steps.push_back({Kind::Toggle, other});
        }
    } else {
        return {{}, "the notes' colours and the detected scale cannot show together with this key and scale"};
    }
    steps.push_back({Kind::ChooseTonic, s.tonic});
    return plan;
}

}  // namespace fretloom::music
