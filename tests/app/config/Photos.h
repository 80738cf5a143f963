/*
 * Makes raw photographs for the tests to read: the given XMP properties are wrapped in a complete
 * packet, and a DNG that carries it is written to the given path.
 */
#pragma once

#include "support/DngMaker.h"

#include <QString>

inline std::string xmpPacket(const std::string& properties)
{
    // A prefix that is not declared here must be declared by the properties themselves.
    return R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
        <rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/"
            xmlns:xmp="http://ns.adobe.com/xap/1.0/" xmlns:xmpMM="http://ns.adobe.com/xap/1.0/mm/"
            xmlns:xmpRights="http://ns.adobe.com/xap/1.0/rights/" xmlns:photoshop="http://ns.adobe.com/photoshop/1.0/"
            xmlns:crs="http://ns.adobe.com/camera-raw-settings/1.0/"
            xmlns:Iptc4xmpCore="http://iptc.org/std/Iptc4xmpCore/1.0/xmlns/">)"
           + properties + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

/// Writes a raw photograph with these XMP properties and returns its path.
inline QString makePhoto(const QString& path, const std::string& properties = {}, TestSupport::DngSpec spec = {})
{
    // Replaces any packet the caller put in the spec.
    spec.xmp = xmpPacket(properties);
    TestSupport::makeDng(path.toStdString(), spec);
    return path;
}
