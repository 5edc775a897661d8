#include "engine/platform/LoadedLibraries.h"

#ifdef CURBSIDE_LEAK_CHECK
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace engine {

void KeepLoadedLibrariesUnderLeakCheck() {
#ifdef CURBSIDE_LEAK_CHECK
    // names first: opening a library while the loader lists them could wait on its own lock
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &names);
    for (const std::string& name : names) {
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE); // never closed: loaded for good
    }
#endif
}

} // namespace engine
