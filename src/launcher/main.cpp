#include <cstdio>
#include <string>

#include "cli/commandline.h"
#include "launcher/window.h"
#include "modules/loader.h"

int main(int argc, char* argv[])
{
    // Commands answer in the terminal and end here, having loaded the core toolkit only.
    const fretloom::cli::Launch launch = fretloom::cli::Dispatch(argc, argv);
    if (launch.exitStatus)
        return *launch.exitStatus;

    std::string why;
    const auto entry = fretloom::modules::LoadFunction<fretloom::launcher::WindowMain>(
        fretloom::modules::ModulePath(fretloom::launcher::kWindowModule), fretloom::launcher::kWindowEntry, &why);
    if (!entry) {
        std::fprintf(stderr, "fretloom: the window cannot start: %s.\n", why.c_str());
        return 1;
    }
    return entry(argc, argv, launch.file);
}
