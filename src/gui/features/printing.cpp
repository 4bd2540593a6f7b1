/*
 * Loads the printing module on first request and caches its function table. SetPrintingModule
 * changes the path and drops the cache, so the next Printing call loads from the new place.
 */
#include "gui/features/printing.h"

#include <string>

#include <QObject>

#include "modules/loader.h"

namespace fretloom::gui {

namespace {

struct Loaded {
    QString path;  // empty: beside the program
    const printing::Functions* functions = nullptr;
};

Loaded& Module()
{
    static Loaded loaded;
    return loaded;
}

}  // namespace

void SetPrintingModule(const QString& path)
{
    Module() = {path, nullptr};
}

const printing::Functions* Printing(QString* why)
{
    Loaded& loaded = Module();
    if (loaded.functions)
        return loaded.functions;
    const std::string path = loaded.path.isEmpty() ? modules::ModulePath("fretloom_printing.so") : loaded.path.toStdString();
    std::string error;
    // A failed load caches nothing, so each later call tries again; why is filled only when it is
    // given.
    if (const auto get = modules::LoadFunction<printing::FunctionsFunction>(path, printing::kFunctionsSymbol, &error))
        loaded.functions = get();
    else if (why)
        *why = QObject::tr("the printing module could not be loaded (%1)").arg(QString::fromStdString(error));
    return loaded.functions;
}

}  // namespace fretloom::gui
