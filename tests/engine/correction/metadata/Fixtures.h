/*
 * Builds the photos and XMP that the metadata tests read, and checks what the engine makes of
 * them. A test wraps properties in a packet, puts it into a new DNG or beside it as a sidecar,
 * loads the photo and compares its items. The sample properties and the items expected of them are
 * two halves of one fixture, so a change to one needs the same change in the other.
 */
#pragma once

#include "support/DngMaker.h"
#include "support/Sandbox.h"

#include <arvo/Metadata.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Arvo::Metadata {

inline std::filesystem::path newDng(const TestSupport::DngSpec& spec = {})
{
    // The space and the accents in the name put every load of such a file through a path that is
    // not plain ASCII.
    return TestSupport::makeDng(TestSupport::newScratchFolder() / "été 01.dng", spec);
}

/// Throws when the file has no metadata.
inline MetadataPtr load(const std::filesystem::path& path, Sidecar sidecar = Sidecar::Read)
{
    ExifStatus status;
    MetadataPtr metadata = Metadata::LoadMetadata(path, status, sidecar);
    if (!metadata)
        throw std::runtime_error(status.message);
    return metadata;
}

inline void expectItems(const Metadata& metadata, const TagItems& expected)
{
    for (const auto& [id, item] : expected)
        EXPECT_EQ(metadata.GetTagItem(id), item) << "item " << static_cast<int>(id);
}

// The properties go in as they are, so they must be well-formed XML and use the prefixes bound
// here or bind their own.
inline std::string xmpPacket(const std::string& properties)
{
    return R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
        <rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/"
            xmlns:xmp="http://ns.adobe.com/xap/1.0/" xmlns:xmpMM="http://ns.adobe.com/xap/1.0/mm/"
            xmlns:photoshop="http://ns.adobe.com/photoshop/1.0/" xmlns:tiff="http://ns.adobe.com/tiff/1.0/"
            xmlns:crs="http://ns.adobe.com/camera-raw-settings/1.0/" xmlns:agency="urn:test:agency/"
            xmlns:Iptc4xmpCore="http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/">)"
           + properties + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

inline const std::string kDescriptions = R"(
    <xmp:Rating>3</xmp:Rating>
    <photoshop:Headline>Harbour</photoshop:Headline>
    <dc:subject><rdf:Bag><rdf:li>sea</rdf:li><rdf:li>boat</rdf:li></rdf:Bag></dc:subject>
    <dc:title><rdf:Alt>
        <rdf:li xml:lang="de">Morgen</rdf:li><rdf:li xml:lang="x-default">Matinée</rdf:li>
    </rdf:Alt></dc:title>
    <Iptc4xmpCore:CreatorContactInfo rdf:parseType="Resource">
        <Iptc4xmpCore:CiAdrCity>Brest</Iptc4xmpCore:CiAdrCity>
    </Iptc4xmpCore:CreatorContactInfo>)";

// The x-default title is expected although the German one stands before it, and the city nested in
// the contact details comes out as an item of its own.
inline const TagItems kDescribedItems{{TagId::Rating, 3},
                                      {TagId::Headline, "Harbour"},
                                      {TagId::Subject, StringList{"sea", "boat"}},
                                      {TagId::Title, "Matinée"},
                                      {TagId::CreatorCity, "Brest"}};

} // namespace Arvo::Metadata
