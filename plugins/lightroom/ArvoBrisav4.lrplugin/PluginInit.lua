local LrFileUtils = import "LrFileUtils"
local LrPathUtils = import "LrPathUtils"
local LrTasks = import "LrTasks"

require "PluginData"
local showIntroDialog = require "introDialog"

-- Every installation brings the marker back, so the introduction shows once after each.
local marker = LrPathUtils.child(_PLUGIN.path, PluginData.introMarker)
if LrFileUtils.exists(marker) then
    LrFileUtils.delete(marker)
    LrTasks.startAsyncTask(showIntroDialog)
end
