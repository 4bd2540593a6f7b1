#include "modules/loader.h"

#include <dlfcn.h>
#include <unistd.h>

namespace fretloom::modules {

// The standard's file system library would cost the window's start-up pages of its own.
std::string ModulePath(std::string_view fileName)
{
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string here = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
    here.erase(here.find_last_of('/') + 1);
    std::string below = here + FRETLOOM_MODULE_DIR "/";
    below.append(fileName);
    if (access(below.c_str(), F_OK) == 0)
        return below;
    std::string installed = here + "../" FRETLOOM_MODULE_DIR "/";
    installed.append(fileName);
    return installed;
}

Entry LoadEntry(const std::string& path, const char* symbol)
{
    // Never unloaded: the module's code runs until the process ends.
    void* module = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        return {nullptr, why ? why : "cannot open " + path};
    }
    dlerror();
    void* address = dlsym(module, symbol);
    if (!address) {
        const char* why = dlerror();
        return {nullptr, why ? why : path + ": no symbol " + symbol};
    }
    return {address, {}};
}

}  // namespace fretloom::modules
