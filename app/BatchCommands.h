#pragma once

struct CommandLine;

// The command-line forms that run without a window: export and print.
// Messages go to standard error; returns the exit status (0 on success).
int RunBatch(const CommandLine& command);
