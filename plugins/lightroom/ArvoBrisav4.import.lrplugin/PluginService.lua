-- Reads the program's list of results and brings them into the catalogue.

local LrApplication = import "LrApplication"
local LrFileUtils = import "LrFileUtils"
local LrLogger = import "LrLogger"
local LrTasks = import "LrTasks"

require "PluginData"

local log = LrLogger(PluginData.logName)
log:enable("logfile")

local function trim(text)
    return text:match("^%s*(.-)%s*$")
end

local function lines(text)
    return text:gmatch("[^\n]+")
end

local function parseList(text)
    local sets, name, body =
        ("\n" .. text):match("^(.-)\n" .. PluginData.endOfSets .. "\n(.-)" .. PluginData.endOfName .. "(.*)$")
    local list = { setPath = {}, collectionName = name or "", files = {} }
    for set in lines(sets or "") do
        table.insert(list.setPath, set)
    end

    local sources = {}
    for line in lines(body or text) do
        local sign, rest = line:sub(1, 1), trim(line:match(" (.*)") or "")
        if sign == PluginData.doNotImportSign then
            table.insert(sources, rest)
        elseif sign == PluginData.parameterSign then
            if rest == PluginData.selectCollection then
                list.selectCollection = true
                -- This line opens the block of each batch, and each numbers its sources from 0.
                sources = {}
            end
        elseif sign:find("%d") then
            table.insert(list.files, { path = rest, source = sources[tonumber(line:match("%d+")) + 1] })
        else
            table.insert(list.files, { path = trim(line) })
        end
    end
    return list
end

--- What the action returns; nil when it fails or the catalogue stays busy.
local function write(catalog, title, action)
    local result
    local succeeded, problem = LrTasks.pcall(function()
        catalog:withWriteAccessDo(title, function()
            result = action()
        end, { timeout = 10 })
    end)
    if not succeeded then
        log:error(title .. " failed: " .. tostring(problem))
        return nil
    end
    return result
end

local function importFile(catalog, file)
    if not LrFileUtils.exists(file.path) then
        log:warn("Skipping a missing file: " .. file.path)
        return nil
    end
    local original = file.source and catalog:findPhotoByPath(file.source)
    return catalog:findPhotoByPath(file.path) or write(catalog, "Import from Application", function()
        return catalog:addPhoto(file.path, original, original and "above")
    end)
end

--- The program was shown each name with its line breaks as blanks, and names it so; a name of its own comes first.
local function findByName(candidates, name)
    local shown
    for _, candidate in ipairs(candidates) do
        if candidate:getName() == name then
            return candidate
        end
        shown = shown or (candidate:getName():gsub("[\r\n]", " ") == name and candidate)
    end
    return shown or nil
end

--- Nil stands for the top level of the catalogue.
local function findOrCreateSet(catalog, path)
    local set
    for _, name in ipairs(path) do
        local parent = set or catalog
        local child = findByName(parent:getChildCollectionSets(), name)
        if not child and findByName(parent:getChildCollections(), name) then
            log:info(name .. " is a collection, not a collection set")
            break
        end
        set = child or write(catalog, "Create Collection Set", function()
            return catalog:createCollectionSet(name, set, true)
        end) or set
    end
    return set
end

local function findOrCreateCollection(catalog, list)
    local name = list.collectionName
    if name == PluginData.currentCollection then
        local source = catalog:getActiveSources()[1]
        if type(source) == "table" and source.addPhotos then
            return source
        end
        log:warn("The active source is no collection")
        name = ""
    end

    local set = findOrCreateSet(catalog, list.setPath)
    local existing = findByName((set or catalog):getChildCollections(), name)
    if existing and not existing:isSmartCollection() then
        return existing
    end
    return write(catalog, "Create Collection", function()
        return catalog:createCollection(name ~= "" and name or os.date("%Y-%m-%d %H:%M"), set, true)
    end)
end

local function importList(text)
    if PluginData.logListText then
        log:info(text)
    end
    local catalog, list, photos = LrApplication.activeCatalog(), parseList(text), {}
    for _, file in ipairs(list.files) do
        photos[#photos + 1] = importFile(catalog, file)
    end
    log:info(("Imported %d of %d files"):format(#photos, #list.files))

    local collection = (#photos > 0 or list.selectCollection) and findOrCreateCollection(catalog, list)
    if not collection then
        return
    end
    write(catalog, "Add Photo to created Collection", function()
        collection:addPhotos(photos)
    end)
    if list.selectCollection then
        catalog:setActiveSources({ collection })
        if #photos > 0 then
            catalog:setSelectedPhotos(photos[1], photos)
        end
    end
end

return { showSections = {}, importList = importList, log = log }
