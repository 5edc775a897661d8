#pragma once

#include <filesystem>

// The folder of the shipped data (levels, bundled remote documents). An installed game keeps it in
// <prefix>/share/curbside/assets beside <prefix>/bin/curbside; a game run from its build tree uses the
// source tree's assets folder.
std::filesystem::path AssetsFolder();
