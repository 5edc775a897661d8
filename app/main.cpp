#include "engine/platform/Log.h"
int main() { engine::Log::Info("Curbside"); }
