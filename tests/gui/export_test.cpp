// File › Export... and File › Print... on the real window: the SVG, PDF and PNG files hold the
// board as the window shows it, paper ink tells the marks apart without colour, printing paints
// through the same diagram, and a failed export says so and leaves the old file alone.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include "fixture.h"
#include "gui/board/boardpainter.h"
#include "gui/board/diagram.h"
#include "gui/base/settings.h"
#include "gui/features/exporter.h"
#include "gui/features/printing.h"
#include "gui/board/fretboardview.h"
#include "gui/features/viewmenu.h"
#include "music/instruments.h"
#include "music/shapes.h"
#include "pixels.h"

namespace fretloom::guitest {
namespace {

constexpr int kPng1 = 0, kPng2 = 1, kPng4 = 2, kSvg = 3, kPdf = 4;
constexpr const char* kFlat[12] = {"Ab", "A", "Bb", "B", "C", "Db", "D", "Eb", "E", "F", "Gb", "G"};

// The typical session, with the printing module the build made.
class ExportTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        gui::SetPrintingModule(QStringLiteral(FRETLOOM_TEST_PRINTING_MODULE));
        DetectAMinorPentatonic();
        ASSERT_TRUE(folder.isValid());
    }

    gui::Exporter& Exporter() const { return *window->Find<gui::Exporter>(); }
    QString PathOf(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

    // (label, colour) of each marker the board shows, as the export must hold them.
    std::multiset<std::pair<QString, QString>> ShownMarkers() const
    {
        std::multiset<std::pair<QString, QString>> shown;
        for (const gui::BoardMarker& m : window->Fretboard()->Markers())
            shown.emplace(m.label, gui::ToQColor(m.Dimmed() ? music::DimmedColour(m.colour) : m.colour).name());
        return shown;
    }

    // The text of a PDF, through poppler's pdftotext.
    static QString PdfText(const QString& pdf)
    {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(process.waitForFinished(30000)) << "pdftotext (poppler-utils) must be installed";
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QTemporaryDir folder;
};

// Every <text> of an SVG with the fill it is drawn in, which QSvgGenerator puts on an enclosing group.
std::vector<std::pair<QString, QString>> SvgTexts(QFile& file)
{
    std::vector<std::pair<QString, QString>> texts;
    std::vector<QString> fills{QStringLiteral("#000000")};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView fill = xml.attributes().value(QStringLiteral("fill"));
            fills.push_back(fill.isEmpty() ? fills.back() : fill.toString());
            if (xml.name() == QStringLiteral("text")) {
                texts.emplace_back(xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed(), fills.back());
                fills.pop_back();
            }
        } else if (xml.isEndElement()) {
            fills.pop_back();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

TEST_F(ExportTest, SvgHoldsEveryMarkerAsTextInItsColourInTheViewShown)
{
    const struct {
        const char* what;
        music::BoardView view;
    } views[] = {{"the designed view", {}},
                 {"left-handed with intervals", {music::Labels::Intervals, true, false, std::nullopt}},
                 {"low string on top in a fret window",
                  {music::Labels::Intervals, false, true, music::FretWindow{5, 8}}}};
    for (const auto& [what, view] : views) {
        SCOPED_TRACE(what);
        window->Find<gui::ViewMenu>()->SetView(view);
        ASSERT_TRUE(Exporter().ExportTo(PathOf("board.svg"), kSvg));
        QFile file(PathOf("board.svg"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));

        const std::multiset<std::pair<QString, QString>> shown = ShownMarkers();
        ASSERT_EQ(shown.size(), 150u) << "six strings, frets 0 to 24";
        std::set<QString> labels;
        for (const auto& [label, colour] : shown)
            labels.insert(label);
        std::multiset<std::pair<QString, QString>> drawn;
        bool captioned = false;
        for (const auto& [text, fill] : SvgTexts(file)) {
            if (labels.count(text))
                drawn.emplace(text, fill);
            captioned = captioned || text.startsWith(QStringLiteral("Tuning: D G C F A D"));
        }
        EXPECT_EQ(drawn, shown);
        EXPECT_TRUE(captioned) << "the caption is text too";
    }
}

TEST_F(ExportTest, PdfTextHoldsTheNoteNamesAndTheCaption)
{
    ASSERT_TRUE(Exporter().ExportTo(PathOf("board"), kPdf)) << "the filter's suffix is added";
    const QString text = PdfText(PathOf("board.pdf"));
    EXPECT_TRUE(text.contains(QStringLiteral("Tuning: D G C F A D (Down One Step) \u00B7 Notes: A C D E G \u00B7 "
                                             "Tonic: A \u00B7 Detected: ") +
                              QString::fromStdString(Form().lblScale.caption)))
        << text.toStdString();

    // Each string's row reads, fret by fret, the notes its open note climbs through.
    const std::vector<int> opens = {6, 1, 9, 4, 11, 6};  // strings 1..6
    for (int string = 1; string <= 6; ++string) {
        QStringList row;
        for (int fret = 0; fret <= 24; ++fret)
            row << QString::fromLatin1(kFlat[(opens[static_cast<std::size_t>(string - 1)] + fret) % 12]);
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("^\\s*") + row.join(QStringLiteral("\\s+")) +
                                                     QStringLiteral("\\s*$"),
                                                     QRegularExpression::MultilineOption)))
            << "string " << string << ": " << row.join(' ').toStdString();
    }
}

// The PNG at each scale: each marker's text in its screen colour where the board shows it, and
// at 1x the board's band as the screen shows it, pixel for pixel, right of the string lists.
TEST_F(ExportTest, PngShowsEachMarkerInItsColourAtEveryScale)
{
    const gui::Diagram diagram(window->Document().State(), gui::Ink::Screen);
    const QPoint origin = diagram.Window().topLeft();
    for (const auto& [filter, scale] : {std::pair{kPng1, 1}, std::pair{kPng2, 2}, std::pair{kPng4, 4}}) {
        SCOPED_TRACE(scale);
        ASSERT_TRUE(Exporter().ExportTo(PathOf("board.png"), filter));
        QImage png(PathOf("board.png"));
        ASSERT_EQ(png.size(), diagram.Size() * scale);
        png = png.convertToFormat(QImage::Format_RGB32);
        png.setDevicePixelRatio(scale);
        for (const gui::BoardMarker& m : window->Fretboard()->Markers())
            EXPECT_EQ(TextColourIn(png, m.box.translated(-origin)), gui::ToQColor(m.colour).rgb())
                << m.label.toStdString() << " at string " << m.string << ", fret " << m.fret;
    }

    ASSERT_TRUE(Exporter().ExportTo(PathOf("board.png"), kPng1));
    const QImage png = QImage(PathOf("board.png")).convertToFormat(QImage::Format_RGB32);
    const QRect band = gui::BoardBand(window->Document().State()).adjusted(gui::Px(Form().Image3.width), 0, 0, 0);
    EXPECT_EQ(png.copy(band.translated(-origin)), Grab().copy(band));
}

// Boards of four to eight strings: the picture holds every row, each marker in its colour, with the
// board beside it as the window shows it, and the caption names the instrument and all its strings.
TEST_F(ExportTest, EveryInstrumentsBoardFitsItsPictureWithEveryString)
{
    for (const char* id : {"bass4", "bass5", "guitar7", "guitar8"}) {
        SCOPED_TRACE(id);
        const music::Instrument& instrument = *music::FindInstrument(id);
        document.ChooseInstrument(instrument);
        QCoreApplication::processEvents();
        const gui::Diagram diagram(window->Document().State(), gui::Ink::Screen);
        const QPoint origin = diagram.Window().topLeft();
        ASSERT_TRUE(Exporter().ExportTo(PathOf("board.png"), kPng1));
        const QImage png = QImage(PathOf("board.png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(png.size(), diagram.Size());
        const auto& markers = window->Fretboard()->Markers();
        ASSERT_EQ(static_cast<int>(markers.size()), instrument.Strings() * music::kFretColumnCount);
        for (const gui::BoardMarker& m : markers) {
            ASSERT_TRUE(QRect(QPoint(0, 0), png.size()).contains(m.box.translated(-origin)))
                << "string " << m.string << ", fret " << m.fret;
            EXPECT_EQ(TextColourIn(png, m.box.translated(-origin)), gui::ToQColor(m.colour).rgb())
                << m.label.toStdString() << " at string " << m.string << ", fret " << m.fret;
        }
        const QRect band = gui::BoardBand(window->Document().State()).adjusted(gui::Px(Form().Image3.width), 0, 0, 0);
        EXPECT_EQ(png.copy(band.translated(-origin)), Grab().copy(band));
        EXPECT_TRUE(diagram.Caption().startsWith(QStringLiteral("Tuning: ")));
        EXPECT_EQ(diagram.Caption().section(QStringLiteral(" ("), 0, 0).count(QLatin1Char(' ')), instrument.Strings())
            << diagram.Caption().toStdString();
        EXPECT_TRUE(diagram.Caption().contains(QString::fromLatin1(instrument.name.data(), instrument.name.size())))
            << diagram.Caption().toStdString();
    }
}

// A chord laid over the board through the document: the SVG and the PNG dim what the window dims,
// only the shape's open strings stand out, and the caption names the chord and its root.
TEST_F(ExportTest, AChordOverlayDimsTheExportAsTheWindowDoes)
{
    music::BoardView view;
    view.labels = music::Labels::Intervals;
    // Dm7 on D G C F A D: every open string but the G.
    view.chord = music::ChordOverlay{6, music::NoteSet{6, 9, 1, 4}, "Dm7", {0, 0, 0, 0, music::kMuted, 0}};
    ASSERT_TRUE(window->Document().SetView(view));
    int lit = 0;
    for (const gui::BoardMarker& m : window->Fretboard()->Markers()) {
        EXPECT_EQ(m.Dimmed(), m.fret != 0 || m.string == 5) << "string " << m.string << ", fret " << m.fret;
        lit += m.Dimmed() ? 0 : 1;
    }
    EXPECT_EQ(lit, 5);

    ASSERT_TRUE(Exporter().ExportTo(PathOf("board.svg"), kSvg));
    QFile file(PathOf("board.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::multiset<std::pair<QString, QString>> shown = ShownMarkers();
    std::set<QString> labels;
    for (const auto& [label, colour] : shown)
        labels.insert(label);
    std::multiset<std::pair<QString, QString>> drawn;
    QString caption;
    for (const auto& [text, fill] : SvgTexts(file)) {
        if (labels.count(text))
            drawn.emplace(text, fill);
        if (text.startsWith(QStringLiteral("Tuning:")))
            caption = text;
    }
    EXPECT_EQ(drawn, shown);
    EXPECT_TRUE(caption.endsWith(QStringLiteral("\u00B7 Dm7 shape 0x0000 \u00B7 Intervals from D")))
        << caption.toStdString();

    const gui::Diagram diagram(window->Document().State(), gui::Ink::Screen);
    ASSERT_TRUE(Exporter().ExportTo(PathOf("board.png"), kPng1));
    const QImage png = QImage(PathOf("board.png")).convertToFormat(QImage::Format_RGB32);
    for (const gui::BoardMarker& m : window->Fretboard()->Markers()) {
        const QRect box = m.box.translated(-diagram.Window().topLeft());
        const QRgb full = gui::ToQColor(m.colour).rgb();
        if (m.Dimmed()) {
            EXPECT_GE(Count(png, box, gui::ToQColor(music::DimmedColour(m.colour)).rgb()), 4);
            EXPECT_EQ(TextColourIn(png, box), 0u) << "string " << m.string << ", fret " << m.fret;
        } else {
            EXPECT_EQ(TextColourIn(png, box), full) << "string " << m.string;
        }
    }
}

// On paper the marks read apart in grey alone: plain notes lighter than selected and tonic ones,
// and only the tonic's inside a ring.
TEST_F(ExportTest, PaperInkTellsPlainSelectedAndTonicApartWithoutColour)
{
    gui::Diagram diagram(window->Document().State(), gui::Ink::Paper);
    const QImage grey = diagram.Render(2).convertToFormat(QImage::Format_Grayscale8);
    const QPoint origin = diagram.Window().topLeft();
    auto darkest = [&](const QRect& box) {  // the most ink of one device pixel in the box, 0 .. 255
        const QRect device = DeviceBox(grey, box.translated(-origin));
        int ink = 0;
        for (int y = device.top(); y <= device.bottom(); ++y)
            for (int x = device.left(); x <= device.right(); ++x)
                ink = std::max(ink, 255 - qGray(grey.pixel(x, y)));
        return ink;
    };
    std::map<app::Color, std::pair<int, int>> textRange;  // least and most ink of each mark's text
    std::map<app::Color, std::pair<int, int>> ringRange;  // of the line along the box's top edge
    for (const gui::BoardMarker& m : window->Fretboard()->Markers()) {
        if (m.fret < 1 || m.fret > 12)
            continue;  // over the headstock's outline, or so close that neighbours reach in
        const int text = darkest(m.box.adjusted(3, 3, -3, -3));
        const int ring = darkest(QRect(m.box.left() + 5, m.box.top(), m.box.width() - 10, 1));
        const bool first = !textRange.count(m.colour);
        for (auto [range, v] : {std::pair{&textRange[m.colour], text}, std::pair{&ringRange[m.colour], ring}})
            *range = first ? std::pair{v, v} : std::pair{std::min(range->first, v), std::max(range->second, v)};
    }
    ASSERT_EQ(textRange.size(), 3u) << "plain, selected and tonic markers on the board";
    EXPECT_LT(textRange[app::ColorPlain].second + 30, textRange[app::ColorSelected].first);
    EXPECT_LT(textRange[app::ColorPlain].second + 30, textRange[app::ColorTonic].first);
    EXPECT_LT(ringRange[app::ColorSelected].second + 100, ringRange[app::ColorTonic].first);
    EXPECT_LT(ringRange[app::ColorPlain].second + 100, ringRange[app::ColorTonic].first);
}

TEST_F(ExportTest, AFailedExportSaysWhyAndLeavesTheOldFileAlone)
{
    QFile old(PathOf("kept.svg"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old drawing");
    old.close();

    const struct {
        const char* what;
        QString path;
        QString module;
        const char* reason;
    } cases[] = {
        {"a folder that does not exist", PathOf("missing/board.png"), FRETLOOM_TEST_PRINTING_MODULE, "No such file"},
        {"a place nobody may write", QStringLiteral("/proc/fretloom-board.pdf"), FRETLOOM_TEST_PRINTING_MODULE, ""},
        {"an existing file whose drawing cannot be made", PathOf("kept.svg"),
         QStringLiteral("/nonexistent/fretloom_printing.so"), "printing module could not be loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gui::SetPrintingModule(c.module);
        EXPECT_FALSE(Exporter().ExportTo(c.path, kPng1));
        ASSERT_NE(Exporter().Message(), nullptr);
        const QString said = Exporter().Message()->text();
        EXPECT_TRUE(said.contains(QStringLiteral("\u201C%1\u201D").arg(c.path))) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.reason))) << said.toStdString();
        Exporter().Message()->close();
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the old drawing");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.svg")})
        << "no temporary file is left behind";

    // Printing needs the same module, and says so too.
    EXPECT_EQ(Exporter().Print(), nullptr);
    ASSERT_NE(Exporter().Message(), nullptr);
    EXPECT_TRUE(Exporter().Message()->text().contains(QStringLiteral("printing module could not be loaded")));
    Exporter().Message()->close();
    gui::SetPrintingModule(QStringLiteral(FRETLOOM_TEST_PRINTING_MODULE));
}

// The preview paints its page with the paper diagram, and the module prints the same page: to a
// printer writing PDF here, as no real printer exists.
TEST_F(ExportTest, PrintPreviewAndPrinterPaintTheSameDiagram)
{
    QDialog* preview = Exporter().Print();
    ASSERT_NE(preview, nullptr);
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    pages->updatePreview();
    EXPECT_EQ(pages->pageCount(), 1);
    preview->close();

    QString why;
    const printing::Functions* printing = gui::Printing(&why);
    ASSERT_NE(printing, nullptr) << why.toStdString();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(PathOf("printed.pdf"));
    gui::Diagram diagram(window->Document().State(), gui::Ink::Paper);
    EXPECT_EQ(printing->printPage(&printer, [&](QPainter& p, const QRectF& page) { diagram.PaintOnPage(p, page); }),
              QString());
    const QString text = PdfText(PathOf("printed.pdf"));
    EXPECT_TRUE(text.contains(diagram.Caption())) << text.toStdString();
    EXPECT_GE(text.count(QStringLiteral("Ab")), 12) << "every marker of a note, as on the page exported";
}

// The dialog opens where the last export went, with its format, and the suffix follows the filter.
TEST_F(ExportTest, TheDialogRemembersTheFolderAndTheFormat)
{
    QSettings().setValue(gui::settings::kExportFolder.key, folder.path());
    QSettings().setValue(gui::settings::kExportFormat.key, kSvg);
    QString openedIn;
    QString offered;
    QTimer::singleShot(0, window.get(), [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        openedIn = dialog->directory().absolutePath();
        offered = dialog->selectedNameFilter();
        dialog->selectNameFilter(dialog->nameFilters().at(kPdf));
        emit dialog->filterSelected(dialog->nameFilters().at(kPdf));
        dialog->selectFile(QStringLiteral("lesson"));
        static_cast<QDialog*>(dialog)->accept();  // as the Save button does
    });
    Exporter().Export();

    EXPECT_EQ(openedIn, QDir(folder.path()).absolutePath());
    EXPECT_TRUE(offered.contains(QStringLiteral("SVG"))) << offered.toStdString();
    EXPECT_TRUE(QFile::exists(PathOf("lesson.pdf")));
    EXPECT_EQ(QSettings().value(gui::settings::kExportFormat.key).toInt(), kPdf);
}

// The menu's last items, whatever other features put above them.
TEST_F(ExportTest, FileMenuOffersExportAndPrintAboveQuit)
{
    QStringList items;
    for (const QAction* action : window->FileMenu()->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text() + QLatin1Char(' ') +
                                                                    action->shortcut().toString());
    EXPECT_EQ(items.mid(items.size() - 4), (QStringList{QStringLiteral("&Export... Ctrl+E"),
                                                       QStringLiteral("&Print... Ctrl+P"), QStringLiteral("-"),
                                                       QStringLiteral("&Quit Ctrl+Q")}));
}

}  // namespace
}  // namespace fretloom::guitest
