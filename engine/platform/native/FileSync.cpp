/*
 * Makes AfterCommit do nothing, as only a browser needs the IndexedDB copy.
 */
#include "engine/platform/FileSync.h"

namespace engine {

void FileSync::AfterCommit() {}

} // namespace engine
