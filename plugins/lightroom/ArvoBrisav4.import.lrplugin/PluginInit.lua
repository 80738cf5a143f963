-- Watches the temporary folder for the program's results.

local LrFileUtils = import "LrFileUtils"
local LrPathUtils = import "LrPathUtils"
local LrTasks = import "LrTasks"

require "PluginData"
local Importer = require "PluginService"

local folder = LrPathUtils.getStandardFilePath("temp")
local listPath = LrPathUtils.child(folder, PluginData.listFile)
local triggerPath = LrPathUtils.child(folder, PluginData.triggerFile)

local function quoted(path)
    return (path:gsub("'", [['\'']]))
end

-- Any user can put files into that folder, and only the shell can tell whose a file is.
local function isOwnFile(path)
    local test = [[f='%s'; test -f "$f" && test ! -L "$f" && test -O "$f"]]
    return LrFileUtils.exists(path) and LrTasks.execute(test:format(quoted(path))) == 0
end

-- Renamed to a name of its own under the lock that the program's hand-offs hold while they write: a block goes whole
-- into the list before it is taken, or into a new list after. While a hand-off holds it, the list waits for the
-- trigger that the hand-off writes next. Others can foresee that name, and a link of it to a folder of theirs would
-- take the list there.
local function takeList()
    if not isOwnFile(listPath) then
        return nil
    end
    local taken = ("%s.%d-%d"):format(listPath, os.time(), math.random(1, 1e9))
    local move = [[f='%s'; t='%s'; flock -n "$f" mv -f -T "$f" "$t"]]
    if LrTasks.execute(move:format(quoted(listPath), quoted(taken))) ~= 0 then
        return nil
    end
    local file = isOwnFile(taken) and io.open(taken, "rb")
    local text = file and file:read("*a")
    if file then
        file:close()
    end
    if not LrFileUtils.delete(taken) then
        Importer.log:error("Cannot delete import file: " .. taken)
    end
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
