require("PluginUtils").exportSelectedPhotos(true)
