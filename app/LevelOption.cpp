/*
 * Sorts the requested level into a layout to try or a catalogue name to start at, then hands
 * whichever was set to the session.
 */
#include "app/LevelOption.h"

#include "content/PlaySession.h"

bool LevelOption::Read(const std::string& level, std::string& error) {
    if (level.empty()) {
        return true;
    }
    // Looked up even for a catalogue name, so a failed lookup returns before any field changes.
    std::optional<LevelData> layout = PlaySession::FindLayout(level, error);
    if (!layout) {
        return false;
    }
    given = level;
    if (PlaySession::IsLayoutName(level)) {
        catalogueLevel = level;
    } else {
        tryLayout = std::move(layout);
    }
    return true;
}

void LevelOption::ApplyTo(PlaySession& session) const {
    if (tryLayout) {
        session.TryLayout(*tryLayout);
    }
    if (!catalogueLevel.empty()) {
        session.StartAtCatalogueLevel(catalogueLevel);
    }
}
