-- Watches the temporary folder for the program's results.

local LrFileUtils = import "LrFileUtils"
local LrPathUtils = import "LrPathUtils"
local LrTasks = import "LrTasks"

require "PluginData"
local Importer = require "PluginService"

local folder = LrPathUtils.getStandardFilePath("temp")
local listPath = LrPathUtils.child(folder, PluginData.listFile)
local triggerPath = LrPathUtils.child(folder, PluginData.triggerFile)

-- Any user can put files into that folder, and only the shell can tell whose a file is.
local function isOwnFile(path)
    local test = [[f='%s'; test -f "$f" && test ! -L "$f" && test -O "$f"]]
    return LrFileUtils.exists(path) and LrTasks.execute(test:format((path:gsub("'", [['\'']])))) == 0
end

local function takeList()
    local file = isOwnFile(listPath) and io.open(listPath, "rb")
    if not file then
        return nil
    end
    -- Deleted before it is read: a block appended between reading and deleting would be lost.
    if not LrFileUtils.delete(listPath) then
        Importer.log:error("Cannot delete import file: " .. listPath)
    end
    local text = file:read("*a")
    file:close()
    return text
end

ImporterIsRunning = true

LrTasks.startAsyncTask(function()
    while ImporterIsRunning do
        if isOwnFile(triggerPath) and LrFileUtils.delete(triggerPath) then
            local text = takeList()
            if text then
                LrTasks.startAsyncTask(function()
                    Importer.importList(text)
                end)
            end
        else
            LrTasks.sleep(1)
        end
    end
end)
