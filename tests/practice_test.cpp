/*
 * Checks the practice rules of the music library from end to end. It covers which fret positions a
 * scope holds, which items each exercise and level asks, and how item keys and typed answers are
 * read back. It also covers how a seed builds a question, and how answers are graded and
 * explained. Most tests build a standard neck and derive a scope from it. They turn an item into a
 * Question with MakeQuestion, then hand that question and an answer to GradeAnswer and
 * FeedbackText. Table rows pair each input with its expected result, and several tests loop over
 * every instrument in its standard tuning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "music/chords.h"
#include "music/instruments.h"
#include "music/practice.h"
#include "music/shapes.h"

using namespace fretloom::music;

namespace {

// Note indices count semitones upward from Ab, so each later name is one semitone higher. The
// worked pitches below rely on this order, for example C = 4 and Db = 5.
constexpr NoteIndex Ab = 0, A = 1, Bb = 2, B = 3, C = 4, Db = 5, D = 6, Eb = 7, E = 8, F = 9, Gb = 10, G = 11;

Neck Standard()
{
    const std::vector<NoteIndex> tuning = {E, B, G, D, A, E};
    return NeckOf(*FindInstrument("guitar6"), tuning);
}

// Uses the instrument's own standard tuning, turned into note indices, so loops over every
// instrument need no tuning table here.
Neck StandardOf(const Instrument& instrument) { return NeckOf(instrument, NotesOf(instrument.Standard())); }

// Dereferences the lookup without checking it, so the suffix must name a known chord type or the
// test has undefined behaviour.
ChordTypeIndex Quality(std::string_view suffix) { return *FindChordType(suffix); }

std::set<std::string> Keys(const std::vector<Item>& items)
{
    std::set<std::string> keys;
    for (const Item& i : items)
        keys.insert(ItemKey(i));
    return keys;
}

TEST(PracticeScope, PositionsAndPlacesFollowStringsFretsAndNaturals)
{
    const Neck neck = Standard();
    EXPECT_EQ(neck.openPitches, (std::vector<int>{64, 59, 55, 50, 45, 40}));

    // The fields are: strings 5 and 6, frets 0 to 5, natural notes only. String 5 is open A (45),
    // so its naturals are at frets 0, 2, 3 and 5. String 6 is open E (40), so its naturals are at
    // frets 0, 1, 3 and 5.
    const Scope low{{5, 6}, 0, 5, true};
    // Positions come ordered by string, then by fret.
    const std::vector<Place> want = {{5, 0}, {5, 2}, {5, 3}, {5, 5}, {6, 0}, {6, 1}, {6, 3}, {6, 5}};
    EXPECT_EQ(PositionsInScope(low, neck), want) << "A B C D on the A string, E F G A on the low E";
    EXPECT_EQ(PlacesInScope(C, 5, low, neck), (std::vector<Place>{{5, 3}}));
    EXPECT_TRUE(PlacesInScope(Db, 5, low, neck).empty()) << "not a natural note";
    // C does lie at fret 3 on string 4's neighbour, but string 4 is outside the scope, so no place
    // is returned.
    EXPECT_TRUE(PlacesInScope(C, 4, low, neck).empty()) << "not a string of the scope";
    // The whole neck runs to fret 24, so open E on string 1 appears at frets 0, 12 and 24.
    EXPECT_EQ(PlacesInScope(E, 1, WholeNeck(neck), neck), (std::vector<Place>{{1, 0}, {1, 12}, {1, 24}}));

    struct Row { Scope scope; std::string why; };
    // An empty reason means CheckScope accepts the scope. Otherwise the exact message is expected,
    // so any change to its wording must follow here.
    const Row rows[] = {
        {{{6, 5}, 0, 5, true}, ""},
        {{{}, 0, 5, false}, "give at least one string"},
        {{{7}, 0, 5, false}, "there is no string 7: the strings are 1 to 6"},
        {{{0}, 0, 5, false}, "there is no string 0: the strings are 1 to 6"},
        {{{5, 5}, 0, 5, false}, "string 5 is given twice"},
        {{{5}, 6, 5, false}, "frets 6 to 5 are not a stretch of frets 0 to 24"},
        {{{5}, 0, 25, false}, "frets 0 to 25 are not a stretch of frets 0 to 24"},
        {{{5}, -1, 3, false}, "frets -1 to 3 are not a stretch of frets 0 to 24"},
        // G# on the G string, A# on the A string, but C on the B string.
        {{{2, 3}, 1, 1, true}, ""},
        {{{3, 5}, 1, 1, true}, "no natural note lies in frets 1 to 1 on strings 5 and 3"},
    };
    // On strings 2 and 3 at fret 1: G string + 1 = Ab and B string + 1 = C. One natural is enough
    // to accept the scope. On strings 3 and 5 at fret 1, Ab and Bb are both sharps, so it is
    // refused, and the message lists the strings from high number to low.
    for (const Row& r : rows)
        EXPECT_EQ(CheckScope(r.scope, neck), r.why);
}

TEST(PracticeItems, FindAndNameCoverTheScopeOnEveryInstrument)
{
    for (const Instrument& instrument : Instruments()) {
        SCOPED_TRACE(std::string(instrument.id));
        const Neck neck = StandardOf(instrument);
        const Scope whole = WholeNeck(neck);
        // Every note lies on every string somewhere in 25 frets; every position is a name question.
        EXPECT_EQ(ItemsOf(Exercise::FindNote, neck, whole, 1).size(), static_cast<std::size_t>(12 * neck.Strings()));
        EXPECT_EQ(ItemsOf(Exercise::NameNote, neck, whole, 1).size(), static_cast<std::size_t>(25 * neck.Strings()));
        // A find item is asked only where its note lies in the scope.
        const Scope first = LevelScope(Exercise::FindNote, 1, neck);
        // At level 1 each find item must be a natural note with at least one place in that level's
        // scope on its string.
        for (const Item& item : ItemsOf(Exercise::FindNote, neck, first, 1)) {
            EXPECT_TRUE(kNaturalNotes.Contains(item.note));
            EXPECT_FALSE(PlacesInScope(item.note, item.position.string, first, neck).empty()) << ItemKey(item);
        }
    }
    const Neck neck = Standard();
    EXPECT_EQ(Keys(ItemsOf(Exercise::FindNote, neck, LevelScope(Exercise::FindNote, 1, neck), 1)),
              (std::set<std::string>{"A@5", "B@5", "C@5", "D@5", "E@6", "F@6", "G@6", "A@6"}));
}

TEST(PracticeItems, KeysRoundTripAndRefuseOtherText)
{
    // The eight-string guitar is used so that keys with string numbers above 6 are round-tripped
    // too.
    const Neck neck = NeckOf(*FindInstrument("guitar8"), NotesOf(FindInstrument("guitar8")->Standard()));
    for (Exercise e : kExercises) {
        // Items are taken at each exercise's highest level over the whole neck, so every key form
        // is exercised.
        const std::vector<Item> items = ItemsOf(e, neck, WholeNeck(neck), LevelCount(e));
        EXPECT_EQ(Keys(items).size(), items.size()) << "keys are distinct within " << ExerciseWord(e);
        for (const Item& item : items) {
            EXPECT_EQ(ParseItemKey(e, ItemKey(item)), item) << ItemKey(item);
            EXPECT_EQ(ParseExercise(ExerciseWord(e)), e);
        }
    }
    // Keys use flat spellings. Name keys are string:fret, interval keys are an abbreviation and a
    // direction, an empty chord suffix becomes maj, and degrees are flat-numbered.
    EXPECT_EQ(ItemKey(FindItem(Bb, 3)), "Bb@3");
    EXPECT_EQ(ItemKey(NameItem({3, 5})), "3:5");
    EXPECT_EQ(ItemKey(IntervalItem(3, Direction::Descending)), "m3 down");
    EXPECT_EQ(ItemKey(ChordItem(Quality(""))), "maj");
    EXPECT_EQ(ItemKey(ChordItem(Quality("m7b5"))), "m7b5");
    EXPECT_EQ(ItemKey(DegreeItem(3)), "b3");
    EXPECT_EQ(ItemText(FindItem(Bb, 3), true, NameSystem::German), "Ais on string 3");
    EXPECT_EQ(ItemText(IntervalItem(7, Direction::Together), false), "perfect fifth together");
    EXPECT_EQ(ItemText(ChordItem(Quality("m")), false), "minor");

    // Each key is refused. This covers sharp spellings, a missing @, string 0, a non-digit, an
    // empty or leading-zero fret, a wrong separator, a trailing space, compound intervals, an
    // empty or spelled-out chord name, a sharp degree and degree 8.
    const struct { Exercise e; std::string_view key; } bad[] = {
        {Exercise::FindNote, "A#@3"}, {Exercise::FindNote, "Bb3"},     {Exercise::FindNote, "Bb@0"},
        {Exercise::FindNote, "Bb@x"}, {Exercise::NameNote, "3:"},      {Exercise::NameNote, "3-5"},
        {Exercise::NameNote, "03:5"}, {Exercise::Intervals, "m3 up "}, {Exercise::Intervals, "P9 up"},
        {Exercise::Chords, ""},       {Exercise::Chords, "major"},     {Exercise::Degrees, "#4"},
        {Exercise::Degrees, "8"},
    };
    // Refusal is std::nullopt, never a nearest match.
    for (const auto& b : bad)
        EXPECT_EQ(ParseItemKey(b.e, b.key), std::nullopt) << b.key;
    EXPECT_EQ(ParseExercise("Intervals"), Exercise::Intervals);
    EXPECT_EQ(ParseExercise("quiz"), std::nullopt);
}

// Each level's items must contain the previous level's items, and levels past the last must repeat
// the last.
TEST(PracticeLevels, EachLevelHoldsTheOneBeforeAndTheLastIsTheWholeNeck)
{
    for (const Instrument& instrument : Instruments()) {
        SCOPED_TRACE(std::string(instrument.id));
        const Neck neck = StandardOf(instrument);
        for (Exercise e : kExercises) {
            for (int level = 1; level < LevelCount(e); ++level) {
                SCOPED_TRACE(std::string(ExerciseWord(e)) + " level " + std::to_string(level));
                // The item list depends on both the level's scope and the level number. For chords
                // and degrees the level alone picks which qualities or degrees appear.
                const auto keys = [&](int l) { return Keys(ItemsOf(e, neck, LevelScope(e, l, neck), l)); };
                const auto before = keys(level);
                const auto after = keys(level + 1);
                EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
                // Ear-training exercises do not grow by scope, so each level must add items.
                if (IsEarTraining(e)) {
                    EXPECT_GT(after.size(), before.size());
                } else {
                    // The scope grows; find's items may stay, as (note, string) pairs gain places.
                    const auto positions = [&](int l) {
                        const auto p = PositionsInScope(LevelScope(e, l, neck), neck);
                        return std::set<Place>(p.begin(), p.end());
                    };
                    const auto inner = positions(level);
                    const auto outer = positions(level + 1);
                    EXPECT_TRUE(std::includes(outer.begin(), outer.end(), inner.begin(), inner.end()));
                    // For fretboard exercises the scope must strictly gain positions even when the
                    // item keys stay the same.
                    EXPECT_GT(outer.size(), inner.size());
                }
            }
            // Asking for three levels past the end gives the last level's scope, so callers need
            // not clamp the level.
            EXPECT_EQ(LevelScope(e, LevelCount(e) + 3, neck), LevelScope(e, LevelCount(e), neck));
        }
        EXPECT_EQ(LevelScope(Exercise::FindNote, LevelCount(Exercise::FindNote), neck), WholeNeck(neck));
        EXPECT_EQ(LevelText(Exercise::NameNote, 6, neck), "every note on the whole neck");
    }
    const Neck neck = Standard();
    const Scope first = LevelScope(Exercise::FindNote, 1, neck);
    EXPECT_EQ(first, (Scope{{5, 6}, 0, 5, true}));
    EXPECT_EQ(LevelText(Exercise::FindNote, 1, neck), "natural notes on strings 6 and 5, frets 0 to 5");
    // Level 4 widens to every string and frets 0 to 12, still naturals only. Level 5 keeps those
    // frets but allows all twelve notes.
    EXPECT_EQ(LevelText(Exercise::FindNote, 4, neck), "natural notes on every string, frets 0 to 12");
    EXPECT_EQ(LevelText(Exercise::FindNote, 5, neck), "all twelve notes on every string, frets 0 to 12");
    const Neck bass = StandardOf(*FindInstrument("bass4"));
    // On the four-string bass, level 2 covers strings 2, 3 and 4.
    EXPECT_EQ(LevelScope(Exercise::FindNote, 2, bass).strings, (std::vector<int>{2, 3, 4}));
    // Chord level 1 asks only major and minor, and level 2 adds diminished and augmented. Degree
    // level 1 asks only the tonic, major third and fifth.
    EXPECT_EQ(Keys(ItemsOf(Exercise::Chords, neck, WholeNeck(neck), 1)), (std::set<std::string>{"maj", "m"}));
    EXPECT_EQ(Keys(ItemsOf(Exercise::Chords, neck, WholeNeck(neck), 2)),
              (std::set<std::string>{"maj", "m", "dim", "aug"}));
    EXPECT_EQ(Keys(ItemsOf(Exercise::Degrees, neck, WholeNeck(neck), 1)), (std::set<std::string>{"1", "3", "5"}));
    EXPECT_EQ(ItemsOf(Exercise::Intervals, neck, WholeNeck(neck), 4).size(), 36u);
}

TEST(PracticeShapes, IntervalsTakeTheShapeAcrossNeighbouringStrings)
{
    const Neck neck = Standard();
    struct Row { Place root; int semitones; std::optional<Place> want; };
    // Root {6,5} is A at pitch 45. Going up 7 gives 52, which is string 5 (open 45) at fret 7.
    // Going up 12 gives 57, which is string 4 (open 50) at fret 7. Root {3,4} is 59, and up 4
    // gives 63, which is string 2 (open 59) at fret 4. Root {1,24} is 88, the highest pitch, so up
    // 1 has no place. Root {6,0} is 40, the lowest, so down 1 has none.
    const Row rows[] = {
        {{6, 5}, 7, Place{5, 7}},    // the power-chord fifth
        {{6, 5}, 12, Place{4, 7}},   // the octave two strings over
        {{6, 5}, 1, Place{6, 6}},    // a semitone stays on the string
        {{6, 5}, 4, Place{5, 4}},    // a major third one string over
        {{6, 5}, 5, Place{5, 5}},    // a fourth at the same fret
        {{3, 4}, 4, Place{2, 4}},    // the major third across G and B at the same fret
        {{3, 4}, 5, Place{2, 5}},    // the fourth across G and B a fret up
        {{1, 5}, -5, Place{2, 5}},   // a falling fourth onto the next lower string
        {{2, 8}, -12, Place{4, 5}},  // a falling octave, two strings over
        {{1, 24}, 1, std::nullopt},     // past the last fret, with no higher string
        {{6, 0}, -1, std::nullopt},     // below the lowest open string
    };
    for (const Row& r : rows)
        EXPECT_EQ(IntervalShape(neck, r.root, r.semitones), r.want) << r.root.string << "/" << r.root.fret << " " << r.semitones;
}

TEST(PracticeQuestions, NoteQuestionsShowWhatTheyAsk)
{
    const Neck neck = Standard();
    // Frets 0 to 12 on every string, all notes allowed.
    const Scope scope{{1, 2, 3, 4, 5, 6}, 0, 12, false};
    const Question find = MakeQuestion(FindItem(E, 4), neck, scope, 1);
    // E on string 4 (open D, 50) is pitch 52 at fret 2. Fret 14 lies outside the scope's frets, so
    // only one place is listed.
    EXPECT_EQ(find.places, (std::vector<Place>{{4, 2}}));
    // A find question marks nothing and plays nothing, because the answer is the place itself.
    EXPECT_TRUE(find.markers.empty());
    EXPECT_TRUE(find.tones.empty());
    EXPECT_EQ(QuestionText(find, false), "Play E on string 4.");
    EXPECT_EQ(QuestionText(MakeQuestion(FindItem(Bb, 4), neck, scope, 1), false, NameSystem::Solfege),
              "Play Si\u266d on string 4.");

    const Question name = MakeQuestion(NameItem({3, 6}), neck, scope, 1);
    EXPECT_EQ(name.markers, (std::vector<Place>{{3, 6}}));
    // Fret 6 on string 3 (open G, 55) is pitch 61, Db.
    EXPECT_EQ(name.note, Db);
    EXPECT_EQ(QuestionText(name, false), "Name the note at fret 6 on string 3.");
}

TEST(PracticeQuestions, EarTrainingPlaysItsNotesOnTheNeckOfEveryInstrument)
{
    for (const Instrument& instrument : Instruments()) {
        SCOPED_TRACE(std::string(instrument.id));
        const Neck neck = StandardOf(instrument);
        // Every tone played must be reachable on this instrument: from its lowest open string to
        // its highest open string at the last fret.
        const int lowest = *std::min_element(neck.openPitches.begin(), neck.openPitches.end());
        const int highest = *std::max_element(neck.openPitches.begin(), neck.openPitches.end()) + neck.lastFret;
        for (Exercise e : {Exercise::Intervals, Exercise::Chords, Exercise::Degrees}) {
            const Scope scope = LevelScope(e, LevelCount(e), neck);
            for (const Item& item : ItemsOf(e, neck, scope, LevelCount(e)))
                for (std::uint64_t seed : {1u, 2u, 3u}) {
                    const Question q = MakeQuestion(item, neck, scope, seed);
                    ASSERT_FALSE(q.tones.empty()) << ItemKey(item);
                    for (const Tone& t : q.tones) {
                        EXPECT_GE(t.pitch, lowest) << ItemKey(item);
                        EXPECT_LE(t.pitch, highest) << ItemKey(item);
                    }
                    if (e == Exercise::Intervals) {
                        // The expected pitch change is signed. Together counts as rising, and the
                        // test below tells it apart by equal start times.
                        const int rise = item.direction == Direction::Descending ? -item.semitones : item.semitones;
                        EXPECT_EQ(q.secondPitch - q.firstPitch, rise) << ItemKey(item);
                        ASSERT_EQ(q.places.size(), 2u);
                        EXPECT_EQ(neck.Pitch(q.places[0]), q.firstPitch);
                        EXPECT_EQ(neck.Pitch(q.places[1]), q.secondPitch);
                        // Only the first note is required to lie in the scope. The second may fall
                        // outside it.
                        EXPECT_TRUE(InScope(scope, neck, q.places[0])) << "the first note is in the scope";
                        EXPECT_EQ(q.tones.size(), 2u);
                        EXPECT_EQ(q.tones[0].startMs == q.tones[1].startMs, item.direction == Direction::Together);
                    } else if (e == Exercise::Chords) {
                        // What sounds is the chord on the question's root, its root among it.
                        const NoteSet chord = ChordNotes({q.key, item.quality, q.key});
                        NoteSet heard;
                        for (const Tone& t : q.tones)
                            heard = heard.With(NoteOfPitch(t.pitch));
                        EXPECT_TRUE(heard.IsSubsetOf(chord)) << ItemKey(item);
                        EXPECT_TRUE(heard.Contains(q.key)) << ItemKey(item);
                        // Every required note of the chord must sound, unless the question has no
                        // fretted shape.
                        EXPECT_TRUE(RequiredNotes({q.key, item.quality, q.key}).IsSubsetOf(heard) || q.shape.empty())
                            << ItemKey(item);
                    } else {
                        // I IV V I, four notes each, then the tone.
                        ASSERT_EQ(q.tones.size(), 17u);
                        EXPECT_EQ(Mod12(q.tones.back().pitch - q.firstPitch), item.semitones);
                        EXPECT_EQ(q.tones.back().pitch, q.secondPitch);
                        const NoteIndex roots[] = {q.key, NoteAbove(q.key, 5), NoteAbove(q.key, 7), q.key};
                        for (int c = 0; c < 4; ++c) {
                            // Chord c starts at tone 4c. Its tone 0 is the bass on that chord's
                            // root, and tones 1 to 3 form its major triad.
                            const Tone* chord = &q.tones[static_cast<std::size_t>(4 * c)];
                            EXPECT_EQ(NoteOfPitch(chord[0].pitch), roots[c]) << "the bass of chord " << c;
                            NoteSet notes;
                            for (int k = 1; k < 4; ++k)
                                notes = notes.With(NoteOfPitch(chord[k].pitch));
                            EXPECT_EQ(notes, (NoteSet{roots[c], roots[c] + 4, roots[c] + 7})) << "major triads";
                        }
                    }
                }
        }
    }
    // On the guitar every quality is strummed from a shape the tuning has, within the scope's frets
    // when the chord has a shape there.
    const Neck neck = Standard();
    // Frets 0 to 5 on every string. The loop checks that the strummed shape stays within fret 5
    // exactly when at least one of the tuning's shapes for that chord does.
    const Scope open{{1, 2, 3, 4, 5, 6}, 0, 5, false};
    int withinTheScope = 0;
    for (const Item& item : ItemsOf(Exercise::Chords, neck, open, LevelCount(Exercise::Chords)))
        for (std::uint64_t seed = 0; seed < 12; ++seed) {
            const Question q = MakeQuestion(item, neck, open, seed);
            ASSERT_EQ(q.shape.size(), 6u) << ItemKey(item);
            bool fits = false;
            // fits becomes true if any shape of any group has its highest fret at 5 or below.
            for (const ShapeGroup& group : ChordShapes({q.key, item.quality, q.key}, neck.openPitches).groups)
                for (const ChordShape& shape : group.shapes)
                    fits = fits || *std::max_element(shape.frets.begin(), shape.frets.end()) <= 5;
            const bool within = *std::max_element(q.shape.begin(), q.shape.end()) <= 5;
            EXPECT_EQ(within, fits) << ItemKey(item) << " on " << FlatName(q.key);
            withinTheScope += within;
        }
    // Summed over every quality and 12 seeds, most of the shapes must fall in the first frets.
    EXPECT_GT(withinTheScope, 100) << "most chords have a shape in the first frets";
}

TEST(PracticeQuestions, TheSameSeedAsksTheSameAndOthersVary)
{
    const Neck neck = Standard();
    const Scope scope = LevelScope(Exercise::Intervals, 1, neck);
    const Item item = IntervalItem(7, Direction::Ascending);
    // Questions are fully determined by item, neck, scope and seed.
    EXPECT_EQ(MakeQuestion(item, neck, scope, 42), MakeQuestion(item, neck, scope, 42));
    std::set<int> roots;
    for (std::uint64_t seed = 0; seed < 50; ++seed)
        roots.insert(MakeQuestion(item, neck, scope, seed).firstPitch);
    // Fifty seeds must give more than ten different roots, so the seed really varies the question.
    EXPECT_GT(roots.size(), 10u);
}

TEST(PracticeAnswers, TypedAnswersAreReadOrRefused)
{
    const Neck neck = Standard();
    const Scope scope = WholeNeck(neck);
    const Question find = MakeQuestion(FindItem(C, 5), neck, scope, 1);
    const Question name = MakeQuestion(NameItem({5, 3}), neck, scope, 1);
    const Question interval = MakeQuestion(IntervalItem(3, Direction::Ascending), neck, scope, 1);
    const Question chord = MakeQuestion(ChordItem(Quality("m7")), neck, scope, 1);
    const Question degree = MakeQuestion(DegreeItem(3), neck, scope, 1);
    // Each row gives the question the text answers, the spelling system and the expected parse,
    // where std::nullopt means refused.
    struct Row { const Question* q; std::string_view text; NameSystem system; std::optional<Answer> want; };
    const Row rows[] = {
        {&find, "3", NameSystem::Letters, FretAnswer{{5, 3}}},
        {&find, " 15 ", NameSystem::Letters, FretAnswer{{5, 15}}},
        {&find, "0", NameSystem::Letters, FretAnswer{{5, 0}}},
        {&find, "24", NameSystem::Letters, FretAnswer{{5, 24}}},
        {&find, "25", NameSystem::Letters, std::nullopt},
        {&find, "-1", NameSystem::Letters, std::nullopt},
        {&find, "3a", NameSystem::Letters, std::nullopt},
        {&find, "", NameSystem::Letters, std::nullopt},
        {&find, "C", NameSystem::Letters, std::nullopt},
        {&name, "C", NameSystem::Letters, NoteAnswer{C}},
        {&name, "c#", NameSystem::Letters, NoteAnswer{Db}},
        {&name, "Db", NameSystem::Letters, NoteAnswer{Db}},
        {&name, "H", NameSystem::Letters, std::nullopt},
        {&name, "H", NameSystem::German, NoteAnswer{B}},
        {&name, "B", NameSystem::German, NoteAnswer{Bb}},
        {&name, "Cis", NameSystem::German, NoteAnswer{Db}},
        {&name, "Do", NameSystem::Solfege, NoteAnswer{C}},
        {&name, "Re#", NameSystem::Solfege, NoteAnswer{Eb}},
        {&name, "Cx", NameSystem::Letters, std::nullopt},
        {&name, "3", NameSystem::Letters, std::nullopt},
        {&interval, "m3", NameSystem::Letters, IntervalAnswer{3}},
        {&interval, "M3", NameSystem::Letters, IntervalAnswer{4}},
        {&interval, "TT", NameSystem::Letters, IntervalAnswer{6}},
        {&interval, "d5", NameSystem::Letters, IntervalAnswer{6}},
        {&interval, "P8", NameSystem::Letters, IntervalAnswer{12}},
        {&interval, "minor third", NameSystem::Letters, IntervalAnswer{3}},
        {&interval, "Maj6", NameSystem::Letters, IntervalAnswer{9}},
        {&interval, "P9", NameSystem::Letters, std::nullopt},
        {&interval, "m9", NameSystem::Letters, std::nullopt},
        {&chord, "m7", NameSystem::Letters, QualityAnswer{Quality("m7")}},
        {&chord, "min7", NameSystem::Letters, QualityAnswer{Quality("m7")}},
        {&chord, "-7", NameSystem::Letters, QualityAnswer{Quality("m7")}},
        {&chord, "maj", NameSystem::Letters, QualityAnswer{Quality("")}},
        {&chord, "Major", NameSystem::Letters, QualityAnswer{Quality("")}},
        {&chord, "M", NameSystem::Letters, QualityAnswer{Quality("")}},
        {&chord, "m", NameSystem::Letters, QualityAnswer{Quality("m")}},
        {&chord, "half-diminished seventh", NameSystem::Letters, QualityAnswer{Quality("m7b5")}},
        {&chord, "dim", NameSystem::Letters, QualityAnswer{Quality("dim")}},
        {&chord, "/E", NameSystem::Letters, std::nullopt},
        {&chord, "b5", NameSystem::Letters, std::nullopt},
        {&chord, "x", NameSystem::Letters, std::nullopt},
        {&degree, "b3", NameSystem::Letters, DegreeAnswer{3}},
        {&degree, "#2", NameSystem::Letters, DegreeAnswer{3}},
        {&degree, "\u266d3", NameSystem::Letters, DegreeAnswer{3}},
        {&degree, "1", NameSystem::Letters, DegreeAnswer{0}},
        {&degree, "8", NameSystem::Letters, std::nullopt},
        {&degree, "b4", NameSystem::Letters, std::nullopt},
    };
    // The text is quoted in the failure message so trailing spaces show.
    for (const Row& r : rows)
        EXPECT_EQ(ParseAnswer(*r.q, r.text, r.system), r.want) << '"' << r.text << '"';
}

TEST(PracticeAnswers, KeyboardNotesAreALetterThenASign)
{
    struct Row { std::string_view keys; NameSystem system; NoteKeys want; };
    using S = NoteKeys::State;
    // Keys are read as they are typed. Empty means nothing typed yet, and Pending means a letter
    // was read that a sign may still change. Complete means the sign has come, and Invalid covers
    // anything else. Cb wraps from C = 4 to B = 3, and G# wraps from G = 11 to Ab = 0.
    const Row rows[] = {
        {"", NameSystem::Letters, {S::Empty, 0}},
        {"c", NameSystem::Letters, {S::Pending, C}},
        {"C#", NameSystem::Letters, {S::Complete, Db}},
        {"Cb", NameSystem::Letters, {S::Complete, B}},
        {"bb", NameSystem::Letters, {S::Complete, Bb}},
        {"G#", NameSystem::Letters, {S::Complete, Ab}},
        {"E\u266d", NameSystem::Letters, {S::Complete, Eb}},
        {"H", NameSystem::Letters, {S::Invalid, 0}},
        {"H", NameSystem::German, {S::Pending, B}},
        {"B", NameSystem::German, {S::Pending, Bb}},
        {"C##", NameSystem::Letters, {S::Invalid, 0}},
        {"Cx", NameSystem::Letters, {S::Invalid, 0}},
        {"#", NameSystem::Letters, {S::Invalid, 0}},
        {"D", NameSystem::Solfege, {S::Pending, D}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(KeyboardNote(r.keys, r.system), r.want) << r.keys;
}

TEST(PracticeGrading, FindTheNoteByFretAndByPitch)
{
    const Neck neck = Standard();
    // The fields are strings 3, 4 and 5, frets 0 to 12, all notes.
    const Scope scope{{3, 4, 5}, 0, 12, false};
    // C on the G string: fret 5 (C4, 60) in the scope; fret 17 (C5) lies outside it.
    const Question q = MakeQuestion(FindItem(C, 3), neck, scope, 1);
    ASSERT_EQ(q.places, (std::vector<Place>{{3, 5}}));
    // Each row gives an answer, whether it is right, the place it was heard or played at, whether
    // it was the right note in another octave, and the exact feedback.
    struct Row { Answer answer; bool right; std::optional<Place> at; bool wrongOctave; std::string feedback; };
    const Row rows[] = {
        {FretAnswer{{3, 5}}, true, Place{3, 5}, false, "Right: C is at fret 5 on string 3."},
        {FretAnswer{{3, 4}}, false, Place{3, 4}, false, "Wrong: C is at fret 5 on string 3, not fret 4."},
        {FretAnswer{{3, 17}}, false, Place{3, 17}, false, "Wrong: C is at fret 5 on string 3, not fret 17."},
        {FretAnswer{{4, 10}}, false, Place{4, 10}, false, "Wrong: C is at fret 5 on string 3, not string 4."},
        {PitchAnswer{60}, true, Place{3, 5}, false, "Right: C is at fret 5 on string 3."},
        {PitchAnswer{72}, false, Place{3, 17}, true,
         "Wrong: C is at fret 5 on string 3; you played it an octave away, at fret 17."},
        {PitchAnswer{48}, false, std::nullopt, true,
         "Wrong: C is at fret 5 on string 3; you played C3, in another octave."},
        {PitchAnswer{61}, false, Place{3, 6}, false, "Wrong: C is at fret 5 on string 3, not Db4."},
        {NoteAnswer{C}, false, std::nullopt, false, "Wrong: C is at fret 5 on string 3."},
    };
    for (const Row& r : rows) {
        const Grade g = GradeAnswer(q, r.answer, neck, scope);
        EXPECT_EQ(g.right, r.right) << AnswerText(r.answer);
        EXPECT_EQ(g.at, r.at) << AnswerText(r.answer);
        EXPECT_EQ(g.wrongOctave, r.wrongOctave) << AnswerText(r.answer);
        EXPECT_EQ(FeedbackText(q, r.answer, g, false), r.feedback);
        // Where it was first, then its other places in the scope; and the note, played.
        EXPECT_EQ(g.show, (std::vector<Place>{{3, 5}, {4, 10}, {5, 3}}));
        EXPECT_EQ(g.replay.front().pitch, 60);
    }
    // Both places on the string are right and named.
    const Scope whole = WholeNeck(neck);
    const Question e = MakeQuestion(FindItem(E, 6), neck, whole, 1);
    // Fret 12 is right as well as fret 0 on the whole neck.
    EXPECT_TRUE(GradeAnswer(e, FretAnswer{{6, 12}}, neck, whole).right);
    // The feedback then names all three places of E on string 6.
    EXPECT_EQ(FeedbackText(e, FretAnswer{{6, 11}}, GradeAnswer(e, FretAnswer{{6, 11}}, neck, whole), false),
              "Wrong: E is at frets 0, 12 and 24 on string 6, not fret 11.");
}

TEST(PracticeGrading, NamesIntervalsChordsAndDegrees)
{
    const Neck neck = Standard();
    const Scope scope = WholeNeck(neck);
    // Fret 3 on string 5 is pitch 48, C.
    const Question name = MakeQuestion(NameItem({5, 3}), neck, scope, 1);
    EXPECT_TRUE(GradeAnswer(name, NoteAnswer{C}, neck, scope).right);
    // Pitch 72 is C an octave higher, and a name question grades only the pitch class.
    EXPECT_TRUE(GradeAnswer(name, PitchAnswer{72}, neck, scope).right) << "a name is right in any octave";
    const Grade wrongName = GradeAnswer(name, NoteAnswer{D}, neck, scope);
    EXPECT_FALSE(wrongName.right);
    // The German system still prints C and D here, because those names are the same in that
    // spelling.
    EXPECT_EQ(FeedbackText(name, NoteAnswer{D}, wrongName, false, NameSystem::German), "Wrong: fret 3 on string 5 is C, not D.");
    EXPECT_EQ(FeedbackText(name, NoteAnswer{C}, GradeAnswer(name, NoteAnswer{C}, neck, scope), false),
              "Right: fret 3 on string 5 is C.");

    // Seed 5 fixes the root. A descending third means the second pitch is the first minus 3.
    const Question interval = MakeQuestion(IntervalItem(3, Direction::Descending), neck, scope, 5);
    ASSERT_EQ(interval.secondPitch, interval.firstPitch - 3);
    EXPECT_TRUE(GradeAnswer(interval, IntervalAnswer{3}, neck, scope).right);
    EXPECT_FALSE(GradeAnswer(interval, IntervalAnswer{4}, neck, scope).right);
    EXPECT_TRUE(GradeAnswer(interval, PitchAnswer{interval.secondPitch}, neck, scope).right);
    // The right note an octave up is wrong but flagged wrongOctave, unlike a plain miss.
    const Grade octave = GradeAnswer(interval, PitchAnswer{interval.secondPitch + 12}, neck, scope);
    EXPECT_FALSE(octave.right);
    EXPECT_TRUE(octave.wrongOctave);
    // After an interval answer the same tones are replayed and the same places shown.
    EXPECT_EQ(GradeAnswer(interval, IntervalAnswer{3}, neck, scope).replay, interval.tones) << "played again";
    EXPECT_EQ(GradeAnswer(interval, IntervalAnswer{3}, neck, scope).show, interval.places);
    EXPECT_EQ(FeedbackText(interval, IntervalAnswer{4}, GradeAnswer(interval, IntervalAnswer{4}, neck, scope), false),
              "Wrong: it was a minor third (m3), not a major third.");

    const Question chord = MakeQuestion(ChordItem(Quality("dim")), neck, scope, 3);
    EXPECT_TRUE(GradeAnswer(chord, QualityAnswer{Quality("dim")}, neck, scope).right);
    EXPECT_FALSE(GradeAnswer(chord, QualityAnswer{Quality("m")}, neck, scope).right);
    EXPECT_FALSE(GradeAnswer(chord, PitchAnswer{60}, neck, scope).right) << "a chord is not answered by a note";
    EXPECT_FALSE(GradeAnswer(chord, QualityAnswer{Quality("dim")}, neck, scope).show.empty()) << "the shape is shown";

    const Question degree = MakeQuestion(DegreeItem(9), neck, scope, 4);
    EXPECT_TRUE(GradeAnswer(degree, DegreeAnswer{9}, neck, scope).right);
    // The tone's pitch class decides. First pitch + 9 − 24 is two octaves below the asked degree
    // and still right, while + 8 is a different degree.
    EXPECT_TRUE(GradeAnswer(degree, PitchAnswer{degree.firstPitch + 9 - 24}, neck, scope).right) << "any octave";
    EXPECT_FALSE(GradeAnswer(degree, PitchAnswer{degree.firstPitch + 8}, neck, scope).right);
    EXPECT_FALSE(GradeAnswer(degree, FretAnswer{{1, 1}}, neck, scope).right);
}

TEST(PracticeGrading, ARightDegreeResolvesToTheTonicByTheScale)
{
    const Neck neck = Standard();
    const Scope scope = WholeNeck(neck);
    struct Row { int degree; std::vector<int> steps; };
    // Semitones from the tonic, each step of the resolution.
    const std::vector<Row> rows = {
        {0, {0}}, {2, {2, 0}}, {4, {4, 2, 0}}, {7, {7, 5, 4, 2, 0}}, {3, {3, 2, 0}},
        {9, {9, 11, 12}}, {11, {11, 12}}, {10, {10, 11, 12}}, {6, {6, 5, 4, 2, 0}},
    };
    for (const Row& r : rows) {
        const Question q = MakeQuestion(DegreeItem(r.degree), neck, scope, 9);
        const Grade g = GradeAnswer(q, DegreeAnswer{r.degree}, neck, scope);
        std::vector<int> steps;
        int previousStart = -1;
        for (const Tone& t : g.replay) {
            // secondPitch minus the degree is the tonic pitch, so each step is measured from the
            // tonic.
            steps.push_back(t.pitch - (q.secondPitch - r.degree));
            // Start times must strictly increase, so no two resolution notes sound together.
            EXPECT_GT(t.startMs, previousStart) << "one note after another";
            previousStart = t.startMs;
        }
        EXPECT_EQ(steps, r.steps) << "degree " << r.degree;
        // Degree + 1, wrapped into 0 to 11, is always a different degree, so the answer is wrong.
        // Only the asked tone is replayed then.
        EXPECT_EQ(GradeAnswer(q, DegreeAnswer{Mod12(r.degree + 1)}, neck, scope).replay.size(), 1u)
            << "a wrong answer hears the tone again, without resolving";
    }
}

}  // namespace
