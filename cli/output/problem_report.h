// A problem said on standard error, in its place among what standard output shows.
#pragma once

#include <string>

#include "output/text_output.h"

namespace morvik::cli {

// Writes "morvik-cli: " and the message on standard error, after what `output` holds so far.
void ReportProblem(TextOutput& output, const std::string& message);

}  // namespace morvik::cli
