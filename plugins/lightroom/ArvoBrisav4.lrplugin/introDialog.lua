local PluginUtils = require "PluginUtils"

return function()
    PluginUtils.showPicture(LOC "$$$/Brisa/Intro/Picture=intro_en.jpg")
end
