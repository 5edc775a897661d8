/*
 * Hands out one shared, read-only Tuning with the header's default values.
 */
#include "content/Tuning.h"

const Tuning& GameTuning() {
    static const Tuning tuning;
    return tuning;
}
