-- A stand-in for the application that hosts the plug-ins, with as much of its interface as they use.
--
--     lua5.1 LightroomHost.lua MODULES_FOLDER SCENARIO
--
-- It loads every plug-in, runs the Lua text SCENARIO, which acts through the global `Host`, and shuts them down.
-- Dialogs are printed. An error in a plug-in ends the run with a non-zero code.

local modulesFolder, scenario = ...
local tasks, plugins, photos = {}, {}, {}
local writing = false

local function exists(path)
    local file = io.open(path)
    return file ~= nil and file:close()
end

local function changing(action)
    return function(...)
        assert(writing, "The catalogue is changed without write access")
        return action(...)
    end
end

local function newNode(kind, name, parent, smart)
    local node = { sets = {}, collections = {}, photos = {} }
    node.path = parent and parent.path .. "/" .. name or ""
    function node:type() return kind end
    function node:getName() return name end
    function node:isSmartCollection() return smart == true end
    function node:getChildCollectionSets() return self.sets end
    function node:getChildCollections() return self.collections end
    if kind == "LrCollection" then
        node.addPhotos = changing(function(self, added)
            for _, photo in ipairs(added) do table.insert(self.photos, photo) end
        end)
    end
    return node
end

local catalog = newNode("LrCatalog")
local activeSource, selection = "all_photographs", {}

local function childOf(parent, kind, name, smart)
    parent = parent or catalog
    local siblings = kind == "LrCollection" and parent.collections or parent.sets
    for _, sibling in ipairs(siblings) do
        if sibling:getName() == name then return sibling end
    end
    table.insert(siblings, newNode(kind, name, parent, smart))
    return siblings[#siblings]
end

local function newPhoto(path, stackedWith)
    local photo = { path = path, stackedWith = stackedWith }
    function photo:getRawMetadata(key) return self[key] end
    function photo:checkPhotoAvailability() return exists(path) end
    photos[path] = photo
    return photo
end

function catalog:getTargetPhotos() return selection end
function catalog:getActiveSources() return { activeSource } end
function catalog:setActiveSources(sources) activeSource = sources[1] end
function catalog:setSelectedPhotos(_, all) selection = all end
function catalog:findPhotoByPath(path) return photos[path] end
function catalog:withWriteAccessDo(_, action)
    writing = true
    action()
    writing = false
end
catalog.addPhoto = changing(function(_, path, original) return newPhoto(path, original) end)
catalog.createCollection = changing(function(_, name, set) return childOf(set, "LrCollection", name) end)
catalog.createCollectionSet = changing(function(_, name, set) return childOf(set, "LrCollectionSet", name) end)

local function exportSession(request)
    local session = {}
    function session:renditions()
        local renditions = {}
        for index, photo in ipairs(request.photosToExport) do
            renditions[index] = { photo = photo, skipRender = function() end }
        end
        return ipairs(renditions)
    end
    function session:doExportOnCurrentTask()
        local plugin = plugins[request.exportSettings.LR_exportServiceProvider]
        plugin.run(plugin.info.LrExportServiceProvider.file)
            .processRenderedPhotos({}, { exportSession = self, propertyTable = request.exportSettings })
    end
    return session
end

local function logger()
    local function ignore() end
    return { enable = ignore, info = ignore, warn = ignore, error = function(_, text) print("error: " .. text) end }
end

local function view(_, properties) return properties end

local namespaces = {
    LrApplication = { activeCatalog = function() return catalog end, versionString = function() return Host.version end },
    LrDialogs = {
        message = function(_, text, style) print(style .. ": " .. text) end,
        presentModalDialog = function(dialog)
            local picture = dialog.contents[1].value
            print("picture: " .. assert(exists(picture) and picture:match("[^/]*$"), picture))
        end,
    },
    LrExportSession = exportSession,
    LrFileUtils = { exists = exists, delete = os.remove },
    LrLogger = logger,
    LrPathUtils = {
        child = function(folder, name) return folder .. "/" .. name end,
        getStandardFilePath = function() return os.getenv("TMPDIR") end,
    },
    LrTasks = {
        startAsyncTask = function(action) table.insert(tasks, coroutine.create(action)) end,
        sleep = coroutine.yield,
        execute = os.execute,
        pcall = pcall,
    },
    LrView = {
        osFactory = function()
            return { column = view, picture = view, static_text = view, control_spacing = function() return 8 end }
        end,
    },
}

local function loadPlugin(folder)
    local globals, required = setmetatable({ _PLUGIN = { path = folder } }, { __index = _G }), {}
    local function run(file) return setfenv(assert(loadfile(folder .. "/" .. file)), globals)() end
    function globals.import(name) return assert(namespaces[name], name) end
    function globals.require(name)
        required[name] = required[name] or run(name .. ".lua") or true
        return required[name]
    end
    function globals.LOC(text, argument) return (text:match("=(.*)"):gsub("%^1", tostring(argument))) end

    local info = run("Info.lua")
    plugins[info.LrToolkitIdentifier] = { info = info, run = run }
    run(info.LrInitPlugin)
end

Host = { version = "13.1" }

--- Lets every task run until it ends or sleeps, as if a second had passed.
function Host.tick()
    local sleeping = {}
    while #tasks > 0 do
        local task = table.remove(tasks, 1)
        assert(coroutine.resume(task))
        if coroutine.status(task) ~= "dead" then table.insert(sleeping, task) end
    end
    tasks = sleeping
end

function Host.addSet(name, parent) return childOf(parent, "LrCollectionSet", name) end
function Host.addCollection(name, parent, smart) return childOf(parent, "LrCollection", name, smart) end
function Host.activate(source) activeSource = source end

--- Selects the photos, adding those that the catalogue lacks.
function Host.select(paths)
    selection = {}
    for index, path in ipairs(paths) do selection[index] = photos[path] or newPhoto(path) end
end

--- Picks the export menu item whose title begins so, and waits until the program it starts has ended.
function Host.chooseMenuItem(title)
    for _, plugin in pairs(plugins) do
        for _, item in ipairs(plugin.info.LrExportMenuItems or {}) do
            if item.title:sub(1, #title) == title then plugin.run(item.file) end
        end
    end
    Host.tick()
end

--- Prints "/set/collection: photo <- its original" for each photo in a collection, then the active one.
function Host.printCatalog(node)
    for _, set in ipairs((node or catalog).sets) do Host.printCatalog(set) end
    for _, collection in ipairs((node or catalog).collections) do
        for _, photo in ipairs(collection.photos) do
            print(("%s: %s <- %s"):format(collection.path, photo.path, photo.stackedWith and photo.stackedWith.path or ""))
        end
    end
    if not node then print(("active: %s, %d selected"):format(activeSource.path or "none", #selection)) end
end

loadPlugin(modulesFolder .. "/ArvoBrisav4.lrplugin")
loadPlugin(modulesFolder .. "/ArvoBrisav4.import.lrplugin")
assert(loadstring(scenario))()

for _, plugin in pairs(plugins) do
    if plugin.info.LrShutdownPlugin then plugin.run(plugin.info.LrShutdownPlugin) end
end
Host.tick()
assert(#tasks == 0, "A task outlived its plug-in")
