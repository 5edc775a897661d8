/*
 * Collects subcommand setups in registration order.
 */
#include "app/CommandRegistry.h"

namespace {
std::vector<CommandSetup>& Commands() {
    // Built on the first call, so static initialisers in other source files can register in any
    // order.
    static std::vector<CommandSetup> commands;
    return commands;
}
} // namespace

bool RegisterCommand(CommandSetup setup) {
    Commands().push_back(std::move(setup));
    return true;
}

const std::vector<CommandSetup>& RegisteredCommands() {
    return Commands();
}
