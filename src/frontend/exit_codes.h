// Exit statuses of the command lines, the same for relan-cli and relan --report:
// one status per condition.
#pragma once

namespace relcli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;          // a bad option or option value
inline constexpr int kExitInput = 2;          // an input file could not be loaded
inline constexpr int kExitRun = 3;            // the analysis stopped: the data give nothing to fit
inline constexpr int kExitWrite = 4;          // an output file could not be written
inline constexpr int kExitInternal = 5;       // an internal error (a reversed Weibull interval) stopped the run
inline constexpr int kExitFleetsFailed = 6;   // relan-cli batch: a fleet could not be read or fitted
inline constexpr int kExitInterrupted = 130;  // relan-cli batch: ended by SIGINT or SIGTERM, the rows done written

}  // namespace relcli
