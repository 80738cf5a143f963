local PluginUtils = require "PluginUtils"

return function()
    PluginUtils.showPicture("absentDlg_en.png",
        LOC "$$$/Brisa/Absent=Arvo Brisa 4 was not found. Please install it again.")
end
