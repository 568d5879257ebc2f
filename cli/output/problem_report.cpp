#include "output/problem_report.h"

#include <string>

#include "system/system.h"

namespace morvik::cli {

void ReportProblem(TextOutput& output, const std::string& message) {
    // What was written before the problem goes out before its message.
    output.Flush();
    const std::string line = "morvik-cli: " + message + "\n";
    WriteStandardStream(stderr, line.data(), line.size());
}

}  // namespace morvik::cli
