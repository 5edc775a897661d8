#pragma once

#include "content/Tuning.h"

namespace engine {
class Scene;
class Transform;
struct Prefab;
} // namespace engine
class QueueManager;

// The main queues: three lines of passengers under one parent that the queue manager moves beside the
// grid's last cell at every level. Their paths start at the head end, just above that cell, and wind
// along the top of the lot towards the bus station, room for 30 passengers each.
// Builds the parent with its three queues and the queue manager that owns them.
QueueManager& BuildQueues(engine::Scene& scene, const Tuning& tuning = GameTuning());

// The object of an additional queue, laid on its head tile: one queue whose head end stands just
// before the tile and whose line runs back along the direction the queue comes from.
const engine::Prefab& AdditionalQueuePrefab();
