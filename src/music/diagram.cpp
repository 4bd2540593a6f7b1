/*
 * Builds the caption text shown with a fretboard diagram and chooses how a diagram is exported.
 * DiagramCaption collects parts (the tuning, the scale or picked notes, the tonic and detection,
 * the chord, the labels) and joins them with a middle dot. ChooseExport reconciles the suffix
 * typed in a file name with the chosen save filter.
 */
#include "music/diagram.h"

#include <optional>
#include <vector>

#include "music/instruments.h"
#include "music/notes.h"

namespace fretloom::music {

namespace {

constexpr std::string_view kSeparator = " \u00B7 ";

std::string NameOf(int note, bool sharp, NameSystem system)
{
    return IsNote(note) ? std::string(NoteName(note, sharp, system)) : "?";
}

// The instrument's listed preset whose notes the strings carry, if any.
std::optional<std::string_view> PresetOf(const Instrument& instrument, const std::vector<int>& strings)
{
    for (const InstrumentTuning& preset : instrument.presets) {
        const std::vector<NoteIndex> notes = NotesOf(preset);
        // Converts the preset's notes to int so that they compare with the strings element by
        // element, in the same order.
        if (std::vector<int>(notes.begin(), notes.end()) == strings)
            return preset.name;
    }
    return std::nullopt;
}

}  // namespace

std::string DiagramCaption(const DiagramFacts& facts)
{
    std::vector<std::string> parts;

    const Instrument* found = FindInstrument(facts.instrument);
    // An unknown instrument falls back to the designed guitar.
    const Instrument& instrument = found ? *found : DesignedGuitar();
    std::string tuning = "Tuning:";
    for (auto s = facts.strings.rbegin(); s != facts.strings.rend(); ++s)
        tuning += " " + NameOf(*s, facts.sharp, facts.names);
    const auto preset = PresetOf(instrument, facts.strings);
    // The instrument is compared by address, so its name is added only for one other than the
    // designed guitar.
    if (&instrument != &DesignedGuitar())
        tuning += " (" + std::string(instrument.name) + (preset ? ": " + std::string(*preset) : std::string()) + ")";
    else if (preset)
        tuning += " (" + std::string(*preset) + ")";
    parts.push_back(std::move(tuning));

    if (const auto shown = ShownScaleOf(facts.key, facts.scale)) {
        parts.push_back("Scale: " + NameOf(shown->key, facts.sharp, facts.names) + " " + std::string(Scale(shown->scale).listName));
    } else {
        // Notes are named counting from the tonic when it is a note, otherwise from note 0.
        const std::string names = NamesOf(facts.selected, facts.sharp, IsNote(facts.tonic) ? facts.tonic : 0, facts.names);
        parts.push_back("Notes: " + (names.empty() ? std::string("none") : names));
    }

    if (!facts.detected.empty()) {
        parts.push_back("Tonic: " + NameOf(facts.tonic, facts.sharp, facts.names));
        parts.push_back("Detected: " + std::string(facts.detected));
    }
    if (!facts.chord.empty())
        parts.emplace_back(facts.chord);
    if (!facts.labels.empty())
        parts.emplace_back(facts.labels);

    std::string caption;
    for (const std::string& part : parts)
        caption += (caption.empty() ? "" : std::string(kSeparator)) + part;
    return caption;
}

ExportChoice ChooseExport(std::string_view fileName, int filter)
{
    struct Filter {
        ExportFormat format;
        int scale;
        std::string_view suffix;
    };
    constexpr std::array<Filter, kExportFilterCount> kFilters = {{
        {ExportFormat::Png, 1, ".png"},
        {ExportFormat::Png, 2, ".png"},
        {ExportFormat::Png, 4, ".png"},
        {ExportFormat::Svg, 1, ".svg"},
        {ExportFormat::Pdf, 1, ".pdf"},
    }};
    // An out-of-range filter falls back to the first entry.
    const Filter& chosen = kFilters[static_cast<std::size_t>(filter >= 0 && filter < kExportFilterCount ? filter : 0)];

    // The suffix of the last component only: a dot in a folder's name is no suffix.
    std::string suffix;
    const std::size_t dot = fileName.rfind('.');
    // Only a dot after the last '/' counts, and the suffix is lowered to ASCII lower case before
    // comparison.
    if (dot != std::string_view::npos && fileName.find('/', dot) == std::string_view::npos)
        for (const char c : fileName.substr(dot))
            suffix += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const Filter& known : kFilters)
        if (suffix == known.suffix)
            return {known.format, known.format == chosen.format ? chosen.scale : 1, std::string(fileName)};
    // Without a known suffix the filter's suffix is appended, so "dir.x/chart" becomes
    // "dir.x/chart.png" under a PNG filter.
    return {chosen.format, chosen.scale, std::string(fileName) + std::string(chosen.suffix)};
}

}  // namespace fretloom::music
