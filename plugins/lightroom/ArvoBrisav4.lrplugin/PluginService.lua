-- The export service: hands the photos of an export to the program.

local LrApplication = import "LrApplication"
local LrDialogs = import "LrDialogs"
local LrFileUtils = import "LrFileUtils"
local LrTasks = import "LrTasks"

require "PluginData"
local PluginUtils = require "PluginUtils"
local showAbsentDialog = require "AbsentBRDialog"

local log, quote = PluginUtils.log, PluginUtils.quote

local collectionTypes = {
    LrCollection = true,
    LrCollectionSet = true,
    LrPublishedCollection = true,
    LrPublishedCollectionSet = true,
}

local function ordinaryCollections(parent)
    local collections = {}
    for _, collection in ipairs(parent:getChildCollections()) do
        if not collection:isSmartCollection() then
            table.insert(collections, collection)
        end
    end
    return collections
end

local function describeChildren(parent, depth, lines)
    local function describe(kind, child)
        table.insert(lines, depth .. kind .. " " .. child:getName():gsub("[\r\n]", " "))
    end
    for _, set in ipairs(parent:getChildCollectionSets()) do
        describe("S", set)
        if #ordinaryCollections(set) > 0 then
            describeChildren(set, depth + 1, lines)
        end
    end
    for _, collection in ipairs(ordinaryCollections(parent)) do
        describe("C", collection)
    end
    return lines
end

local function describeCollections(catalog)
    -- The built-in sources, such as "All Photographs", are plain strings.
    local source = catalog:getActiveSources()[1]
    local inCollection = type(source) == "table" and collectionTypes[source:type()]
    return describeChildren(catalog, 0, inCollection and {} or { PluginData.notInCollectionMarker })
end

--- The paths of the originals, which the results are stacked with; how many photos could not be found, and how many
-- are there but cannot go on the list.
local function collectOriginals(session)
    local paths, listed, missing, unlisted = {}, {}, 0, 0
    for _, rendition in session:renditions() do
        rendition:skipRender()
        local path = rendition.photo:getRawMetadata("path")
        log:info("Photo: " .. path)
        if not rendition.photo:checkPhotoAvailability() then
            missing = missing + 1
        elseif path:find("[\r\n]") then
            -- The list holds one path a line: this name would put paths on it that were never selected.
            unlisted = unlisted + 1
        elseif not listed[path] then
            listed[path] = true
            table.insert(paths, path)
        end
    end
    return paths, missing, unlisted
end

local function startProgram(paths, withPreview)
    local batchFile = PluginUtils.writeTemporaryFile(PluginUtils.newUuid(), paths)
    if not batchFile then
        LrDialogs.message(PluginData.name, LOC "$$$/Brisa/NoList=The list of photos could not be written.", "critical")
        return
    end
    PluginUtils.writeTemporaryFile(PluginData.collectionFile, describeCollections(LrApplication.activeCatalog()))

    local command = ("%s  %s %s=%s %s=%s"):format(
        quote(PluginData.executable),
        withPreview and PluginData.previewOption or PluginData.instantOption,
        PluginData.versionOption, quote(LrApplication.versionString()),
        PluginData.batchFileOption, quote(batchFile))
    log:info("Starting " .. command)
    log:info("The program ended with status " .. LrTasks.execute(command))
end

local function processRenderedPhotos(_, exportContext)
    if not LrFileUtils.exists(PluginData.executable) then
        log:error("Brisa is absent at " .. PluginData.executable)
        showAbsentDialog()
        return
    end

    local paths, missing, unlisted = collectOriginals(exportContext.exportSession)
    if missing > 0 then
        LrDialogs.message(PluginData.name, LOC("$$$/Brisa/Missing=^1 file(s) cannot be found", missing), "warning")
    end
    if unlisted > 0 then
        LrDialogs.message(PluginData.name,
            LOC("$$$/Brisa/LineBreak=^1 file(s) cannot be processed: their names contain a line break", unlisted),
            "warning")
    end
    if #paths > 0 then
        startProgram(paths, exportContext.propertyTable.exportWithPreview)
    end
end

return {
    showSections = {},
    allowFileFormats = { "ORIGINAL" },
    canExportVideo = false,
    exportPresetFields = { { key = "exportWithPreview", default = false } },
    processRenderedPhotos = processRenderedPhotos,
}
