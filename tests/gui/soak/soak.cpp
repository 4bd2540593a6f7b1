// Seeded random user events through the real widgets, offscreen: toggles, clicks on the board,
// list picks, Detect Scale, Close, the Scale Finder opened, closed, sorted, filtered and chosen
// from. After every event, every window must mirror the model. A failure is cut down to the
// shortest sequence that still breaks the same rule.
//
//   fretloom_gui_soak [--seed N] [--events M] [--shrink-budget E]

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include "app/selection.h"
#include "gui/windows/finderwindow.h"
#include "gui/board/fretboardview.h"
#include "gui/features/services.h"
#include "gui/shell/mainwindow.h"
#include "gui/windows/resultswindow.h"
#include "gui/base/units.h"
#include "music/finder.h"
#include "shrink.h"

namespace {

using namespace fretloom;
using proof::Failure;
using proof::RunFailure;

// One user action. kind picks the action, and a and b are its operands, whose meaning depends on
// kind: a toggle number, a marker pick, a list index with a key code, a list with an entry, a
// finder row, a header column or a filter index. The defaulted equality compares all three
// members.
struct UiEvent {
    enum class Kind : std::uint8_t {
        Toggle, BoardClick, ListKey, ListPopup, Clear, Enharmonics, Detect, CloseResults,
        OpenFinder, CloseFinder, ChooseFinderRow, SortFinder, FilterFinder
    };
    Kind kind = Kind::Toggle;
    int a = 0;
    int b = 0;
    friend bool operator==(const UiEvent&, const UiEvent&) = default;
};

// Keys sent to a focused list box. The Generator stores the chosen key as an int in b, and Apply
// casts it back to Qt::Key.
constexpr Qt::Key kListKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
// Texts typed into the finder's filter box, picked by FilterFinder's a.
const char* const kFilters[] = {"", "minor", "pent", "ian", "o", "zz"};
// Derived from the array's size, so adding a filter text widens the range the Generator draws from
// and keeps every drawn index valid.
constexpr int kFilterCount = static_cast<int>(sizeof kFilters / sizeof *kFilters);

// Gives the readable line printed for each event of the cut-down sequence. Numbers appear as
// generated, before Apply reduces them modulo what the windows hold at that moment.
std::string Describe(const UiEvent& e)
{
    switch (e.kind) {
    case UiEvent::Kind::Toggle: return "click note toggle " + std::to_string(e.a);
    case UiEvent::Kind::BoardClick: return "click board marker " + std::to_string(e.a) + " (in reading order, modulo)";
    case UiEvent::Kind::ListKey: return "key " + std::to_string(e.b) + " on list " + std::to_string(e.a);
    case UiEvent::Kind::ListPopup: return "pick entry " + std::to_string(e.b) + " of list " + std::to_string(e.a);
    case UiEvent::Kind::Clear: return "click Clear";
    case UiEvent::Kind::Enharmonics: return "click Enharmonics";
    case UiEvent::Kind::Detect: return "click Detect Scale";
    case UiEvent::Kind::CloseResults: return "click Close on the results window";
    case UiEvent::Kind::OpenFinder: return "Tools > Scale Finder";
    case UiEvent::Kind::CloseFinder: return "Esc in the finder";
    case UiEvent::Kind::ChooseFinderRow: return "Enter on finder row " + std::to_string(e.a) + " (modulo)";
    case UiEvent::Kind::SortFinder: return "click finder header " + std::to_string(e.a);
    case UiEvent::Kind::FilterFinder: return std::string("type filter \"") + kFilters[e.a] + "\"";
    }
    // Reached only with a kind value outside the enumerators, since every case above returns.
    return "?";
}

// The same seed gives the same events everywhere: only the engine's raw output is used.
class Generator {
public:
    // A std::mt19937_64's output for a given seed is fixed by the C++ standard, unlike the
    // standard distributions, so Below works on the raw numbers.
    explicit Generator(std::uint64_t seed) : m_rng(seed) {}
    UiEvent Next()
    {
        using K = UiEvent::Kind;
        // A roll of 0 to 99 falls into weighted bands: 0–29 gives Toggle (30%), 30–44 BoardClick
        // (15%), 45–59 ListKey, only 60 ListPopup (1%), and so on up to 95–99 for FilterFinder.
        const int roll = Below(100);
        if (roll < 30) return {K::Toggle, Below(12), 0};
        // A wide range, later reduced modulo the marker count at apply time, so the pick stays
        // meaningful however many markers are shown.
        if (roll < 45) return {K::BoardClick, Below(1000), 0};
        // The list is drawn before the key because a braced initializer evaluates left to right,
        // which keeps the sequence the same for a seed.
        if (roll < 60) return {K::ListKey, Below(10), static_cast<int>(kListKeys[Below(6)])};
        if (roll < 61) return {K::ListPopup, Below(10), Below(72)};
        if (roll < 64) return {K::Clear, 0, 0};
        if (roll < 68) return {K::Enharmonics, 0, 0};
        if (roll < 74) return {K::Detect, 0, 0};
        if (roll < 77) return {K::CloseResults, 0, 0};
        if (roll < 81) return {K::OpenFinder, 0, 0};
        if (roll < 83) return {K::CloseFinder, 0, 0};
        if (roll < 90) return {K::ChooseFinderRow, Below(400), 0};
        // The remainder keeps the column below FinderModel::ColumnCount.
        if (roll < 95) return {K::SortFinder, Below(music::kNoteCount) % gui::FinderModel::ColumnCount, 0};
        return {K::FilterFinder, Below(kFilterCount), 0};
    }

private:
    // Plain modulo of the raw output; n must be positive. For example, Below(12) yields 0 to 11.
    int Below(int n) { return static_cast<int>(m_rng() % static_cast<std::uint64_t>(n)); }
    std::mt19937_64 m_rng;
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Returns nothing when the two texts are equal; otherwise returns a Failure that names the check
// and quotes both texts.
std::optional<Failure> Mismatch(const char* check, const QString& seen, const QString& expected)
{
    if (seen == expected)
        return std::nullopt;
    return Failure{check, "shows \"" + seen.toStdString() + "\", the model holds \"" + expected.toStdString() + "\""};
}

// One main window on its own model, driven only through its widgets.
class Session {
public:
    // m_document and m_form are declared before m_window, so the window is built on an already
    // constructed document and is destroyed before it.
    Session() : m_window(std::make_unique<gui::MainWindow>(m_document))
    {
        m_window->show();
        // Kept for Check, which reports a start-up failure first if the window never became
        // exposed.
        m_exposed = QTest::qWaitForWindowExposed(m_window.get());
    }

    // Each event acts only when what it needs exists and is visible; otherwise it does nothing.
    // This lets any subsequence of events replay without error.
    void Apply(const UiEvent& e)
    {
        using K = UiEvent::Kind;
        // Looked up before the switch, so finderShown reflects the state before this event.
        gui::FinderWindow* finder = m_window->Find<gui::FinderWindow>();
        const bool finderShown = finder && finder->isVisible();
        switch (e.kind) {
        case K::Toggle:
            QTest::mouseClick(m_window->Control(m_form.NoteToggle(e.a).name), Qt::LeftButton);
            break;
        case K::BoardClick: {
            gui::FretboardView* board = m_window->Fretboard();
            const auto& markers = board->Markers();
            // With no markers nothing is clicked. Otherwise, with a = 537 and 40 markers, marker
            // 17 is clicked at the centre of its box.
            if (!markers.empty())
                QTest::mouseClick(board, Qt::LeftButton, {},
                                  board->BoxOf(markers[static_cast<std::size_t>(e.a) % markers.size()]).center());
            break;
        }
        case K::ListKey: {
            // a lies between 0 and 9 and picks one of the form's lists by position.
            auto* box = qobject_cast<QComboBox*>(m_window->Control(m_form.Lists()[static_cast<std::size_t>(e.a)]->name));
            if (!box || !box->isVisible())
                break;  // a string the instrument lacks
            QTest::keyClick(box, static_cast<Qt::Key>(e.b));
            break;
        }
        case K::ListPopup: {
            auto* box = qobject_cast<QComboBox*>(m_window->Control(m_form.Lists()[static_cast<std::size_t>(e.a)]->name));
            // An empty box is skipped, which also avoids a modulo by zero below.
            if (!box || !box->isVisible() || box->count() == 0)
                break;
            // The popup is opened so that the choice is committed with Return through its view, as
            // a user would commit it.
            box->showPopup();
            QAbstractItemView* view = box->view();
            // For example, b = 50 with 12 entries selects entry 2.
            view->setCurrentIndex(view->model()->index(e.b % box->count(), 0));
            QTest::keyClick(view, Qt::Key_Return);
            break;
        }
        case K::Clear:
            QTest::mouseClick(m_window->Control("cmdClear"), Qt::LeftButton);
            break;
        case K::Enharmonics:
            QTest::mouseClick(m_window->Control("cmdEnharmonics"), Qt::LeftButton);
            break;
        case K::Detect:
            QTest::mouseClick(m_window->Control("cmdDetectScale"), Qt::LeftButton);
            break;
        case K::CloseResults:
            // Close is clicked only on a results window that exists and is shown.
            if (m_window->Find<gui::ResultsWindow>() && m_window->Find<gui::ResultsWindow>()->isVisible())
                QTest::mouseClick(m_window->Find<gui::ResultsWindow>()->CloseButton(), Qt::LeftButton);
            break;
        case K::OpenFinder:
            // Triggers the first action of the Tools menu, which Describe names as the Scale
            // Finder.
            m_window->ToolsMenu()->actions().front()->trigger();
            break;
        case K::CloseFinder:
            if (finderShown)
                QTest::keyClick(finder->View(), Qt::Key_Escape);
            break;
        case K::ChooseFinderRow:
            // For example, a = 399 with 30 filtered rows chooses row 9.
            if (finderShown && finder->Proxy()->rowCount() > 0) {
                finder->View()->setCurrentIndex(finder->Proxy()->index(e.a % finder->Proxy()->rowCount(), 0));
                QTest::keyClick(finder->View(), Qt::Key_Return);
            }
            break;
        case K::SortFinder:
            if (finderShown) {
                QHeaderView* header = finder->View()->horizontalHeader();
                // The click lands 3 pixels inside the section's left edge. Sections scrolled out
                // of the viewport are not clicked.
                const int x = header->sectionViewportPosition(e.a) + 3;
                if (x >= 0 && x < header->viewport()->width())
                    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
            }
            break;
        case K::FilterFinder:
            if (finderShown) {
                // The box is cleared before typing, so the filter ends up exactly as kFilters[a],
                // and the empty entry leaves it empty.
                finder->Filter()->clear();
                QTest::keyClicks(finder->Filter(), QString::fromLatin1(kFilters[e.a]));
            }
            break;
        }
        // Let every window repaint, as the event loop does between a user's actions.
        QCoreApplication::processEvents();
    }

    // Checks run in a fixed order and return the first broken rule, so a replay breaking the same
    // rule reports the same check.
    std::optional<Failure> Check() const
    {
        if (!m_exposed)
            return Failure{"start-up", "the main window was never shown"};
        if (m_form.ExitRequested())
            return Failure{"running", "the program ended, though no event ends it"};
        // The const_cast lets Lists() and Buttons() be called on the form from this const method.
        for (const app::ComboBox* list : const_cast<app::frmMain&>(m_form).Lists()) {
            auto* box = qobject_cast<QComboBox*>(m_window->Control(list->name));
            // The lists of strings the board has never had are not made.
            if (!box && list->left >= app::frmMain::kClientWidth)
                continue;
            // Each shown list must have the model's entry count and current index.
            if (!box || box->count() != list->ListCount() || box->currentIndex() != list->ListIndex())
                return Failure{"lists", list->name + " shows entry " + std::to_string(box->currentIndex()) + " of " +
                                            std::to_string(box->count()) + ", the model " +
                                            std::to_string(list->ListIndex()) + " of " +
                                            std::to_string(list->ListCount())};
        }
        for (const app::CommandButton* button : const_cast<app::frmMain&>(m_form).Buttons()) {
            auto* widget = qobject_cast<QPushButton*>(m_window->Control(button->name));
            if (auto f = Mismatch("button captions", widget->text(), Q(button->caption)))
                return f;
        }
        // The main caption label must show the form's lblScale caption.
        if (auto f = Mismatch("main caption", qobject_cast<QLabel*>(m_window->Control("lblScale"))->text(),
                              Q(m_form.lblScale.caption)))
            return f;
        if (auto f = CheckBoard())
            return f;
        if (auto f = CheckResults())
            return f;
        return CheckFinder();
    }

private:
    // Builds the expected markers from the model, note by note and slot by slot, skipping any
    // marker placed at or beyond the client width. That order matches the sort by note and then
    // slot.
    std::optional<Failure> CheckBoard() const
    {
        std::vector<gui::BoardMarker> expected;
        for (int n = 0; n < music::kNoteCount; ++n) {
            for (int s = 0; s < music::kMarkerSlotCount; ++s) {
                const app::Label& m = m_form.Markers(n)[static_cast<std::size_t>(s)];
                if (m.left >= app::frmMain::kClientWidth)
                    continue;
                // The designed view: each marker says its note's name and nothing is dimmed.
                expected.push_back({n, s, music::StringOfSlot(s), music::FretAtLeft(m.left), gui::PxRect(m),
                                    Q(m.caption), Q(m.caption), m.foreColor, music::Dimming::None});
            }
        }
        std::vector<gui::BoardMarker> shown = m_window->Fretboard()->Markers();
        // Sizes are compared first, which keeps the indexed loop below within both vectors.
        if (shown.size() != expected.size())
            return Failure{"board", std::to_string(shown.size()) + " markers shown, " +
                                        std::to_string(expected.size()) + " on the board in the model"};
        const auto byMarker = [](const gui::BoardMarker& a, const gui::BoardMarker& b) {
            return std::tie(a.note, a.slot) < std::tie(b.note, b.slot);
        };
        // The view's markers are sorted by note and slot so they line up with the expected list.
        std::sort(shown.begin(), shown.end(), byMarker);
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (!(shown[i] == expected[i]))
                return Failure{"board", "marker " + std::to_string(expected[i].note) + "(" +
                                            std::to_string(expected[i].slot) + ") is not shown as the model holds it"};
        return std::nullopt;
    }

    // A model and a window must exist together, then agree on visibility, printed lines and
    // caption.
    std::optional<Failure> CheckResults() const
    {
        const app::frmResults* model = m_form.ResultsIfCreated();
        gui::ResultsWindow* results = m_window->Find<gui::ResultsWindow>();
        if (!model)
            return results ? std::optional<Failure>(Failure{"results", "a window without a model"}) : std::nullopt;
        if (!results)
            return Failure{"results", "no window for the model's results"};
        if (results->isVisible() != model->Visible())
            return Failure{"results", std::string("window ") + (results->isVisible() ? "shown" : "hidden") +
                                          ", the model's " + (model->Visible() ? "shown" : "hidden")};
        if (results->PrintedLines() != model->Lines())
            return Failure{"results", "printed lines differ from the model's"};
        return Mismatch("results caption", results->Caption()->text(), Q(model->lblScale.caption));
    }

    // The rows are recomputed from the selected notes and the tonic list's index. When that index
    // is not a note, such as an empty list's -1, tonic 0 is used.
    std::optional<Failure> CheckFinder() const
    {
        gui::FinderWindow* finder = m_window->Find<gui::FinderWindow>();
        // A hidden finder catches up when it is shown, and is checked then.
        if (!finder || !finder->isVisible())
            return std::nullopt;
        const int listed = m_form.cboTonic.ListIndex();
        const auto rows = music::FindScales(app::SelectedNotes(m_form), music::IsNote(listed) ? listed : 0);
        if (finder->Model()->Rows() != rows)
            return Failure{"finder", "rows differ from the finder's rule for the board"};
        if (finder->Model()->Sharp() != m_form.SharpNames)
            return Failure{"finder", "note names differ from the board's"};
        int matching = 0;
        // Counts rows whose Scale text contains the filter, ignoring case. An empty filter matches
        // every row, so the proxy must then show them all.
        for (int r = 0; r < finder->Model()->rowCount(); ++r)
            matching += finder->Model()->Text(r, gui::FinderModel::Scale).contains(finder->Filter()->text(), Qt::CaseInsensitive);
        if (finder->Proxy()->rowCount() != matching)
            return Failure{"finder", std::to_string(finder->Proxy()->rowCount()) + " rows shown, " +
                                         std::to_string(matching) + " match the filter"};
        return std::nullopt;
    }

    // Owns the model behind the window.
    app::BoardDocument m_document;
    // A reference into m_document's designed form, which both Apply and the checks read.
    app::frmMain& m_form = m_document.DesignedForm();
    std::unique_ptr<gui::MainWindow> m_window;
    bool m_exposed = false;
};

// Each call builds a fresh Session, so every replay starts from the same model. A RunFailure at 0
// means the check failed before any event; i + 1 counts the events applied.
std::optional<RunFailure> Run(const std::vector<UiEvent>& events)
{
    Session session;
    if (auto f = session.Check())
        return RunFailure{0, *f};
    for (std::size_t i = 0; i < events.size(); ++i) {
        session.Apply(events[i]);
        if (auto f = session.Check())
            return RunFailure{i + 1, *f};
    }
    return std::nullopt;
}

// The offscreen platform says, every time, which window requests it cannot carry out (raising,
// grabbing the keyboard); those lines would bury a failure report.
void QuietPlatform(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Drops only warnings starting with that text. Every other message still reaches stderr.
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Succeeds only when the whole text is a number that fits the target. An empty text, a leading
// sign or space, trailing characters such as "12x", or an overflow all fail.
bool ParseNumber(const char* text, std::uint64_t& out)
{
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is constructed so that the offscreen platform is the one loaded.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Silent: the run is about what the windows show, and machines under test have no sound card.
    qputenv("FRETLOOM_AUDIO_DRIVER", "none");
    // Qt's test mode points the standard locations at test directories instead of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    qInstallMessageHandler(QuietPlatform);
    QApplication application(argc, argv);

    // The defaults used when no option overrides them.
    std::uint64_t seed = 1, count = 25000, budget = 20000;
    for (int i = 1; i < argc; ++i) {
        // The option name picks the value to set; an unknown option gives nullptr.
        std::uint64_t* target = !std::strcmp(argv[i], "--seed")            ? &seed
                                : !std::strcmp(argv[i], "--events")        ? &count
                                : !std::strcmp(argv[i], "--shrink-budget") ? &budget
                                                                           : nullptr;
        // ++i consumes the option's value. An unknown option, a missing value or a value that does
        // not parse prints the usage and exits with status 2.
        if (!target || i + 1 >= argc || !ParseNumber(argv[++i], *target)) {
            std::fprintf(stderr, "usage: fretloom_gui_soak [--seed N] [--events M] [--shrink-budget E]\n");
            return 2;
        }
    }

    const auto started = std::chrono::steady_clock::now();
    Generator generator(seed);
    std::vector<UiEvent> events;
    events.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i)
        events.push_back(generator.Next());

    // The whole sequence is generated before the run so the same events can be handed to the
    // shrinker after a failure.
    const auto failure = Run(events);
    if (!failure) {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        std::printf("seed %llu: %llu events through the widgets passed in %.1f s\n",
                    static_cast<unsigned long long>(seed), static_cast<unsigned long long>(count), took.count());
        return 0;
    }
    std::printf("FAILED: seed %llu, after event %zu\n  %s: %s\n", static_cast<unsigned long long>(seed),
                failure->eventsApplied, failure->failure.check.c_str(), failure->failure.detail.c_str());
    // Run serves as the replay, and budget caps how many replays the shrinker may make.
    const auto shrunk = proof::ShrinkSequence<UiEvent>(events, *failure, Run, budget);
    std::printf("Cut down to %zu events after %llu replays%s:\n", shrunk.events.size(),
                static_cast<unsigned long long>(shrunk.runs),
                shrunk.budgetExhausted ? " (replay budget spent; a shorter one may exist)" : "");
    for (std::size_t i = 0; i < shrunk.events.size(); ++i)
        std::printf("  %3zu. %s\n", i + 1, Describe(shrunk.events[i]).c_str());
    std::printf("  %s: %s\n", shrunk.failure.failure.check.c_str(), shrunk.failure.failure.detail.c_str());
    // Status 1 marks a failure; 0 marks a pass and 2 a usage error.
    return 1;
}
