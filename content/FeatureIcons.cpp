/*
 * Holds one fixed table, made on the first call and shared by later ones, in which each row ties a
 * feature's name to its popup text and its sprite.
 */
#include "content/FeatureIcons.h"

#include "content/UiSprites.h"
#include "game/services/FeatureIconDB.h"

const FeatureIconDB& GameFeatureIcons() {
    static const FeatureIconDB icons({
        {"StaticBus", "Grey buses stay where they are. Plan your moves around them!",
         UiSprite("icon_short_bus")},
        {"LongBus", "Long buses take more passengers and need more room to park.", UiSprite("icon_long_bus")},
        {"AdditionalQueue", "A second queue joins the lot. Keep both lines moving!", UiSprite("icon_queue")},
        {"TunnelSpawner", "Tunnels send out a new bus each time the way is clear.", UiSprite("icon_tunnel")},
        {"VeryLongBus", "The longest bus of all: three cells from bumper to bumper.",
         UiSprite("icon_very_long_bus")},
    });
    return icons;
}
