/*
 * Turns an app::BoardState into what is shown: pictures and texts placed through the
 * music::BoardView, which handles left-handed mirroring and string order, plus a sorted list of
 * markers. LookOf does the placing, and BoardBand, LabelsCaption, ChordCaption and StringListBox
 * derive other values from the same state. BoardPainter then draws a BoardScene. On screen it uses
 * cached artwork, cached mirrored or flipped copies, and cached prepared texts. On paper it
 * replaces the artwork with outlines and picks each text's ink from its screen colour. Prefetch
 * can start decoding artwork early, so a later Picture call only collects the result.
 */
#include "gui/board/boardpainter.h"

#include <algorithm>
#include <climits>
#include <optional>

#include <QPainter>

#include "app/colors.h"
#include "gui/base/fonts.h"
#include "gui/base/units.h"
#include "music/catalogue.h"
#include "music/notes.h"

namespace fretloom::gui {

namespace {

// ViewLeft mirrors across music::kMirrorWidth, so the two widths must stay equal for mirrored
// boxes to stay within the window.
static_assert(music::kMirrorWidth == app::frmMain::kClientWidth, "Left-Handed mirrors across the client area");

QRect ViewBox(const music::BoardView& view, int left, int top, const app::Box& b)
{
    // Only the left edge passes through the view, so a left-handed view mirrors it. Every design
    // unit is converted through Px.
    return QRect(Px(music::ViewLeft(view, left, b.width)), Px(top), Px(b.width), Px(b.height));
}

BoardText TextOf(const app::PlacedText& t, const QRect& box, QString caption, app::Color colour)
{
    // An empty face with zero points means the text has no font of its own, and Prepared then uses
    // the fallback font.
    BoardText text{box, std::move(caption), colour, t.alignment, {}, 0, false};
    if (t.font) {
        text.face = t.font->face;
        text.points = t.font->points;
        text.bold = t.font->bold;
    }
    return text;
}

std::optional<music::NoteIndex> ReferenceOf(const app::BoardState& state)
{
    // With note names the marker shows its own name, so there is no reference note; other label
    // kinds are relative to a note derived from key, scale and tonic.
    if (state.view.labels == music::Labels::NoteNames)
        return std::nullopt;
    return music::LabelReference(state.view, state.key, state.scale, state.tonic);
}

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A text's look on paper, chosen by the colour that says what it is; the fret numbers are white
// on screen and so print as plain notes do.
struct PaperText {
    QColor ink;
    bool bold = false;
    bool ringed = false;
};

PaperText PaperTextOf(app::Color colour)
{
    const struct {
        music::Mark mark;
        PaperText paper;
    } looks[] = {
        {music::Mark::Plain, {QColor(0x70, 0x70, 0x70), false, false}},
        {music::Mark::Selected, {QColor(0xA0, 0x00, 0x00), true, false}},
        {music::Mark::Tonic, {QColor(0x00, 0x30, 0xA0), true, true}},
    };
    for (const auto& look : looks) {
        // A text is matched by its exact screen colour, or by the dimmed form of that colour that
        // LookOf gives to dimmed markers.
        const app::Color screen = app::ColorOf(look.mark);
        if (colour == screen)
            return look.paper;
        // Dimmed (outside the fret window or the chord), the same mark, fainter.
        if (colour == music::DimmedColour(screen))
            return {QColor(0xB8, 0xB8, 0xB8), look.paper.bold, look.paper.ringed};
    }
    return {Qt::black, false, false};  // no text of the board has another colour today
}

}  // namespace

QRect BoardBand(const app::BoardState& state)
{
    // The band is the union of every picture, fret number and marker box, e.g. a picture at 10
    // with height 50 and a marker at 5 with height 20 give top 5 and bottom 60 before Px.
    int top = INT_MAX;
    int bottom = INT_MIN;
    auto span = [&](const app::Box& b) {
        top = std::min(top, Px(b.top));
        bottom = std::max(bottom, Px(b.top + b.height));
    };
    for (const app::PlacedPicture& p : state.pictures)
        span(p.box);
    for (const app::PlacedText& number : state.fretNumbers)
        span(number.box);
    for (const app::PlacedMarker& m : state.markers)
        span(m.text.box);
    return QRect(0, top, Px(app::frmMain::kClientWidth), bottom - top);
}

BoardLook LookOf(const app::BoardState& state)
{
    const music::BoardView& view = state.view;
    BoardLook look;
    BoardScene& scene = look.scene;
    for (const app::PlacedPicture& p : state.pictures) {
        // A picture's top depends on the string count and on whether the low string is on top.
        const int top = music::ViewPictureTop(view, p.box.top, p.box.height, state.strings);
        const QRect box = ViewBox(view, p.box.left, top, p.box);
        // The artwork is drawn for the designed board's height; a taller board stretches it.
        const QSize size = p.box.height == music::kBoardHeight ? QSize() : box.size();
        // The picture is mirrored for a left-handed view and flipped when the low string is on
        // top.
        scene.pictures.push_back({p.picture, box.topLeft(), view.leftHanded, view.lowStringOnTop, size});
    }
    for (const app::PlacedText& number : state.fretNumbers)
        scene.texts.push_back(TextOf(number, ViewBox(view, number.box.left, number.box.top, number.box),
                                     QString::fromStdString(number.caption), number.colour));

    const std::optional<music::NoteIndex> reference = ReferenceOf(state);
    // Names of another system than letters can be longer than the markers were designed for; every
    // marker has the same font and width, so their font is looked up once.
    const bool renamed = view.labels == music::Labels::NoteNames && view.names != music::NameSystem::Letters;
    std::optional<app::Font> nameFont;
    look.markers.reserve(state.markers.size());
    for (const app::PlacedMarker& m : state.markers) {
        const app::Box& b = m.text.box;
        // The caption is the design caption spelled in the chosen name system; the label is the
        // relative label when there is a reference, and otherwise the caption itself.
        const QString caption = FromUtf8(music::SpelledIn(m.text.caption, view.names));
        const QString label = reference ? FromUtf8(music::RelativeLabel(view.labels, m.note, *reference)) : caption;
        BoardMarker marker{m.note, m.slot, m.string, m.fret,
                           ViewBox(view, b.left, music::ViewStringTop(view, m.string, state.strings), b), caption, label,
                           m.text.colour, music::DimmingOf(view, m.string, m.fret, m.note)};
        BoardText text =
            TextOf(m.text, marker.box, label, marker.Dimmed() ? music::DimmedColour(marker.colour) : marker.colour);
        // Only markers with a design font of their own are changed. Bold stays as designed, and
        // only the face and size are replaced.
        if (renamed && m.text.font) {
            // The first marker's font and width stand for every marker, so NoteNameFont is called
            // at most once per call of LookOf.
            if (!nameFont)
                nameFont = NoteNameFont(*m.text.font, view.names, marker.box.width());
            text.face = nameFont->face;
            text.points = nameFont->points;
        }
        scene.texts.push_back(std::move(text));
        look.markers.push_back(std::move(marker));
    }
    // Sorted by row and then column, with note and slot breaking ties between markers in the same
    // box, so the order does not depend on the order of state.markers.
    std::sort(look.markers.begin(), look.markers.end(), [](const BoardMarker& a, const BoardMarker& b) {
        return std::tuple(a.box.top(), a.box.left(), a.note, a.slot) <
               std::tuple(b.box.top(), b.box.left(), b.note, b.slot);
    });
    return look;
}

// Builds the whole look and keeps only the markers.
std::vector<BoardMarker> BoardMarkers(const app::BoardState& state) { return LookOf(state).markers; }

// Builds the whole look and keeps only the scene.
BoardScene BoardSceneOf(const app::BoardState& state) { return LookOf(state).scene; }

QString LabelsCaption(const app::BoardState& state)
{
    const std::optional<music::NoteIndex> reference = ReferenceOf(state);
    if (!reference)
        return {};
    return QString::fromStdString(music::LabelsCaption(state.view.labels, *reference, state.sharp, state.view.names));
}

QString ChordCaption(const app::BoardState& state)
{
    if (!state.view.chord)
        return {};
    return QString::fromStdString(music::ChordOverlayCaption(*state.view.chord, state.sharp, state.view.names));
}

QRect StringListBox(const app::BoardState& state, int string)
{
    // Strings are numbered from 1, so string 1 is the first list box; at() throws for a number
    // outside the list.
    const app::Box& list = state.stringLists.at(static_cast<std::size_t>(string - 1));
    return ViewBox(state.view, list.left, music::ViewStringTop(state.view, string, state.strings), list);
}

BoardPainter::BoardPainter()
{
    // Only these two pictures are known here; Picture returns null for any other name, and both
    // Paint paths skip it.
    for (const char* picture : {"headstock", "fretwire"})
        m_artwork.emplace(picture, Artwork(picture));
}

void BoardPainter::Prefetch(qreal devicePixelRatio)
{
    // Each artwork starts decoding in the background unless it is already loaded or pending.
    for (auto& [name, artwork] : m_artwork)
        artwork.Prefetch(devicePixelRatio);
}

const QImage* BoardPainter::Picture(const BoardPicture& p, qreal devicePixelRatio)
{
    auto it = m_artwork.find(p.picture);
    if (it == m_artwork.end())
        return nullptr;
    const QImage& image = it->second.At(devicePixelRatio);
    if (!p.mirrored && !p.flipped)
        return &image;
    // Copies are cached by picture, mirror and flip; the cache key notices when At reloaded the
    // artwork at another ratio and rebuilds the copy.
    auto& [source, turned] = m_turned[std::tuple(p.picture, p.mirrored, p.flipped)];
    if (source != image.cacheKey() || turned.isNull()) {
        turned = image.mirrored(p.mirrored, p.flipped);
        // The copy keeps the source's pixel ratio so it is drawn at the same logical size.
        turned.setDevicePixelRatio(image.devicePixelRatio());
        source = image.cacheKey();
    }
    return &turned;
}

const PreparedText& BoardPainter::Prepared(const BoardText& t, const QFont& fallback)
{
    // The key holds caption and font only, so equal texts share one PreparedText whatever their
    // box or colour.
    auto key = std::make_tuple(t.caption, t.face, t.points, t.bold);
    auto it = m_prepared.find(key);
    if (it == m_prepared.end()) {
        // A text without a face of its own uses the fallback font passed in.
        const QFont face = t.face.empty() ? fallback : ToQFont(app::Font{t.face, t.points, t.bold});
        it = m_prepared.emplace(std::move(key), PreparedText(t.caption, face)).first;
    }
    return it->second;
}

void BoardPainter::Paint(QPainter& painter, const BoardScene& scene, qreal devicePixelRatio, const QRect& wanted,
                         const QFont& fallback, Ink ink)
{
    if (ink == Ink::Paper) {
        PaintOnPaper(painter, scene, devicePixelRatio, fallback);
        return;
    }
    // Only where a picture's resolution differs from the display's is it resampled; where they
    // agree each picture pixel lands on one device pixel untouched.
    for (const BoardPicture& p : scene.pictures) {
        const QImage* image = Picture(p, devicePixelRatio);
        if (!image)
            continue;
        // A stretched picture is always resampled smoothly, since its pixels cannot map one to
        // one.
        if (p.size.isValid()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawImage(QRect(p.at, p.size), *image);
            continue;
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform, Resampled(*image, devicePixelRatio));
        DrawPicture(painter, p.at, *image, wanted);
    }

    const QFont* current = nullptr;
    for (const BoardText& t : scene.texts) {
        const PreparedText& text = Prepared(t, fallback);
        // The font is set only when it differs from the previous text's font, so runs of texts in
        // one font set it once.
        if (!current || *current != text.Font()) {
            current = &text.Font();
            painter.setFont(text.Font());
        }
        // The colour is set for every text, since it is not part of the prepared key.
        painter.setPen(ToQColor(t.colour));
        text.Draw(painter, t.box, t.alignment);
    }
}

// The dark artwork would spend a page's ink: the headstock becomes a pale outline with a dark nut,
// each wire a grey line down its middle, in the artwork's own places and sizes.
void BoardPainter::PaintOnPaper(QPainter& painter, const BoardScene& scene, qreal devicePixelRatio,
                                const QFont& fallback)
{
    // save and restore keep the antialiasing, pen and brush set below from leaking into the
    // caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const BoardPicture& p : scene.pictures) {
        const QImage* image = Picture(p, devicePixelRatio);
        if (!image)
            continue;
        // A stretched picture keeps its stretched box; otherwise the image's logical size gives
        // the box.
        const QRectF box = p.size.isValid() ? QRectF(QRect(p.at, p.size)) : QRectF(p.at, image->deviceIndependentSize());
        // Any picture other than the headstock is drawn as fret wire.
        if (p.picture == "headstock") {
            painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
            painter.setBrush(QColor(0xF0, 0xF0, 0xF0));
            // The half-pixel inset keeps the one-pixel pen inside the box.
            painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
            constexpr qreal kNut = 4;
            // The 4-pixel nut sits on the left edge when the picture is mirrored and on the right
            // edge otherwise, beside the fretboard.
            painter.fillRect(p.mirrored ? QRectF(box.left(), box.top(), kNut, box.height())
                                        : QRectF(box.right() - kNut, box.top(), kNut, box.height()),
                             QColor(0x40, 0x40, 0x40));
        } else {
            // A 2-pixel line centred on the wire's box stands in for the wire.
            painter.fillRect(QRectF(box.center().x() - 1, box.top(), 2, box.height()), QColor(0x90, 0x90, 0x90));
        }
    }

    for (const BoardText& t : scene.texts) {
        const PaperText look = PaperTextOf(t.colour);
        // A copy lets bold change for paper without touching the scene, and the bold fallback
        // makes texts without a face of their own follow it too.
        BoardText text = t;
        text.bold = look.bold;
        QFont plain = fallback;
        plain.setBold(look.bold);
        const PreparedText& prepared = Prepared(text, plain);
        if (look.ringed) {
            painter.setPen(QPen(look.ink, 1.5));
            painter.setBrush(Qt::NoBrush);
            // The ring is inset one pixel on each side and rounded with a radius of 4.
            painter.drawRoundedRect(QRectF(t.box).adjusted(1, 0, -1, 0), 4, 4);
        }
        painter.setFont(prepared.Font());
        painter.setPen(look.ink);
        prepared.Draw(painter, t.box, t.alignment);
    }
    painter.restore();
}

}  // namespace fretloom::gui
