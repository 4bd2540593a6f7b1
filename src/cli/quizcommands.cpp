/*
 * Quiz builds an exercise from the arguments, reads past answers through Progress, and splits them
 * by instrument and tuning. From those it derives the level, the item pool and the scheduling
 * state, then asks questions one line at a time on stdin. Each graded answer goes to the database,
 * the schedule state and the level history. Stats reads every kept answer without ever creating
 * the database and prints a table or CSV. Progress owns the module's store handle: it must be
 * constructed before Answers, BeginSession or Add is used, and it closes the store when it goes
 * out of scope.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <QDateTime>
#include <QFileInfo>

#include "commands.h"
#include "modules/loader.h"
#include "music/practice.h"
#include "music/practiceschedule.h"
#include "music/practicestats.h"
#include "music/savedtunings.h"
#include "practice/progress.h"
#include "support.h"

// "fretloom quiz" and "fretloom stats": the note exercises in the terminal, and the statistics of
// every answer kept. The answers go to the progress database through the practice module, loaded
// here and only here, so that no other command and not the window's start-up load SQL.
namespace fretloom::cli {

namespace {

constexpr int kDefaultCount = 10;
constexpr int kDefaultLastFret = 12;

// A line at once: the player, or a script, answers what it has read.
void Say(const QString& text)
{
    Write(stdout, text + QLatin1Char('\n'));
    std::fflush(stdout);
}
void Warn(const QString& text) { Write(stderr, QStringLiteral("fretloom: %1\n").arg(text)); }

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The progress database through the practice module; without it, nothing is kept and the quiz
// still runs.
class Progress {
public:
    // With create false and no file on disk, no store is opened and no problem is reported, so
    // stats on a fresh setup creates nothing. open also reports through m_writable whether answers
    // can be added.
    explicit Progress(bool create)
    {
        std::string why;
        const auto entry = modules::LoadFunction<practice::FunctionsFunction>(
            modules::ModulePath(practice::kModuleFile), practice::kFunctionsSymbol, &why);
        if (!entry) {
            m_problem = QStringLiteral("progress cannot be kept or read: %1").arg(Q(why));
            return;
        }
        m_functions = entry();
        m_file = m_functions->defaultFile();
        if (!create && !QFileInfo::exists(Q(m_file)))
            return;
        std::string message;
        m_store = m_functions->open(m_file, message, m_writable);
        if (!message.empty())
            m_problem = Q(message);
    }
    ~Progress()
    {
        if (m_store)
            m_functions->close(m_store);
    }
    // Copying is deleted because a copy would close the same store a second time in its
    // destructor.
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // What the player should know about where progress goes; empty when all is well.
    const QString& Problem() const { return m_problem; }
    const std::string& File() const { return m_file; }
    bool Exists() const { return m_store != nullptr; }

    // With no store this returns an empty list. A read failure is only warned about, so the quiz
    // still runs without history.
    std::vector<music::AnswerRecord> Answers()
    {
        std::vector<music::AnswerRecord> records;
        std::string why;
        if (m_store && !m_functions->answers(m_store, records, false, why))
            Warn(QStringLiteral("the progress kept cannot be read: %1.").arg(Q(why)));
        return records;
    }
    // This returns 0 as the session id when nothing can be written; the records then carry session
    // 0.
    std::int64_t BeginSession(std::int64_t now)
    {
        std::string why;
        return m_store && m_writable ? m_functions->beginSession(m_store, "terminal", now, why) : 0;
    }
    void Add(const music::AnswerRecord& record)
    {
        if (!m_store || !m_writable)
            return;
        std::string why;
        // m_warned limits the warning to one per run, so a broken store does not repeat the
        // message after every question.
        if (!m_functions->add(m_store, record, why) && !m_warned) {
            Warn(QStringLiteral("an answer could not be kept: %1.").arg(Q(why)));
            m_warned = true;
        }
    }

private:
    const practice::Functions* m_functions = nullptr;
    practice::Store* m_store = nullptr;
    std::string m_file;
    bool m_writable = false;
    bool m_warned = false;
    QString m_problem;
};

int Whole(const QString& text, const QString& what)
{
    bool ok = false;
    // The text is trimmed first, so " 12 " is read as 12.
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw Bad{QStringLiteral("%1 %2 is not a whole number").arg(what, Quote(text))};
    return n;
}

music::Scope ScopeOf(const QCommandLineParser& parser, const music::Neck& neck)
{
    // The scope starts from the whole neck but stops at fret 12 unless --frets says otherwise.
    music::Scope scope = music::WholeNeck(neck);
    scope.lastFret = kDefaultLastFret;
    if (parser.isSet(Option().strings)) {
        scope.strings.clear();
        // --strings takes a comma list. It is sorted, so "3,1" gives strings 1 and 3, and empty
        // items such as "1,,2" are skipped.
        for (const QString& s : parser.value(Option().strings).split(QLatin1Char(','), Qt::SkipEmptyParts))
            scope.strings.push_back(Whole(s, QStringLiteral("--strings")));
        std::sort(scope.strings.begin(), scope.strings.end());
    }
    if (parser.isSet(Option().frets)) {
        const QString range = parser.value(Option().frets);
        const QStringList ends = range.split(QLatin1Char('-'));
        // One number gives a one-fret range, so "5" sets both ends to 5. "0-5" gives 0 to 5. "-5"
        // is refused for its empty first end, and "1-2-3" for having three parts.
        // music::CheckScope then checks the result against the neck.
        if (ends.size() > 2 || ends.constFirst().trimmed().isEmpty() || ends.constLast().trimmed().isEmpty())
            throw Bad{QStringLiteral("--frets takes a fret or a range such as 0-5, not %1").arg(Quote(range))};
        scope.firstFret = Whole(ends.constFirst(), QStringLiteral("--frets"));
        scope.lastFret = Whole(ends.constLast(), QStringLiteral("--frets"));
    }
    scope.naturalsOnly = parser.isSet(Option().naturals);
    const std::string why = music::CheckScope(scope, neck);
    if (!why.empty())
        throw Bad{Q(why)};
    return scope;
}

std::uint64_t SeedOf(const QCommandLineParser& parser)
{
    // Without --seed, the seed mixes the steady clock's ticks with the wall clock's milliseconds,
    // so runs differ.
    if (!parser.isSet(Option().seed))
        return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    bool ok = false;
    const qulonglong seed = parser.value(Option().seed).toULongLong(&ok);
    if (!ok)
        throw Bad{QStringLiteral("--seed %1 is not a whole number of 0 or more").arg(Quote(parser.value(Option().seed)))};
    return seed;
}

QString Percent(int right, int answered)
{
    // This rounds to the nearest whole percent, with halves going up. Two of three gives (400+3)/6
    // = 67, and one of eight gives 208/16 = 13. Zero answered gives 0%.
    return QString::number(answered == 0 ? 0 : (200 * right + answered) / (2 * answered)) + QLatin1Char('%');
}

// A line from standard input without its line end; false at the end of input. The C library's
// getline, as the standard streams would set themselves up at every start of the program.
bool ReadLine(std::string& line)
{
    char* text = nullptr;
    std::size_t size = 0;
    // getline allocates the buffer itself, and it is freed whether or not a line was read.
    const ssize_t length = getline(&text, &size, stdin);
    if (length >= 0)
        line.assign(text, static_cast<std::size_t>(length));
    std::free(text);
    if (length < 0)
        return false;
    // Both "\n" and "\r" are stripped, so input with CRLF line ends parses the same way.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return true;
}

}  // namespace

int Quiz(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, QuizOptions());
    const QStringList positional = parser.positionalArguments();
    // Exactly one word, find or name, is accepted, which lets the ParseExercise result below be
    // dereferenced.
    if (positional.size() != 1 || (positional.constFirst() != QLatin1String("find") &&
                                   positional.constFirst() != QLatin1String("name")))
        throw Bad{positional.isEmpty()
                      ? QStringLiteral("give the exercise, find or name, e.g. fretloom quiz find")
                      : QStringLiteral("quiz asks find or name, not %1").arg(Quote(positional.join(QLatin1Char(' '))))};
    const music::Exercise exercise = *music::ParseExercise(positional.constFirst().toStdString());
    const bool sharp = parser.isSet(Option().sharps);
    const music::NameSystem system = NameSystemOf(parser);
    const music::Instrument& instrument = InstrumentOf(parser);
    const std::vector<music::NoteIndex> tuning = StringsOf(parser, instrument, instrument.Standard(), system);
    const music::Neck neck = music::NeckOf(instrument, tuning);
    const std::string tuningText = music::TuningText(tuning);
    // Any of --strings, --frets or --naturals replaces the level's scope with the one the player
    // chose.
    const bool chosenScope =
        parser.isSet(Option().strings) || parser.isSet(Option().frets) || parser.isSet(Option().naturals);
    const music::Scope chosen = chosenScope ? ScopeOf(parser, neck) : music::Scope{};
    const int count = parser.isSet(Option().count) ? Whole(parser.value(Option().count), QStringLiteral("--count")) : kDefaultCount;
    if (count < 1)
        throw Bad{QStringLiteral("--count takes 1 or more, not %1").arg(count)};
    const std::uint64_t seed = SeedOf(parser);

    Progress progress(true);
    if (!progress.Problem().isEmpty())
        Warn(progress.Problem());
    // The same exercise on the same instrument and tuning weighs the items; the level follows the
    // exercise on the instrument, whatever its tuning.
    std::vector<music::AnswerRecord> ofInstrument;
    std::vector<music::AnswerRecord> ofTuning;
    // The copy into ofTuning must come before the move into ofInstrument. The level is judged on
    // every tuning of the instrument, while the schedule uses only answers given in this tuning.
    for (music::AnswerRecord& r : progress.Answers()) {
        if (r.exercise != exercise || r.instrument != instrument.id)
            continue;
        if (r.tuning == tuningText)
            ofTuning.push_back(r);
        ofInstrument.push_back(std::move(r));
    }
    const int level = music::LevelReached(exercise, neck, ofInstrument);
    const music::Scope scope = chosenScope ? chosen : music::LevelScope(exercise, level, neck);
    const std::vector<music::Item> pool = music::ItemsOf(exercise, neck, scope, level);
    music::ScheduleState state = music::FromHistory(ofTuning);
    const std::int64_t session = progress.BeginSession(QDateTime::currentMSecsSinceEpoch());

    QString heading = Q(std::string(music::ExerciseTitle(exercise))) + QStringLiteral(" on ") + Text(instrument.id) +
                      QStringLiteral(", tuned ") + Q(tuningText) + QStringLiteral(": ");
    if (chosenScope)
        heading += Q(music::ScopeText(scope, neck)) + QLatin1Char('.');
    else
        heading += QStringLiteral("level %1 of %2, %3.")
                       .arg(level)
                       .arg(music::LevelCount(exercise))
                       .arg(Q(music::LevelText(exercise, level, neck)));
    Say(heading);
    Say(exercise == music::Exercise::FindNote ? QStringLiteral("Answer each with a fret number; q stops.")
                                              : QStringLiteral("Answer each with a note name; q stops."));

    std::vector<music::AnswerRecord> answered;
    int right = 0;
    bool stopped = false;
    for (int n = 1; n <= count && !stopped; ++n) {
        // Items take even sub-seeds and questions odd ones, so the two draws never share a stream.
        // The same --seed, history and answers repeat the same quiz.
        const music::Item item = music::NextItem(state, pool, music::SeedFor(seed, 2 * static_cast<std::uint64_t>(n)));
        const music::Question question =
            music::MakeQuestion(item, neck, scope, music::SeedFor(seed, 2 * static_cast<std::uint64_t>(n) + 1));
        Say(QStringLiteral("Question %1 of %2: %3").arg(n).arg(count).arg(Q(music::QuestionText(question, sharp, system))));
        const auto asked = std::chrono::steady_clock::now();
        std::optional<music::Answer> answer;
        std::string line;
        // This asks again until the line parses as an answer. The end of input or q stops the
        // whole quiz, and the question left open is not recorded.
        while (!answer) {
            if (!ReadLine(line) || line == "q" || line == "Q") {
                stopped = true;
                break;
            }
            answer = music::ParseAnswer(question, line, system);
            if (!answer)
                Say(exercise == music::Exercise::FindNote
                        ? QStringLiteral("%1 is not a fret from 0 to %2; give a fret number, or q to stop.")
                              .arg(Quote(Q(line)))
                              .arg(neck.lastFret)
                        : QStringLiteral("%1 is not a note; give one of %2, or q to stop.")
                              .arg(Quote(Q(line)), AcceptedNames(system)));
        }
        if (!answer)
            break;
        // The time runs from the question being shown to a valid answer, so any rejected tries are
        // counted in it.
        const int ms = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked).count());
        const music::Grade grade = music::GradeAnswer(question, *answer, neck, scope);
        Say(Q(music::FeedbackText(question, *answer, grade, sharp, system)));
        right += grade.right;
        const music::AnswerRecord record{exercise, music::ItemKey(item), music::AnswerText(*answer), grade.right, ms,
                                         QDateTime::currentMSecsSinceEpoch(), std::string(instrument.id), tuningText,
                                         session};
        progress.Add(record);
        state = music::Remember(std::move(state), record.item, record.right, record.ms);
        answered.push_back(record);
        // Adding each answer to ofInstrument lets the level be judged again after the loop,
        // including this session.
        ofInstrument.push_back(record);
    }

    const int total = static_cast<int>(answered.size());
    Say(total == 0 ? QStringLiteral("No question was answered.")
                   : QStringLiteral("Score: %1 of %2 right (%3).").arg(right).arg(total).arg(Percent(right, total)));
    // A level-up is announced only when the level chose the scope; a scope the player chose has no
    // level to move.
    if (!chosenScope) {
        const int reached = music::LevelReached(exercise, neck, ofInstrument);
        if (reached > level)
            Say(QStringLiteral("Level %1 reached: %2.").arg(reached).arg(Q(music::LevelText(exercise, reached, neck))));
    }
    return 0;
}

int Stats(const QStringList& args)
{
    QCommandLineParser parser;
    ParseCommand(parser, args, StatsOptions());
    if (!parser.positionalArguments().isEmpty())
        throw Bad{QStringLiteral("stats takes no %1").arg(Quote(parser.positionalArguments().constFirst()))};
    const music::NameSystem system = NameSystemOf(parser);
    // Passing false means an absent database is not created just to report that it is empty.
    Progress progress(false);
    if (!progress.Problem().isEmpty())
        Warn(progress.Problem());
    const std::vector<music::AnswerRecord> records = progress.Answers();
    music::StatsClock clock;
    clock.nowMs = QDateTime::currentMSecsSinceEpoch();
    clock.utcOffsetSeconds = QDateTime::currentDateTime().offsetFromUtc();
    // Outside a session, "this session" is the last one.
    for (const music::AnswerRecord& r : records)
        clock.session = std::max(clock.session, r.session);
    const std::vector<music::StatsRow> rows = music::Statistics(records, clock);
    // CSV output comes before the empty check, so --csv always prints the CSV form, even when no
    // rows exist.
    if (parser.isSet(Option().csv)) {
        Write(stdout, Q(music::StatisticsCsv(rows)));
        return 0;
    }
    if (rows.empty()) {
        // File is empty when the practice module could not be loaded, since m_file is set only
        // after a successful load.
        Say(progress.File().empty() ? QStringLiteral("No answers are kept.")
                                    : QStringLiteral("No answers are kept yet in %1.").arg(Quote(Q(progress.File()))));
        return 0;
    }
    Write(stdout, Q(music::StatisticsText(rows, parser.isSet(Option().sharps), system, "Last session")));
    return 0;
}

QList<QCommandLineOption> QuizOptions()
{
    return {Option().quizInstrument, Option().quizPreset, Option().tuning, Option().strings, Option().frets,
            Option().naturals,       Option().count,      Option().seed,   Option().sharps,  Option().names};
}

QList<QCommandLineOption> StatsOptions() { return {Option().csv, Option().sharps, Option().names}; }

}  // namespace fretloom::cli
