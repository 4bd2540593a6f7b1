/*
 * Adds Export and Print to the File menu and writes the board diagram to a PNG, SVG or PDF file or
 * to a print preview. Export asks for a file in a save dialog whose filter list, in order, matches
 * music::ChooseExport's filter numbers; ExportTo turns the file and filter into an ExportChoice,
 * and ExportDiagram writes it through a QSaveFile, so a failed write leaves any existing file
 * unchanged. SVG and printing go through the functions Printing returns, which can be unavailable
 * with a reason. Failures are reported in a window-modal message box.
 */
#include "gui/features/exporter.h"

#include <algorithm>
#include <memory>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>

#include "gui/base/settings.h"
#include "gui/board/diagram.h"
#include "gui/features/printing.h"

namespace fretloom::gui {

namespace {

// Used as the document title in SVG and PDF output.
const char* const kTitle = "Fretloom fretboard";

// In the order of music::ChooseExport's filters.
QStringList Filters()
{
    return {Exporter::tr("PNG picture (*.png)"), Exporter::tr("PNG picture at twice the size (*.png)"),
            Exporter::tr("PNG picture at four times the size (*.png)"), Exporter::tr("SVG drawing (*.svg)"),
            Exporter::tr("PDF document (*.pdf)")};
}

QString SuffixOf(int filter)
{
    const music::ExportChoice choice = music::ChooseExport("", filter);
    // Drops the first character of the name ChooseExport gives for an empty file name, so the
    // suffix comes without its dot, as setDefaultSuffix and the "fretboard." name below need.
    return QString::fromStdString(choice.fileName).mid(1);
}

QString WriteDiagram(const app::BoardState& state, const music::ExportChoice& choice,
                     QSaveFile& file)
{
    switch (choice.format) {
    case music::ExportFormat::Png: {
        Diagram diagram(state, Ink::Screen);
        // A failed save reports the file's own error if there is one, otherwise an encoding
        // failure.
        if (!diagram.Render(choice.scale).save(&file, "PNG"))
            return file.error() != QFileDevice::NoError ? file.errorString()
                                                        : Exporter::tr("the picture could not be encoded");
        // An empty string means success; any text is the reason the write failed.
        return {};
    }
    case music::ExportFormat::Svg: {
        QString why;
        const printing::Functions* printing = Printing(&why);
        if (!printing)
            return why;
        // PNG and SVG use screen ink, with the window's background; PDF below uses paper ink,
        // white with a black caption.
        Diagram diagram(state, Ink::Screen);
        return printing->writeSvg(&file, diagram.Size(), QString::fromLatin1(kTitle), diagram.Caption(),
                                  [&](QPainter& painter) { diagram.Paint(painter, 1.0); });
    }
    case music::ExportFormat::Pdf: {
        Diagram diagram(state, Ink::Paper);
        QPdfWriter pdf(&file);
        pdf.setTitle(QString::fromLatin1(kTitle));
        pdf.setCreator(QStringLiteral("Fretloom"));
        // Locales using the US imperial system get Letter paper, all others A4, both landscape
        // with 15 mm margins.
        const bool letter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
        pdf.setPageLayout(QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&pdf))
            return Exporter::tr("the document could not be started");
        // The printable area in device pixels at the writer's resolution; the diagram is fitted to
        // its size.
        const QRect area = pdf.pageLayout().paintRectPixels(pdf.resolution());
        diagram.PaintOnPage(painter, QRectF(QPointF(0, 0), QSizeF(area.size())));
        painter.end();
        return {};
    }
    }
    return {};
}

}  // namespace

QString ExportDiagram(const app::BoardState& state, const music::ExportChoice& choice)
{
    const QString path = QString::fromStdString(choice.fileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit.
    QSaveFile file(path);
    QString reason;
    // Open, write, commit, in that order; a failed write cancels so the commit cannot replace the
    // target, and the first failure's reason is the one reported.
    if (!file.open(QIODevice::WriteOnly))
        reason = file.errorString();
    else if (reason = WriteDiagram(state, choice, file); !reason.isEmpty())
        file.cancelWriting();
    else if (!file.commit())
        reason = file.errorString();
    if (reason.isEmpty())
        return {};
    return Exporter::tr("The board could not be exported to \u201C%1\u201D: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

Exporter::Exporter(const app::BoardDocument& document, QMenu* fileMenu, QWidget* owner)
    : QObject(owner), m_document(document), m_owner(owner)
{
    // The last action with the quit role is the insertion point; with none, insertAction given
    // null appends at the end.
    QAction* before = nullptr;
    for (QAction* action : fileMenu->actions())
        if (action->menuRole() == QAction::QuitRole)
            before = action;

    m_export = new QAction(tr("&Export..."), fileMenu);
    m_export->setObjectName(QStringLiteral("fileExport"));
    m_export->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(m_export, &QAction::triggered, this, &Exporter::Export);
    m_print = new QAction(tr("&Print..."), fileMenu);
    m_print->setObjectName(QStringLiteral("filePrint"));
    m_print->setShortcut(QKeySequence::Print);
    connect(m_print, &QAction::triggered, this, &Exporter::Print);

    fileMenu->insertAction(before, m_export);
    fileMenu->insertAction(before, m_print);
    // The separator goes between Print and the quit item.
    fileMenu->insertSeparator(before);
}

void Exporter::Export()
{
    Settings& settings = Settings::Instance();
    const QStringList filters = Filters();
    // A stored format outside the list is clamped into it: 7 with five filters becomes 4.
    const int filter = std::clamp(settings.Get(settings::kExportFormat), 0, static_cast<int>(filters.size()) - 1);
    QString folder = settings.Get(settings::kExportFolder);
    // A missing or deleted folder falls back to the user's pictures folder.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);

    QFileDialog dialog(m_owner, tr("Export Board"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters[filter]);
    // The dialog adds the suffix itself, so that it also asks before replacing that file.
    dialog.setDefaultSuffix(SuffixOf(filter));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
        dialog.setDefaultSuffix(SuffixOf(static_cast<int>(filters.indexOf(chosen))));
    });
    dialog.selectFile(QStringLiteral("fretboard.") + SuffixOf(filter));
    // A cancelled dialog stores nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;

    const QString file = dialog.selectedFiles().constFirst();
    const int chosen = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    // Folder and format are remembered only after a file was accepted.
    settings.Set(settings::kExportFolder, QFileInfo(file).absolutePath());
    settings.Set(settings::kExportFormat, chosen);
    // The result is not needed here; a failure was already shown by Tell.
    ExportTo(file, chosen);
}

bool Exporter::ExportTo(const QString& fileName, int filter)
{
    const music::ExportChoice choice = music::ChooseExport(fileName.toStdString(), filter);
    const QString failure = ExportDiagram(m_document.State(), choice);
    if (failure.isEmpty())
        return true;
    Tell(tr("Export Failed"), failure);
    return false;
}

QDialog* Exporter::Print()
{
    QString why;
    const printing::Functions* printing = Printing(&why);
    if (!printing) {
        Tell(tr("Printing Unavailable"), tr("The board cannot be printed: %1.").arg(why));
        return nullptr;
    }
    // The preview is window-modal, so the board it shows stays the board the window shows.
    auto diagram = std::make_shared<Diagram>(m_document.State(), Ink::Paper);
    return printing->preview(m_owner, tr("Print Board"),
                             [diagram](QPainter& painter, const QRectF& page) { diagram->PaintOnPage(painter, page); });
}

// Window-modal and not waited for, so the program, and a test, go on while it is shown.
void Exporter::Tell(const QString& title, const QString& text)
{
    // At most one message is open: an older one is closed before a new one replaces it, and
    // WA_DeleteOnClose deletes each when closed.
    if (m_message)
        m_message->close();
    m_message = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, m_owner);
    m_message->setAttribute(Qt::WA_DeleteOnClose);
    m_message->open();
}

}  // namespace fretloom::gui
