// A file read as a filter reads it: before waiting for more input, what is written so far goes
// out, so that each line's result shows as soon as the line is read (`tail -f log | ...`).
#pragma once

#include <cstddef>

#include "output/text_output.h"
#include "system/input_file.h"

namespace morvik::cli {

class FlushingInput {
  public:
    FlushingInput(InputFile& input, TextOutput& output) : m_input(input), m_output(output) {}
    std::size_t Read(char* out, std::size_t size) {
        m_output.Flush();
        return m_input.Read(out, size);
    }

  private:
    InputFile& m_input;
    TextOutput& m_output;
};

}  // namespace morvik::cli
