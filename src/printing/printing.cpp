#include "printing/printing.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSvgGenerator>

namespace fretloom::printing {

namespace {

QString WriteSvg(QIODevice* out, QSize size, const QString& title, const QString& description,
                 const PictureFunction& paint)
{
    QSvgGenerator svg;
    svg.setOutputDevice(out);
    // The program's pixels at the desktop's 96 to the inch, so the drawing's size reads as the screen's.
    svg.setResolution(96);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    svg.setDescription(description);
    QPainter painter;
    if (!painter.begin(&svg))
        return QStringLiteral("the drawing could not be started");
    paint(painter);
    painter.end();
    return {};
}

QString PrintPage(QPrinter* printer, const PageFunction& paint)
{
    QPainter painter;
    if (!painter.begin(printer))
        return QStringLiteral("the printer could not be opened");
    // The painter's origin is the printable area's corner.
    const QRect area = printer->pageLayout().paintRectPixels(printer->resolution());
    paint(painter, QRectF(QPointF(0, 0), QSizeF(area.size())));
    painter.end();
    return {};
}

QDialog* Preview(QWidget* parent, const QString& title, const PageFunction& paint)
{
    auto* dialog = new QPrintPreviewDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    dialog->printer()->setDocName(title);
    // The same function paints the preview's pages and, when the user prints, the printer's.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [paint](QPrinter* printer) { PrintPage(printer, paint); });
    dialog->open();
    return dialog;
}

constexpr Functions kFunctions{WriteSvg, PrintPage, Preview};

}  // namespace

const Functions& LinkedFunctions() { return kFunctions; }

}  // namespace fretloom::printing
