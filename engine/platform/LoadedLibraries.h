#pragma once

namespace engine {

// In a build under the leak checker, keeps every shared library now loaded in memory until the process
// ends. The GL and audio drivers load libraries of their own and unload them when closed: what such a
// library never freed would then be reported as a leak at exit, with no library name to tell it from
// ours. Kept loaded, its allocations stay reachable from its globals, or are named by their library in
// tests/lsan-suppressions.txt. In other builds this does nothing.
void KeepLoadedLibrariesUnderLeakCheck();

} // namespace engine
