require("PluginUtils").exportSelectedPhotos(false)
