// A firmware file's [Defines] section (EDK II .inf, .dec, .dsc, .fdf): lines KEY = VALUE, "#"
// starting a comment. A GUID key's value is named by its name key's, whichever line comes first:
// FILE_GUID by BASE_NAME, PACKAGE_GUID by PACKAGE_NAME, PLATFORM_GUID by PLATFORM_NAME.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "finder/guid_sink.h"
#include "finder/recogniser.h"
#include "finder/source_token.h"

namespace morvik {

// Started at the text's start; reads up to the first section header and, when it is [Defines],
// through that section.
class DefinesSection final : public Recogniser {
  private:
    static constexpr std::size_t kPairCount = 3;

    struct Pair {
        bool hasGuid = false;
        std::uint64_t guidOffset = 0;
        std::string name;
        bool named = false;
    };

    enum class Place : std::uint8_t {
        kLineStart,  // the next token is the first of its line
        kHeader,     // in "[...]"
        kKey,        // after a line's first identifier
        kValue,      // after "="
        kNameEnd,    // after a name key's value, which the line must end after
        kSkipLine,   // a comment, or a line read enough
    };

    void Begin(const RecogniserStart& start) override;
    bool Step(const Token& token, GuidSink& sink) override;
    bool OnLineStart(const Token& token);
    void OnValue(const Token& token, GuidSink& sink);
    void GiveIfComplete(std::size_t pair, GuidSink& sink);

    Place m_place = Place::kLineStart;
    bool m_inDefines = false;
    bool m_headerIsDefines = false;
    bool m_headerNamed = false;
    std::string m_key;
    std::string m_valueName;
    std::size_t m_namePair = 0;
    Pair m_pairs[kPairCount];
};

}  // namespace morvik
