local LrApplication = import "LrApplication"
local LrDialogs = import "LrDialogs"
local LrExportSession = import "LrExportSession"
local LrLogger = import "LrLogger"
local LrPathUtils = import "LrPathUtils"
local LrTasks = import "LrTasks"
local LrView = import "LrView"

require "PluginData"

local PluginUtils = {}

PluginUtils.log = LrLogger(PluginData.projectId)
PluginUtils.log:enable("logfile")

function PluginUtils.exportSelectedPhotos(withPreview)
    LrTasks.startAsyncTask(function()
        LrExportSession({
            photosToExport = LrApplication.activeCatalog():getTargetPhotos(),
            exportSettings = {
                LR_export_destinationType = "tempFolder",
                LR_export_useSubfolder = false,
                LR_format = "ORIGINAL",
                LR_reimportExportedPhoto = false,
                LR_reimport_stackWithOriginal = "true",
                LR_collisionHandling = "rename",
                LR_exportServiceProvider = PluginData.identifier,
                exportWithPreview = withPreview,
            },
        }):doExportOnCurrentTask()
    end)
end

function PluginUtils.showPicture(fileName, text)
    local views = LrView.osFactory()
    LrDialogs.presentModalDialog({
        title = PluginData.name,
        cancelVerb = "< exclude >",
        contents = views:column({
            spacing = views:control_spacing(),
            views:picture({ value = LrPathUtils.child(_PLUGIN.path, fileName) }),
            text and views:static_text({ title = text }),
        }),
    })
end

--- One word for the shell, whatever the text holds.
function PluginUtils.quote(text)
    return "'" .. text:gsub("'", [['\'']]) .. "'"
end

function PluginUtils.newUuid()
    math.randomseed(os.time() + math.random(0, 0xFFFFFF))
    return (("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx"):gsub("[xy]", function(place)
        return ("%x"):format(place == "x" and math.random(0, 15) or math.random(8, 11))
    end))
end

--- Returns the path, or nil when the file cannot be written.
-- Other users share the temporary folder, and Lua alone can neither refuse a link nor set permissions.
function PluginUtils.writeTemporaryFile(name, lines)
    local path = LrPathUtils.child(LrPathUtils.getStandardFilePath("temp"), name)
    local create = 'f=%s; rm -f "$f" && umask 077 && set -C && : > "$f" && test ! -L "$f" && test -O "$f"'
    local file = LrTasks.execute(create:format(PluginUtils.quote(path))) == 0 and io.open(path, "wb")
    if file and file:write(table.concat(lines, "\n")) and file:close() then
        return path
    end
    PluginUtils.log:error("Cannot write " .. path)
end

return PluginUtils
