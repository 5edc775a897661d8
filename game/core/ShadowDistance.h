#pragma once

#include "engine/scene/Component.h"

// Marks the object whose shadows the scene content tunes by distance; it has no behaviour of its own.
class ShadowDistance : public engine::Component {};
