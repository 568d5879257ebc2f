// The XML files that bind a GUID to a name by their elements: a project file's
// <ProjectGuid>{GUID}</ProjectGuid> (named by that file), a .slnx's <Project Path="..." Id="...">
// (named by the file at Path), a WiX element's Guid attribute (named by its Id, within its file).
// The attributes stand in any order, so a start tag is read whole before anything is named.
#pragma once

#include <cstdint>
#include <string>

#include "finder/guid_sink.h"
#include "finder/recogniser.h"
#include "finder/source_token.h"

namespace morvik {

// Started at the text's start, it reads the whole text, one start tag at a time: it holds back
// nothing before the tag it reads, and each tag has the row's budget.
class XmlElements final : public Recogniser {
  private:
    enum class Place : std::uint8_t {
        kOutside,        // between tags, or in one not read (an end tag, a comment, <?...?>)
        kTagName,        // after "<"
        kAttributes,     // after the element's name or an attribute's value
        kQualifiedName,  // after a ":" in a name: the part after it is the name
        kAttributeEquals,
        kAttributeValue,
        kElementText,  // after the ">" of an element whose text may be the GUID
    };

    void Begin(const RecogniserStart& start) override;
    bool Step(const Token& token, GuidSink& sink) override;
    void StartTag(std::uint64_t offset);
    void TakeValue(const Token& token);
    void EndStartTag(GuidSink& sink);

    NamingKind m_naming = NamingKind::kElementId;
    int m_tagBudget = 0;
    Place m_place = Place::kOutside;
    std::string m_element;
    std::string m_attribute;
    std::string m_id;
    std::string m_path;
    bool m_hasGuid = false;  // a Guid attribute's value is one GUID
    std::uint64_t m_guidOffset = 0;
    bool m_idIsGuid = false;  // the Id attribute's value is one GUID
    std::uint64_t m_idOffset = 0;
};

}  // namespace morvik
