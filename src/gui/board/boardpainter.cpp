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

constexpr int kClientWidth = app::frmMain::kClientWidth;
static_assert(music::kMirrorWidth == kClientWidth, "Left-Handed mirrors across the client area");

// Parked markers stand right of the window and are neither drawn nor offered.
bool OnBoard(const app::Control& c) { return c.left < kClientWidth && c.left + c.width > 0; }

QRect ViewBox(const music::BoardView& view, int left, int top, const app::Control& c)
{
    return QRect(Px(music::ViewLeft(view, left, c.width)), Px(top), Px(c.width), Px(c.height));
}

BoardText TextOf(const app::Label& l, const QRect& box, QString caption, app::Color colour)
{
    BoardText t{box, std::move(caption), colour, l.alignment, {}, 0, false};
    if (l.font) {
        t.face = l.font->face;
        t.points = l.font->points;
        t.bold = l.font->bold;
    }
    return t;
}

std::optional<music::NoteIndex> ReferenceOf(const app::frmMain& form, const music::BoardView& view)
{
    if (view.labels == music::Labels::NoteNames)
        return std::nullopt;
    return music::LabelReference(view, form.cboKey.ListIndex(), form.cboScales.ListIndex(), form.cboTonic.ListIndex());
}

// Calls visit(label, marker) for each marker in the client area, in note and slot order.
template <typename Visit>
void ForEachMarker(const app::frmMain& form, const music::BoardView& view, Visit&& visit)
{
    const std::optional<music::NoteIndex> reference = ReferenceOf(form, view);
    const int strings = form.Strings();
    for (int n = 0; n < music::kNoteCount; ++n) {
        const app::MarkerArray& array = form.Markers(n);
        for (int s = 0; s < music::kMostMarkerSlots; ++s) {
            const app::Label& m = array[static_cast<std::size_t>(s)];
            const int string = music::StringOfSlot(s, strings);
            if (!OnBoard(m) || string == 0)
                continue;
            const int fret = music::FretAtLeft(m.left);
            const std::string_view name = music::SpelledIn(m.caption, view.names);
            const QString caption = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
            QString label = caption;
            if (reference) {
                const std::string_view relative = music::RelativeLabel(view.labels, n, *reference);
                label = QString::fromLatin1(relative.data(), static_cast<qsizetype>(relative.size()));
            }
            visit(m, BoardMarker{n, s, string, fret, ViewBox(view, m.left, music::ViewStringTop(view, string, strings), m),
                                 caption, label, m.foreColor, music::DimmingOf(view, string, fret, n)});
        }
    }
}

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

QRect BoardBand(const app::frmMain& form)
{
    int top = INT_MAX;
    int bottom = INT_MIN;
    auto span = [&](const app::Control& c) {
        top = std::min(top, Px(c.top));
        bottom = std::max(bottom, Px(c.top + c.height));
    };
    span(form.Image3);
    for (const auto& wire : form.imgFret)
        span(wire);
    for (const auto& number : form.lblFret)
        span(number);
    for (int n = 0; n < music::kNoteCount; ++n)
        for (int slot = 0; slot < music::kRunsPerString * form.Strings(); ++slot)
            span(form.Markers(n)[static_cast<std::size_t>(slot)]);
    return QRect(0, top, Px(kClientWidth), bottom - top);
}

std::vector<BoardMarker> BoardMarkers(const app::frmMain& form, const music::BoardView& view)
{
    std::vector<BoardMarker> markers;
    ForEachMarker(form, view, [&](const app::Label&, BoardMarker&& m) { markers.push_back(std::move(m)); });
    std::sort(markers.begin(), markers.end(), [](const BoardMarker& a, const BoardMarker& b) {
        return std::tuple(a.box.top(), a.box.left(), a.note, a.slot) <
               std::tuple(b.box.top(), b.box.left(), b.note, b.slot);
    });
    return markers;
}

BoardScene BoardSceneOf(const app::frmMain& form, const music::BoardView& view)
{
    BoardScene scene;
    auto picture = [&](const app::PictureBox& p) {
        const int top = music::ViewPictureTop(view, p.top, p.height, form.Strings());
        const QRect box = ViewBox(view, p.left, top, p);
        // The artwork is drawn for the designed board's height; a taller board stretches it.
        const QSize size = p.height == music::kBoardHeight ? QSize() : box.size();
        scene.pictures.push_back({p.picture, box.topLeft(), view.leftHanded, view.lowStringOnTop, size});
    };
    picture(form.Image3);
    for (const auto& wire : form.imgFret)
        picture(wire);
    for (const auto& number : form.lblFret)
        if (OnBoard(number))
            scene.texts.push_back(TextOf(number, ViewBox(view, number.left, number.top, number),
                                         QString::fromStdString(number.caption), number.foreColor));
    // Names of another system than letters can be longer than the markers were designed for; every
    // marker has the same font and width, so their font is looked up once.
    const bool renamed = view.labels == music::Labels::NoteNames && view.names != music::NameSystem::Letters;
    std::optional<app::Font> nameFont;
    ForEachMarker(form, view, [&](const app::Label& l, BoardMarker&& m) {
        BoardText text = TextOf(l, m.box, m.label, m.Dimmed() ? music::DimmedColour(m.colour) : m.colour);
        if (renamed && l.font) {
            if (!nameFont)
                nameFont = NoteNameFont(*l.font, view.names, m.box.width());
            text.face = nameFont->face;
            text.points = nameFont->points;
        }
        scene.texts.push_back(std::move(text));
    });
    return scene;
}

QString LabelsCaption(const app::frmMain& form, const music::BoardView& view)
{
    const std::optional<music::NoteIndex> reference = ReferenceOf(form, view);
    if (!reference)
        return {};
    return QString::fromStdString(music::LabelsCaption(view.labels, *reference, form.SharpNames, view.names));
}

QString ChordCaption(const app::frmMain& form, const music::BoardView& view)
{
    if (!view.chord)
        return {};
    // The key and scale the board is coloured in, while a named scale is shown with a key.
    const int key = form.cboKey.ListIndex();
    const int scale = form.cboScales.ListIndex();
    const bool named = scale >= music::kFirstNamedScale && music::IsScaleIndex(scale) && music::IsNote(key);
    const std::string keyName = named ? std::string(music::NoteName(key, form.SharpNames, view.names)) : std::string();
    const std::string_view scaleName = named ? music::Scale(scale).listName : std::string_view();
    return QString::fromStdString(
        music::ChordOverlayCaption(view.chord->symbol, keyName, scaleName, view.chord->shape));
}

QRect StringListBox(const app::frmMain& form, int string, const music::BoardView& view)
{
    const app::ComboBox& list = form.StringList(string);
    return ViewBox(view, list.left, music::ViewStringTop(view, string, form.Strings()), list);
}

BoardPainter::BoardPainter()
{
    for (const char* picture : {"headstock", "fretwire"})
        m_artwork.emplace(picture, Artwork(picture));
}

void BoardPainter::Prefetch(qreal devicePixelRatio)
{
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
    auto& [source, turned] = m_turned[std::tuple(p.picture, p.mirrored, p.flipped)];
    if (source != image.cacheKey() || turned.isNull()) {
        turned = image.mirrored(p.mirrored, p.flipped);
        turned.setDevicePixelRatio(image.devicePixelRatio());
        source = image.cacheKey();
    }
    return &turned;
}

const PreparedText& BoardPainter::Prepared(const BoardText& t, const QFont& fallback)
{
    auto key = std::make_tuple(t.caption, t.face, t.points, t.bold);
    auto it = m_prepared.find(key);
    if (it == m_prepared.end()) {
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
        if (!current || *current != text.Font()) {
            current = &text.Font();
            painter.setFont(text.Font());
        }
        painter.setPen(ToQColor(t.colour));
        text.Draw(painter, t.box, t.alignment);
    }
}

// The dark artwork would spend a page's ink: the headstock becomes a pale outline with a dark nut,
// each wire a grey line down its middle, in the artwork's own places and sizes.
void BoardPainter::PaintOnPaper(QPainter& painter, const BoardScene& scene, qreal devicePixelRatio,
                                const QFont& fallback)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const BoardPicture& p : scene.pictures) {
        const QImage* image = Picture(p, devicePixelRatio);
        if (!image)
            continue;
        const QRectF box = p.size.isValid() ? QRectF(QRect(p.at, p.size)) : QRectF(p.at, image->deviceIndependentSize());
        if (p.picture == "headstock") {
            painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
            painter.setBrush(QColor(0xF0, 0xF0, 0xF0));
            painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
            constexpr qreal kNut = 4;
            painter.fillRect(p.mirrored ? QRectF(box.left(), box.top(), kNut, box.height())
                                        : QRectF(box.right() - kNut, box.top(), kNut, box.height()),
                             QColor(0x40, 0x40, 0x40));
        } else {
            painter.fillRect(QRectF(box.center().x() - 1, box.top(), 2, box.height()), QColor(0x90, 0x90, 0x90));
        }
    }

    for (const BoardText& t : scene.texts) {
        const PaperText look = PaperTextOf(t.colour);
        BoardText text = t;
        text.bold = look.bold;
        QFont plain = fallback;
        plain.setBold(look.bold);
        const PreparedText& prepared = Prepared(text, plain);
        if (look.ringed) {
            painter.setPen(QPen(look.ink, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(t.box).adjusted(1, 0, -1, 0), 4, 4);
        }
        painter.setFont(prepared.Font());
        painter.setPen(look.ink);
        prepared.Draw(painter, t.box, t.alignment);
    }
    painter.restore();
}

}  // namespace fretloom::gui
