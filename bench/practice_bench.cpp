// Practice: statistics over 100,000 answers kept in a real SQLite file (reading them and counting
// them), opening that file, and choosing and making the next question.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "music/instruments.h"
#include "music/practiceschedule.h"
#include "music/practicestats.h"
#include "practice/progressstore.h"

namespace {

using namespace fretloom::music;

constexpr int kAnswers = 100000;
// Wednesday 1 May 2024, 10:00 UTC.
constexpr std::int64_t kNow = 1714557600000;
constexpr std::int64_t kDay = 24LL * 60 * 60 * 1000;

const Neck& Guitar()
{
    static const Neck neck = NeckOf(*FindInstrument("guitar6"), NotesOf(FindInstrument("guitar6")->Standard()));
    return neck;
}

// A year of practice: 2,000 sessions of 50 answers over 365 days, every exercise, most on the guitar
// in standard tuning and some in Drop D, each item of the whole neck or of the last level.
std::vector<AnswerRecord> AYearOfAnswers()
{
    const Neck& neck = Guitar();
    std::vector<std::vector<std::string>> keys;
    for (Exercise e : kExercises) {
        std::vector<std::string>& k = keys.emplace_back();
        for (const Item& item : ItemsOf(e, neck, LevelScope(e, LevelCount(e), neck), LevelCount(e)))
            k.push_back(ItemKey(item));
    }
    SeededRandom random(2024);
    std::vector<AnswerRecord> records;
    records.reserve(kAnswers);
    for (int i = 0; i < kAnswers; ++i) {
        const int session = i / 50 + 1;
        const auto e = static_cast<std::size_t>(random.Below(kExerciseCount));
        AnswerRecord& r = records.emplace_back();
        r.exercise = kExercises[e];
        r.item = keys[e][static_cast<std::size_t>(random.Below(static_cast<int>(keys[e].size())))];
        r.given = "string 5, fret 3";
        r.right = random.Below(10) < 8;
        r.ms = 600 + random.Below(6000);
        r.at = kNow - 365 * kDay + static_cast<std::int64_t>(session) * 365 * kDay / 2001 + i % 50 * 4000;
        r.instrument = "guitar6";
        r.tuning = random.Below(5) == 0 ? "E B G D A D" : "E B G D A E";
        r.session = session;
    }
    return records;
}

// The file is made once for every benchmark of the run.
struct KeptAnswers {
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("progress.sqlite"));
    // The sessions the answers belong to, in one statement rather than one transaction each.
    bool MakeSessions() const
    {
        bool made = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sessions"));
            db.setDatabaseName(file);
            made = db.open() && QSqlQuery(db).exec(QStringLiteral(
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                    "INSERT INTO sessions(id, started, source) SELECT i, 0, 'terminal' FROM n")
                                                                  .arg(kAnswers / 50));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("sessions"));
        return made;
    }
    KeptAnswers()
    {
        fretloom::practice::ProgressStore store(file);
        QString why;
        if (!store.Open() || !MakeSessions() || !store.AddAll(AYearOfAnswers(), &why)) {
            std::fprintf(stderr, "the answers cannot be kept: %s %s\n", qPrintable(store.Message()), qPrintable(why));
            std::abort();
        }
    }
};
const KeptAnswers& Kept()
{
    static const KeptAnswers kept;
    return kept;
}

const StatsClock kClock{kNow, 0, 2000};

// Reading every answer from the open file, then the statistics the window's tab shows: every period,
// exercise and item, thirty days for the plot, and the heat map.
void BM_StatisticsFromStore(benchmark::State& state)
{
    fretloom::practice::ProgressStore store(Kept().file);
    if (!store.Open())
        state.SkipWithError(store.Message().toStdString().c_str());
    std::vector<AnswerRecord> records;
    for (auto _ : state) {
        store.Answers(records, nullptr, false);
        benchmark::DoNotOptimize(Statistics(records, kClock));
        benchmark::DoNotOptimize(DailySeries(records, kClock, 30));
        benchmark::DoNotOptimize(PositionKnowledge(records, "guitar6", "E B G D A E", Guitar(), kNow));
    }
    if (records.size() != kAnswers)
        state.SkipWithError("not every answer was read");
}
BENCHMARK(BM_StatisticsFromStore)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The reading alone, and the counting alone.
void BM_ReadAnswers(benchmark::State& state)
{
    fretloom::practice::ProgressStore store(Kept().file);
    store.Open();
    std::vector<AnswerRecord> records;
    for (auto _ : state)
        store.Answers(records, nullptr, state.range(0) != 0);
    state.SetLabel(state.range(0) ? "with the answers' texts" : "numbers and keys");
}
BENCHMARK(BM_ReadAnswers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StatisticsInMemory(benchmark::State& state)
{
    const std::vector<AnswerRecord> records = AYearOfAnswers();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Statistics(records, kClock));
        benchmark::DoNotOptimize(DailySeries(records, kClock, 30));
        benchmark::DoNotOptimize(PositionKnowledge(records, "guitar6", "E B G D A E", Guitar(), kNow));
    }
}
BENCHMARK(BM_StatisticsInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the file of 100,000 answers: the integrity check and the schema's version, at first use.
void BM_OpenStore(benchmark::State& state)
{
    const QString file = Kept().file;
    for (auto _ : state) {
        fretloom::practice::ProgressStore store(file);
        if (!store.Open())
            state.SkipWithError("the file did not open");
    }
}
BENCHMARK(BM_OpenStore)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeping one answer: its own transaction, on the disk when it returns.
void BM_AddAnswer(benchmark::State& state)
{
    QTemporaryDir dir;
    fretloom::practice::ProgressStore store(dir.filePath(QStringLiteral("progress.sqlite")));
    if (!store.Open())
        state.SkipWithError("the file did not open");
    AnswerRecord r{Exercise::FindNote, "C@5", "string 5, fret 3", true, 900, kNow, "guitar6", "E B G D A E", 0};
    for (auto _ : state) {
        ++r.at;
        if (!store.Add(r))
            state.SkipWithError("the answer was not kept");
    }
}
BENCHMARK(BM_AddAnswer)->Unit(benchmark::kMillisecond)->UseRealTime();

// Choosing the next item after a year of find answers and making its question: the rules' share of
// the time from one answer to the next question.
void BM_NextQuestion(benchmark::State& state)
{
    const auto exercise = static_cast<Exercise>(state.range(0));
    const Neck& neck = Guitar();
    const Scope scope = LevelScope(exercise, LevelCount(exercise), neck);
    const std::vector<Item> pool = ItemsOf(exercise, neck, scope, LevelCount(exercise));
    std::vector<AnswerRecord> history;
    for (const AnswerRecord& r : AYearOfAnswers())
        if (r.exercise == exercise)
            history.push_back(r);
    const ScheduleState start = FromHistory(history);
    std::uint64_t n = 0;
    for (auto _ : state) {
        const Item item = NextItem(start, pool, SeedFor(1, ++n));
        benchmark::DoNotOptimize(MakeQuestion(item, neck, scope, SeedFor(2, n)));
    }
    state.SetLabel(std::string(ExerciseWord(exercise)));
}
BENCHMARK(BM_NextQuestion)->DenseRange(0, kExerciseCount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
