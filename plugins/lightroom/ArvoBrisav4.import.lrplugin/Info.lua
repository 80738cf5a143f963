return {
    LrSdkVersion = 6.0,
    LrSdkMinimumVersion = 2.0,
    LrToolkitIdentifier = "com.arvo.brisav4.import",
    LrPluginName = "Arvo Brisa 4 Importer",
    LrInitPlugin = "PluginInit.lua",
    LrForceInitPlugin = true,
    LrShutdownPlugin = "PluginShutdown.lua",

    -- A plug-in that offers nothing is never started.
    LrExportServiceProvider = { title = "Arvo Brisa 4 Importer", file = "PluginService.lua" },

    VERSION = { major = 4, minor = 8, revision = 1, build = 1 },
}
