#pragma once
// A shared library that the program opens when it first calls into it, not
// when it starts: the database engine and the JPEG decoder are first needed by
// the reading done while the splash page shows, and loading them at exec would
// put their loading on the path to the first window.
//
// The library's functions that the program calls are defined under their own
// names by ON_DEMAND_FUNCTION, in a file of their own next to the code that
// uses them (sqlite_on_demand.cpp and so on); the callers include the
// library's header and call as usual. The first call of each function opens
// the library (once, for the life of the program) and looks the function up;
// without the library, or without the function in it, the call returns the
// fallback given, which is what the function returns when it fails.
#include <mutex>

namespace platform {

class LibraryOnDemand {
public:
    // file: the library's name as the dynamic loader looks it up (its soname).
    constexpr explicit LibraryOnDemand(const char* file) : file_(file) {}
    LibraryOnDemand(const LibraryOnDemand&) = delete;
    LibraryOnDemand& operator=(const LibraryOnDemand&) = delete;

    // The address of the library's function of that name; null when the
    // library cannot be opened or has no such function. Safe from any thread.
    void* symbol(const char* name);

private:
    const char* file_;
    std::once_flag opened_;
    void* handle_ = nullptr;
};

} // namespace platform

// Defines the C function `name` (declared by the library's header) as a call
// of the library's own: `parameters` as in the header, with names, and
// `arguments` those names, both in parentheses. `fallback` is returned when
// the function cannot be found; it is left empty for a function returning void.
#define ON_DEMAND_FUNCTION(library, fallback, result, name, parameters, arguments)              \
    extern "C" result name parameters                                                           \
    {                                                                                           \
        static const auto real = reinterpret_cast<decltype(&name)>((library).symbol(#name));    \
        if (!real)                                                                              \
            return fallback;                                                                    \
        return real arguments;                                                                  \
    }
