// The exit statuses of morvik-cli, as grep's: 1 is an answer ("nothing found"), 2 is trouble.
#pragma once

namespace morvik::cli {

constexpr int kExitSuccess = 0;
constexpr int kExitNotFound = 1;  // a text without a GUID; for find, none found or a clash
constexpr int kExitTrouble = 2;   // a file that cannot be read, a write that failed
constexpr int kExitUsage = 2;     // a wrong command line

}  // namespace morvik::cli
