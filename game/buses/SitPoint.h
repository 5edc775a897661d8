#pragma once

#include "engine/scene/Component.h"

// Marks a seat point of a seat line; no behaviour.
class SitPoint : public engine::Component {};
