#pragma once

#include <functional>

#include <QRectF>
#include <QSize>
#include <QString>

class QDialog;
class QIODevice;
class QPainter;
class QPrinter;
class QWidget;

// SVG drawings and printing. Qt's SVG and Print Support libraries live in a module that the program
// loads the first time either is wanted (kFunctionsSymbol), so that they cost the start-up
// nothing. The module only supplies paint devices: what goes on them is painted by the program,
// through the callbacks, with the same code as the screen.
namespace fretloom::printing {

// Paints one picture with its top-left corner at the painter's origin, in logical pixels.
using PictureFunction = std::function<void(QPainter& painter)>;
// Paints one page inside `page`, in the painter's device pixels.
using PageFunction = std::function<void(QPainter& painter, const QRectF& page)>;

struct Functions {
    // Writes an SVG drawing of `size` logical pixels to `out`, open for writing; text stays text.
    // Returns why it could not, or an empty string.
    QString (*writeSvg)(QIODevice* out, QSize size, const QString& title, const QString& description,
                        const PictureFunction& paint);
    // Prints one page on printer. Returns why it could not, or an empty string.
    QString (*printPage)(QPrinter* printer, const PageFunction& paint);
    // Opens a print preview over parent, window-modal, that prints what it shows when asked and
    // deletes itself when closed. Returns it, already painting its page.
    QDialog* (*preview)(QWidget* parent, const QString& title, const PageFunction& paint);
};

// const Functions* fretloom_printing_functions(): the module's one entry point.
using FunctionsFunction = const Functions* (*)();
inline constexpr const char* kFunctionsSymbol = "fretloom_printing_functions";

// The functions themselves, for what links the engine directly (the tests).
const Functions& LinkedFunctions();

}  // namespace fretloom::printing
