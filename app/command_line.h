// The snoot command line: every command and option, read by CLI11 into Options, and the command run.
#pragma once

namespace App {

// Reads argv and runs what it names. Help and --version print to stdout and give 0; a bad command line is
// "snoot: …" on stderr and 2.
int RunCommandLine(int argc, char** argv);

}  // namespace App
