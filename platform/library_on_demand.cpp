#include "platform/library_on_demand.h"

#include <dlfcn.h>

namespace platform {

void* LibraryOnDemand::symbol(const char* name)
{
    // Opened into a scope of its own (RTLD_LOCAL): the program's definitions
    // of the same names stay the ones that the program's calls reach.
    std::call_once(opened_, [this] { handle_ = ::dlopen(file_, RTLD_NOW | RTLD_LOCAL); });
    return handle_ ? ::dlsym(handle_, name) : nullptr;
}

} // namespace platform
