#pragma once

#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <vector>

// A subcommand adds itself to the command line from its own source file:
//   static const bool registered = RegisterCommand([](CLI::App& app, const AppOptions& options) { ... });
// The function creates the subcommand and sets its callback; the callback sets the exit code.
using CommandSetup = std::function<void(CLI::App& app, const AppOptions& options, int& exitCode)>;

bool RegisterCommand(CommandSetup setup);
const std::vector<CommandSetup>& RegisteredCommands();
