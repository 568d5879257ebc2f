/*
 * Walks the tokens of an XML text as a small state machine and hands the sink a GUID's offset with
 * the name its markup gives it. Step moves m_place from token to token while it gathers one start
 * tag's element name and its Id, Path and Guid values; at the tag's ">" EndStartTag decides, by
 * the naming kind given to Begin, whether they bind a name. A token that does not fit drops the
 * tag and returns to kOutside, where the next "<" starts afresh.
 */
#include "finder/xml_elements.h"

#include <memory>
#include <string_view>

#include "finder/convention_table.h"

namespace morvik {

namespace {

bool IsName(const Token& token) {
    return token.kind == TokenKind::kIdentifier && !token.cut;
}

}  // namespace

// The tag's own fields need no reset here, as StartTag clears them before they are used.
void XmlElements::Begin(const RecogniserStart& start) {
    m_naming = start.naming;
    m_tagBudget = start.budget;
    m_place = Place::kOutside;
}

void XmlElements::StartTag(std::uint64_t offset) {
    HoldFrom(offset, m_tagBudget);
    m_place = Place::kTagName;
    m_element.clear();
    m_attribute.clear();
    m_id.clear();
    m_path.clear();
    // The two offsets keep their old values, which is harmless: each is read only when its flag
    // here has been set again.
    m_hasGuid = false;
    m_idIsGuid = false;
}

bool XmlElements::Step(const Token& token, GuidSink& sink) {
    if (token.kind == TokenKind::kEndOfText) return false;
    // Skipped in every place, so a tag may run over several lines.
    if (token.kind == TokenKind::kLineEnd) return true;
    switch (m_place) {
        case Place::kOutside:
            // Nothing is pending between tags.
            HoldFrom(token.offset, m_tagBudget);
            if (token.Is('<')) StartTag(token.offset);
            return true;
        case Place::kTagName:
            if (IsName(token)) {
                m_element.assign(token.text.data(), token.text.size());
                m_place = Place::kAttributes;
            } else {
                // The "/" of an end tag lands here, so its name is never taken for an element.
                m_place = Place::kOutside;
            }
            return true;
        case Place::kAttributes:
            if (IsName(token)) {
                m_attribute.assign(token.text.data(), token.text.size());
                m_place = Place::kAttributeEquals;
            } else if (token.Is(':')) {
                m_place = Place::kQualifiedName;
            } else if (token.Is('>')) {
                EndStartTag(sink);
            } else if (!token.Is('/')) {
                // A "/" is passed over, so the ">" of <Project ... /> ends its tag like any other.
                m_place = Place::kOutside;
            }
            return true;
        case Place::kQualifiedName:
            // wix:Component, xmlns:wix: the last part names the element or the attribute.
            if (!IsName(token)) {
                m_place = Place::kOutside;
            } else if (m_attribute.empty()) {
                // With no attribute name pending, the ":" came after the element's name: for
                // wix:Component, "wix" is replaced by "Component".
                m_element.assign(token.text.data(), token.text.size());
                m_place = Place::kAttributes;
            } else {
                m_attribute.assign(token.text.data(), token.text.size());
                m_place = Place::kAttributeEquals;
            }
            return true;
        case Place::kAttributeEquals:
            if (token.Is('=')) {
                m_place = Place::kAttributeValue;
            } else {
                m_place = token.Is(':') ? Place::kQualifiedName : Place::kOutside;
            }
            return true;
        case Place::kAttributeValue:
            if (token.kind == TokenKind::kString) {
                TakeValue(token);
                m_attribute.clear();
                m_place = Place::kAttributes;
            } else {
                m_place = Place::kOutside;
            }
            return true;
        case Place::kElementText:
            // The text gets one token: unless that is the GUID, the element names nothing.
            m_place = Place::kOutside;
            if (token.kind == TokenKind::kGuidText) {
                DeclaredName given;
                given.source = NameSource::kThisFile;
                sink.NameText(token.guidOffset, given);
            }
            return true;
    }
    return false;
}

void XmlElements::TakeValue(const Token& token) {
    if (m_attribute == "Guid" && token.isGuid) {
        m_hasGuid = true;
        m_guidOffset = token.guidOffset;
    } else if (m_attribute == "Id") {
        // Set for any Id, GUID or not, because the Id is the GUID in a .slnx but the name in a WiX
        // file.
        m_idIsGuid = token.isGuid;
        m_idOffset = token.guidOffset;
        // A cut value would be a wrong name, so m_id is left as it was; if empty, it names
        // nothing.
        if (!token.cut) m_id.assign(token.text.data(), token.text.size());
    } else if (m_attribute == "Path" && !token.cut) {
        m_path.assign(token.text.data(), token.text.size());
    }
}

void XmlElements::EndStartTag(GuidSink& sink) {
    // Set before the switch, so that each early return leaves the reader between tags.
    m_place = Place::kOutside;
    DeclaredName given;
    switch (m_naming) {
        case NamingKind::kProjectGuidElement:
            if (m_element == "ProjectGuid") m_place = Place::kElementText;
            return;
        case NamingKind::kSolutionXmlProject:
            if (m_element != "Project" || !m_idIsGuid || m_path.empty()) return;
            given.name = m_path;
            given.source = NameSource::kPathInText;
            sink.NameText(m_idOffset, given);
            return;
        case NamingKind::kElementId:
            if (!m_hasGuid || m_id.empty()) return;
            given.name = m_id;
            given.scope.fileLocal = true;
            sink.NameText(m_guidOffset, given);
            return;
        default:
            return;
    }
}

std::unique_ptr<Recogniser> MakeXmlElements() {
    return std::make_unique<XmlElements>();
}

}  // namespace morvik
