/*
 * Builds the path of a module file from the running program's folder, trying the module folder
 * beside the program and then the one a level above it.
 */
#include "gui/modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace fretloom::gui {

QString ModuleBesideProgram(const QString& fileName)
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& dir : {QStringLiteral(FRETLOOM_MODULE_DIR), QStringLiteral("../" FRETLOOM_MODULE_DIR)})
        if (QFile::exists(here.filePath(dir + QLatin1Char('/') + fileName)))
            return here.filePath(dir + QLatin1Char('/') + fileName);
    // When neither candidate exists, the path one level up is returned anyway, so callers always
    // get a path and must check that it exists.
    return here.filePath(QStringLiteral("../" FRETLOOM_MODULE_DIR "/") + fileName);
}

}  // namespace fretloom::gui
