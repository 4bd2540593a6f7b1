#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cli/commandline.h"
#include "launcher/window.h"

namespace {

// The module's folder relative to the program: the same in the build tree, and one level up under
// the install prefix (bin/ beside lib/<architecture>/fretloom/). Plain system calls: the file
// system library of the standard would cost the window's start-up pages of its own.
std::string WindowModulePath()
{
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string here = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
    here.erase(here.find_last_of('/') + 1);
    const std::string below = here + FRETLOOM_MODULE_DIR "/" + fretloom::launcher::kWindowModule;
    if (access(below.c_str(), F_OK) == 0)
        return below;
    return here + "../" FRETLOOM_MODULE_DIR "/" + fretloom::launcher::kWindowModule;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Commands answer in the terminal and end here, having loaded the core toolkit only.
    const fretloom::cli::Launch launch = fretloom::cli::Dispatch(argc, argv);
    if (launch.exitStatus)
        return *launch.exitStatus;

    const std::string path = WindowModulePath();
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    const auto entry = module ? reinterpret_cast<fretloom::launcher::WindowMain>(
                                    dlsym(module, fretloom::launcher::kWindowEntry))
                              : nullptr;
    if (!entry) {
        std::fprintf(stderr, "fretloom: the window cannot start: %s.\n", dlerror());
        return 1;
    }
    // Never unloaded: the toolkit's objects live until the process ends.
    return entry(argc, argv, launch.file);
}
